#pragma once

// A frame's drawing as one vertex array and a short list of commands, for a renderer that hands
// the whole frame to the GPU at once (the browser's WebGL renderer): every primitive becomes
// triangles whose corners carry their position, colour, texture coordinates and the atlas page
// they sample, so that consecutive draws with the same blend mode are a single draw call however
// many sprites and texts they touch. Clears, clips and image effects are commands between the
// draws, run in order when the frame is submitted.
//
// Plain data: nothing here knows WebGL. The page coordinates come from the caller (TextureAtlas).

#include "engine/Math.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zt::engine {

// One corner as the GPU reads it: 9 floats.
struct BatchVertex {
    float x = 0.0f;
    float y = 0.0f;
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    float u = 0.0f;
    float v = 0.0f;
    float page = 0.0f;
};

// Commands are 6 int32 each: the op, then its arguments.
//   Draw   blend (0 alpha, 1 add), first vertex, vertex count
//   Clear  red, green, blue (0..255)
//   Clip   on, x, y, width, height (output pixels, top left origin)
//   Effect glow (0 blur, 1 glow)
enum class BatchOp : std::int32_t { Draw = 1, Clear = 2, Clip = 3, Effect = 4 };
constexpr int kBatchCommandSize = 6;

// Where a drawn image lies in the atlas: its page and its texture coordinates' rectangle.
struct AtlasArea {
    int page = 0;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

class TriangleBatch {
public:
    void Reset();

    // Triangles (three corners each) of an image: the corners' texture coordinates (0..1 over the
    // image) are mapped into the image's area of the atlas.
    void Triangles(std::span<const MeshVertex> corners, const AtlasArea& image, BlendMode blend);
    // An upright rectangle of one colour over the whole of an image's area (a text's bitmap).
    void Rectangle(float left, float top, float width, float height, Color color,
                   const AtlasArea& image);
    // Untextured shapes sample `solid`, an area of plain white.
    void Polygon(std::span<const Vec2> corners, Color color, const AtlasArea& solid);
    void Disc(Vec2 center, float radius, Color color, const AtlasArea& solid);
    // Each segment a band of the mean of its ends' widths and colours, with round ends, as a 2D
    // canvas strokes a segment with round caps.
    void LineStrip(std::span<const LinePoint> points, const AtlasArea& solid);

    void Clear(Color color);
    // nullptr: no clip. A clip equal to the one in force adds nothing.
    void Clip(const PixelRect* clip);
    void Effect(ImageEffect effect);

    bool Empty() const { return commands_.empty(); }
    std::span<const BatchVertex> Vertices() const { return vertices_; }
    std::span<const std::int32_t> Commands() const { return commands_; }

    // The number of straight edges a disc of that radius is drawn with: enough that no edge
    // strays a quarter of a pixel from the circle, within a bound.
    static int DiscSegments(float radius);

private:
    void vertex(float x, float y, Color c, float u, float v, int page);
    // Triangles fanning from the centre over `sweep` radians from the angle `from`.
    void arc(Vec2 center, float radius, float from, int segments, float sweep, Color color,
             const AtlasArea& solid);
    // Extends the last draw command when it has the same blend mode, else starts one.
    void draw(BlendMode blend, std::size_t firstVertex);
    void command(BatchOp op, std::initializer_list<std::int32_t> arguments);

    std::vector<BatchVertex> vertices_;
    std::vector<std::int32_t> commands_;
    bool clipped_ = false;
    PixelRect clip_;
};

} // namespace zt::engine
