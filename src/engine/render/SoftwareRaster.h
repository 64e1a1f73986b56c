#pragma once

// Drawing straight into an image on the CPU, for a backend whose frame is an image in memory
// (an offscreen picture, or a window on a machine without a GPU). It covers the shapes that make
// up nearly every frame: filled rows, discs with their smooth rim, upright sprites, and textured
// triangles sampled as a GPU samples them. General-purpose software triangles fill narrow
// rectangles and thin triangles a pixel at a time; a row written here costs several times less.
//
// Pixels are packed words (PackedPixel.h), blended with straight alpha. Everything drawn stays
// inside the clip, which never reaches past the image.

#include "engine/Math.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zt::engine {

// The rows of an image that the raster writes into: a PixelImage's, or memory a backend owns.
struct RasterTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // pixels from the start of one row to the start of the next

    std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
    static RasterTarget Of(PixelImage& image) {
        return {reinterpret_cast<std::uint32_t*>(image.pixels.data()), image.width, image.height,
                image.width};
    }
};

class SoftwareRaster {
public:
    // Draws into the target from now on, with no clip. An empty target draws nothing.
    void SetTarget(RasterTarget target);
    const RasterTarget& Target() const { return target_; }
    // Limits drawing to the part of the rectangle inside the target (empty when they do not
    // meet); nullptr draws on the whole target again.
    void SetClip(const PixelRect* clip);
    const PixelRect& Clip() const { return clip_; }

    // Pixels x0..x1 of row y (both included), fully covered.
    void FillSpan(int y, int x0, int x1, Pixel color);
    // One pixel, covered to that part (0..1) of it.
    void FillPixel(int x, int y, Pixel color, float coverage);
    // A convex polygon (corners in order, either winding): the pixels whose centres lie inside,
    // one run per row.
    void FillPolygon(std::span<const Vec2> corners, Pixel color);
    // A disc: full inside radius - 1/2, and at the rim each pixel covered by how far its centre
    // lies inside radius + 1/2.
    void FillCircle(Vec2 center, float radius, Pixel color);

    // Six corners making two triangles a b c, a c d that form an upright rectangle with one tint
    // and the texture laid straight across it: copied with bilinear sampling. A solid quad is
    // the plain white square, so with alpha blending it is filled without sampling. False, with
    // nothing drawn, for any other shape (or no texture), which the caller draws another way.
    bool DrawUprightQuad(const PixelImage* texture, bool solid, std::span<const MeshVertex> quad,
                         BlendMode blend);
    // One textured triangle (three corners), sampled bilinearly with its tint blended across it,
    // as a GPU draws it: the pixels whose centres lie inside, an edge shared by two triangles
    // drawn once (the top-left rule).
    void DrawTriangle(const PixelImage& texture, const MeshVertex* corners, BlendMode blend);

    // Keeps the image as it is now in `kept`, or puts a kept one back (false when it is not of
    // the target's size).
    void Keep(std::vector<std::uint32_t>& kept) const;
    bool PutBack(const std::vector<std::uint32_t>& kept);

    // Where each column or row of an upright quad samples its texture: the two texels either
    // side and the weight (0..256) of the second, for bilinear filtering in whole numbers.
    struct Tap {
        int first;
        int second;
        unsigned weight;
    };

private:
    void sampleQuad(const PixelImage& texture, int x0, int y0, Pixel tint, BlendMode blend);

    RasterTarget target_;
    PixelRect clip_;
    // Worked out once per quad and kept between them, so that their room is reused.
    std::vector<Tap> columnTaps_;
    std::vector<Tap> rowTaps_;
};

// Copies the image into a framebuffer of XRGB words (red and blue change places) whose rows lie
// `pitch` bytes apart: one pass, where a general blit is several times slower.
void CopyAsXrgb(const RasterTarget& image, std::uint8_t* to, std::ptrdiff_t pitch);

} // namespace zt::engine
