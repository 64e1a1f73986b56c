#pragma once

// The Renderer of both SDL editions: drawing through SDL2's renderer into a window, or into an
// offscreen image with SDL's software renderer. The same code draws both, so what a headless test
// reads back is what the window shows. Offscreen, the shapes that make up nearly every frame
// (filled rows, discs with their smooth rim, upright sprites) are written straight into the
// image by engine/render/SoftwareRaster, several times faster than SDL's general software
// triangles; the result is the same picture to within a step of rounding.
//
// A window whose renderer would draw on the CPU anyway (no GPU: Mesa's software rasteriser, or
// SDL's software renderer) is drawn the offscreen way into an image of its size and shown
// through the window's framebuffer, at about half the CPU of the rasteriser's frame. Only
// turned or partly filled sprites differ from the offscreen picture there: the window samples
// them bilinearly, as a GPU would.
//
// Sprites (engine/render/SpriteArt.h) become textures the first time they are drawn. Text
// (TextTextures.h) is shaped by SDL2_ttf with HarfBuzz and kept as a texture per distinct text, so
// a label that does not change costs one copy per frame; textures of texts not drawn for a while
// are dropped, and so are fonts. Text is shaped at a ladder of sizes (whole pixels up to 20, then
// 5% apart) and stretched to the exact size, so a label that grows or shrinks does not reshape
// every frame.

#include "engine/render/Renderer.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace zt::engine::sdl {

class SdlRenderer final : public Renderer {
public:
    // Draws into the window; nullptr (with a log line) when SDL refuses a renderer. Vertical
    // sync stays off: the frame loop paces itself.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
    // Draws into an offscreen image of that size; nullptr (with a log line) on failure.
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Call around each frame: BeginFrame picks up a changed window size, EndFrame shows the
    // frame in the window (offscreen it only ends the frame) and ages the text cache.
    void BeginFrame();
    void EndFrame();
    // Whether presenting waits for the display's refresh (windows drawn by a GPU only; off at
    // first).
    void SetVerticalSync(bool on);

    int Width() const override;
    int Height() const override;
    void Clear(Color color) override;
    void FillPolygon(std::span<const Vec2> corners, Color color) override;
    void FillCircle(Vec2 center, float radius, Color color) override;
    void DrawSprite(std::string_view sprite, std::span<const MeshVertex> triangles,
                    BlendMode blend) override;
    void DrawLineStrip(std::span<const LinePoint> points) override;
    void DrawText(const TextBlock& block) override;
    Vec2 MeasureText(const TextBlock& block) override;
    void SetClip(const PixelRect* clip) override;
    void ApplyEffect(ImageEffect effect) override;
    void ReleaseEffect(ImageEffect effect) override;
    bool RepeatBlur() override;
    PixelImage ReadPixels(const PixelRect& area) override;

    // How many effect images and text textures are held now (for tests of their release).
    int HeldEffectImages() const;
    int HeldTextTextures() const;
    int HeldFonts() const;

private:
    struct State;
    explicit SdlRenderer(std::unique_ptr<State> state);
    // ReadPixels into an image whose memory is reused; false (image unspecified) on failure.
    bool readPixelsInto(const PixelRect& area, PixelImage& image);
    std::unique_ptr<State> state_;
};

// Writes the image as PNG (".png") or JPEG (".jpg", ".jpeg"); false with one log line for
// another extension or a failed write.
[[nodiscard]] bool SaveImage(const PixelImage& image, const std::string& path);

} // namespace zt::engine::sdl
