#pragma once

// The few drawing primitives every backend implements. Drawable components turn themselves into
// these calls; nothing else reaches a backend's drawing. Coordinates are output pixels with the
// origin at the top left and y growing downwards, the way the image is stored.
//
// The list is short on purpose (filled shapes, a textured mesh, a line strip, text, a clip), so
// that a new backend is a day's work and a test double is an afternoon's.

#include "engine/Math.h"
#include "engine/render/Font.h"
#include "engine/render/PixelImage.h"

#include <span>
#include <string>
#include <string_view>

namespace zt::engine {

// A whole-pixel rectangle of the output; x, y is its top left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A corner of a textured triangle: where it lands, its tint, and where it samples the sprite
// (u and v from 0 to 1, v downwards).
struct MeshVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// One point of a line strip with its own width (in pixels) and colour.
struct LinePoint {
    Vec2 position;
    float width = 1.0f;
    Color color;
};

enum class BlendMode { Alpha, Add };

enum class TextAlign { Left, Center, Right };

// Text laid out in a box: lines are broken at explicit line breaks and where a line would be
// wider than the box; the block is centred vertically in the box. Sizes are in pixels.
struct TextBlock {
    std::string_view text;
    Font font;
    float pixelSize = 16.0f;
    Color color;
    Vec2 center;
    Vec2 boxSize;
    TextAlign align = TextAlign::Center;
};

// The whole-frame image effects a camera can ask for (see Camera).
enum class ImageEffect { Blur, Glow };

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void Clear(Color color) = 0;
    // A convex polygon, corners in order (either winding).
    virtual void FillPolygon(std::span<const Vec2> corners, Color color) = 0;
    // A disc with a smooth, anti-aliased edge.
    virtual void FillCircle(Vec2 center, float radius, Color color) = 0;
    // Triangles (three vertices each) textured with one of SpriteArt's sprites; an unknown sprite
    // draws the triangles untextured.
    virtual void DrawSprite(std::string_view sprite, std::span<const MeshVertex> triangles,
                            BlendMode blend) = 0;
    // Connected segments, the width and colour blending from point to point.
    virtual void DrawLineStrip(std::span<const LinePoint> points) = 0;
    virtual void DrawText(const TextBlock& block) = 0;
    // The width and height the text would take, in pixels.
    virtual Vec2 MeasureText(const TextBlock& block) = 0;
    // Limits drawing to a rectangle until the next call; nullptr draws everywhere again.
    virtual void SetClip(const PixelRect* clip) = 0;

    // Applies an effect to everything drawn so far in this frame. The images an effect needs are
    // kept between frames until ReleaseEffect.
    virtual void ApplyEffect(ImageEffect effect) = 0;
    virtual void ReleaseEffect(ImageEffect effect) = 0;
    // Draws the blur made in the previous frame again, over everything, instead of a new one:
    // true when the renderer did, and then what lies under the blur need not be drawn. A blur
    // only ever covers a paused game, so the world beneath changes slowly if at all; a window
    // on a machine without a GPU then makes a new blur every other frame. False (draw, then
    // ApplyEffect) where the renderer makes every frame's own.
    virtual bool RepeatBlur() { return false; }

    // The pixels drawn so far in this frame within the rectangle (clipped to the output).
    virtual PixelImage ReadPixels(const PixelRect& area) = 0;
};

} // namespace zt::engine
