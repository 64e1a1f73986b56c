#pragma once

// The functions of engine/web/browser.js, as the C++ side of the web backend calls them. Only
// the web backend includes this. Colours are 0..1, points output pixels; arrays are passed as a
// pointer into the module's memory and a count.

#include <cstddef>

extern "C" {

// Attaches to the page's canvas and its events. With webgl, draws through WebGL when the page
// has it: 1 when it does, 0 when drawing goes through the 2D canvas.
int zt_canvas_attach(int webgl);
// Sizes the canvas to its laid-out size times the device pixel ratio; writes width, height.
void zt_canvas_fit(int* size);
// Up to capacity events of three floats (kind, x, y); returns how many were written.
// Kinds: 1 touch down, 2 move, 3 up, 4 back key, 5 page hidden, 6 page shown, 7 a key of
// engine/Input.h's Key went down (its number in x).
int zt_poll_events(float* out, int capacity);
double zt_now_seconds();
// Reports a frame's main-thread time to the page, whether it put a new picture on the canvas,
// and whether that picture has the game's pixels (the first such is the page's first picture).
void zt_frame_done(double seconds, int changed, int drawn);
// Calls zt_animation_frame at the next animation frame (delay 0); after delay seconds, at the
// animation frame that follows (animation 1); or after delay seconds unless an event comes first
// (animation 0: a rest).
void zt_frame_schedule(double delay, int animation);

void zt_frame_begin();
// The colour the frame was first cleared with (the theme's background): the page's theme-color,
// which the phone's status bar and task switcher take. Unchanged colours cost nothing.
void zt_page_colour(float r, float g, float b);
void zt_clear(float r, float g, float b, float a);
void zt_fill_polygon(const float* points, int count, float r, float g, float b, float a);
void zt_fill_circle(float x, float y, float radius, float r, float g, float b, float a);
void zt_sprite_define(int id, const unsigned char* rgba, int width, int height);
// Vertices of 8 floats: x, y, r, g, b, a, u, v. id -1 draws them untextured.
void zt_draw_sprite(int id, const float* vertices, int count, int add);
// Points of 7 floats: x, y, width, r, g, b, a.
void zt_draw_line_strip(const float* points, int count);
void zt_measure_text(const char* text, std::size_t length, const char* family, int weight,
                     int rightToLeft, float pixelSize, float boxWidth, float* size);
void zt_draw_text(const char* text, std::size_t length, const char* family, int weight,
                  int rightToLeft, float pixelSize, float r, float g, float b, float a, float x,
                  float y, float boxWidth, int align);
void zt_set_clip(int on, int x, int y, int width, int height);
void zt_apply_effect(int glow);
void zt_release_effect(int glow);
void zt_read_pixels(int x, int y, int width, int height, unsigned char* rgba);
int zt_write_canvas_image(const unsigned char* rgba, int width, int height, int jpeg,
                          const char* path);

// WebGL drawing (engine/web/webgl.js). Pages are square textures of the atlas, made on first use.
// Copies RGBA pixels into a page at x, y.
void zt_gl_upload(int page, int x, int y, const unsigned char* rgba, int width, int height);
// Lays out and draws a text in white into a page's width x height rectangle at x, y: each line
// hangs from the rectangle's left (align 0) or right (2) edge, margin inside it, or from its
// middle (1); the lines are centred vertically.
void zt_gl_text_upload(int page, int x, int y, int width, int height, const char* text,
                       std::size_t length, const char* family, int weight, int rightToLeft,
                       float pixelSize, float boxWidth, int align, float margin);
// Draws a frame's vertices (9 floats each) by its commands (6 int32 each), see TriangleBatch.
void zt_gl_submit(const float* vertices, int vertexCount, const int* commands, int commandCount,
                  int width, int height);
void zt_gl_release_effect(int glow);
// Rows top to bottom, as PixelImage keeps them; outputHeight turns them over from GL's.
void zt_gl_read_pixels(int x, int y, int width, int height, int outputHeight, unsigned char* rgba);

// Marks the file changed (or removed): the page puts it into its IndexedDB once the run of the
// game's code that changed it (a frame, the start, a pause) returns.
void zt_persist_file(const char* path, int removed);

int zt_audio_load(const char* url);
long zt_audio_play(int clip, int loop, float gain);
void zt_audio_pause(long voice);
void zt_audio_resume(long voice);
void zt_audio_stop(long voice);
// 0 gone or finished, 1 sounding (or waiting for its clip), 2 paused.
int zt_audio_state(long voice);
void zt_audio_gain(long voice, float gain);
}
