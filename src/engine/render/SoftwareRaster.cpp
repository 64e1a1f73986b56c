#include "engine/render/SoftwareRaster.h"

#include "engine/render/PackedPixel.h"
#include "engine/render/TexturedTriangle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zt::engine {
namespace {

// Six corners that make an upright rectangle a b c d with the texture laid straight across it.
bool uprightRectangle(std::span<const MeshVertex> q) {
    const MeshVertex& a = q[0];
    const MeshVertex& b = q[1];
    const MeshVertex& c = q[2];
    const MeshVertex& d = q[5];
    auto same = [](Vec2 p, Vec2 r) { return p.x == r.x && p.y == r.y; };
    return same(q[3].position, a.position) && same(q[4].position, c.position) &&
           a.position.y == b.position.y && c.position.y == d.position.y &&
           a.position.x == d.position.x && b.position.x == c.position.x && a.uv.y == b.uv.y &&
           c.uv.y == d.uv.y && a.uv.x == d.uv.x && b.uv.x == c.uv.x;
}

bool oneTint(std::span<const MeshVertex> q) {
    const Color& c = q[0].color;
    return c == q[1].color && c == q[2].color && c == q[5].color && c == q[3].color &&
           c == q[4].color;
}

// The taps of pixels from..to (exclusive) along one axis, whose texture coordinate is uvStart at
// `origin` and grows by uvStep a pixel, over a texture `size` texels long.
void makeTaps(std::vector<SoftwareRaster::Tap>& taps, int from, int to, float origin, float uvStart,
              float uvStep, int size) {
    taps.clear();
    for (int i = from; i < to; ++i) {
        const float uv = uvStart + (static_cast<float>(i) + 0.5f - origin) * uvStep;
        const float f =
            std::clamp(uv * static_cast<float>(size) - 0.5f, 0.0f, static_cast<float>(size - 1));
        const int first = static_cast<int>(f);
        taps.push_back({first, std::min(first + 1, size - 1),
                        static_cast<unsigned>((f - static_cast<float>(first)) * 256.0f)});
    }
}

// The bodies of FillSpan and FillPixel, which the shapes call for every row and rim pixel:
// as functions of this file they are inlined there.
inline void fillRun(const RasterTarget& target, const PixelRect& clip, int y, int x0, int x1,
                    Pixel color) {
    if (y < clip.y || y >= clip.y + clip.height) {
        return;
    }
    x0 = std::max(x0, clip.x);
    x1 = std::min(x1, clip.x + clip.width - 1);
    if (x1 < x0) {
        return;
    }
    std::uint32_t* p = target.Row(y) + x0;
    if (color.a == 255) {
        std::fill_n(p, x1 - x0 + 1, PackRgb(color) | (0xFFu << 24));
    } else if (color.a > 0) {
        const std::uint32_t rgb = PackRgb(color);
        for (int x = x0; x <= x1; ++x, ++p) {
            *p = BlendOver(*p, rgb, color.a);
        }
    }
}

inline void coverPixel(const RasterTarget& target, const PixelRect& clip, int x, int y, Pixel color,
                       float coverage) {
    if (x < clip.x || x >= clip.x + clip.width || y < clip.y || y >= clip.y + clip.height) {
        return;
    }
    // std::lround without the call: the fraction of a float below 2^23 is exact.
    const float scaled = coverage * static_cast<float>(color.a);
    const auto whole = static_cast<unsigned>(scaled);
    const unsigned alpha = whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0);
    if (alpha > 0) {
        std::uint32_t* p = target.Row(y) + x;
        *p = BlendOver(*p, PackRgb(color), alpha);
    }
}

} // namespace

void SoftwareRaster::SetTarget(RasterTarget target) {
    target_ = target;
    SetClip(nullptr);
}

void SoftwareRaster::SetClip(const PixelRect* clip) {
    const PixelRect whole{0, 0, target_.width, target_.height};
    if (!clip) {
        clip_ = whole;
        return;
    }
    const int x0 = std::max(clip->x, whole.x);
    const int y0 = std::max(clip->y, whole.y);
    const int x1 = std::min(clip->x + clip->width, whole.x + whole.width);
    const int y1 = std::min(clip->y + clip->height, whole.y + whole.height);
    const bool empty =
        clip->width <= 0 || clip->height <= 0 || whole.width <= 0 || whole.height <= 0;
    clip_ = empty || x1 <= x0 || y1 <= y0 ? PixelRect{} : PixelRect{x0, y0, x1 - x0, y1 - y0};
}

void SoftwareRaster::FillSpan(int y, int x0, int x1, Pixel color) {
    fillRun(target_, clip_, y, x0, x1, color);
}

void SoftwareRaster::FillPixel(int x, int y, Pixel color, float coverage) {
    coverPixel(target_, clip_, x, y, color, coverage);
}

void SoftwareRaster::FillPolygon(std::span<const Vec2> corners, Pixel color) {
    if (corners.size() < 3) {
        return;
    }
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (const Vec2& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int firstRow = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    const int lastRow = std::min(target_.height - 1, static_cast<int>(std::floor(bottom - 0.5f)));
    for (int row = firstRow; row <= lastRow; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        float left = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vec2 a = corners[i];
            const Vec2 b = corners[(i + 1) % corners.size()];
            if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) {
                const float x = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        // The pixels whose centres lie between left and right.
        const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
        const int x1 = std::min(target_.width - 1, static_cast<int>(std::floor(right - 0.5f)));
        if (x1 >= x0) {
            fillRun(target_, clip_, row, x0, x1, color);
        }
    }
}

void SoftwareRaster::FillCircle(Vec2 center, float radius, Pixel color) {
    if (radius <= 0.0f) {
        return;
    }
    // Copies the pixel writes cannot alias, so they are not read again after each one.
    const RasterTarget target = target_;
    const PixelRect clip = clip_;
    const float inner = std::max(0.0f, radius - 0.5f);
    const float outer = radius + 0.5f;
    const int firstRow = std::max(0, static_cast<int>(std::floor(center.y - outer)));
    const int lastRow = std::min(target_.height - 1, static_cast<int>(std::ceil(center.y + outer)));
    for (int y = firstRow; y <= lastRow; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - center.y;
        if (std::abs(dy) >= outer) {
            continue;
        }
        const float reach = std::sqrt(outer * outer - dy * dy);
        const int x0 = static_cast<int>(std::floor(center.x - reach - 0.5f));
        const int x1 = static_cast<int>(std::ceil(center.x + reach - 0.5f));
        int full0 = x1 + 1;
        int full1 = x1;
        if (std::abs(dy) < inner) {
            const float solidReach = std::sqrt(inner * inner - dy * dy);
            full0 = static_cast<int>(std::ceil(center.x - solidReach - 0.5f));
            full1 = static_cast<int>(std::floor(center.x + solidReach - 0.5f));
            fillRun(target, clip, y, full0, full1, color);
        }
        for (int x = x0; x <= x1; ++x) {
            if (x >= full0 && x <= full1) {
                x = full1;
                continue;
            }
            const float dx = static_cast<float>(x) + 0.5f - center.x;
            const float coverage = std::clamp(outer - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            coverPixel(target, clip, x, y, color, coverage);
        }
    }
}

bool SoftwareRaster::DrawUprightQuad(const PixelImage* texture, bool solid,
                                     std::span<const MeshVertex> q, BlendMode blend) {
    const MeshVertex& a = q[0];
    const MeshVertex& b = q[1];
    const MeshVertex& d = q[5];
    const float width = b.position.x - a.position.x;
    const float height = d.position.y - a.position.y;
    if (!uprightRectangle(q) || !oneTint(q) || width == 0.0f || height == 0.0f ||
        (!texture && !solid)) {
        return false;
    }
    const Pixel tint = ToPixel(a.color);
    const float left = std::min(a.position.x, b.position.x);
    const float right = std::max(a.position.x, b.position.x);
    const float top = std::min(a.position.y, d.position.y);
    const float bottom = std::max(a.position.y, d.position.y);
    const int x0 = std::max(clip_.x, static_cast<int>(std::ceil(left - 0.5f)));
    const int x1 = std::min(clip_.x + clip_.width, static_cast<int>(std::ceil(right - 0.5f)));
    const int y0 = std::max(clip_.y, static_cast<int>(std::ceil(top - 0.5f)));
    const int y1 = std::min(clip_.y + clip_.height, static_cast<int>(std::ceil(bottom - 0.5f)));
    if (tint.a == 0 || x1 <= x0 || y1 <= y0) {
        return true;
    }
    if (solid && blend == BlendMode::Alpha) {
        for (int y = y0; y < y1; ++y) {
            fillRun(target_, clip_, y, x0, x1 - 1, tint);
        }
        return true;
    }
    if (!texture) {
        return false;
    }
    makeTaps(columnTaps_, x0, x1, a.position.x, a.uv.x, (b.uv.x - a.uv.x) / width, texture->width);
    makeTaps(rowTaps_, y0, y1, a.position.y, a.uv.y, (d.uv.y - a.uv.y) / height, texture->height);
    sampleQuad(*texture, x0, y0, tint, blend);
    return true;
}

void SoftwareRaster::sampleQuad(const PixelImage& texture, int x0, int y0, Pixel tint,
                                BlendMode blend) {
    const auto* texels = reinterpret_cast<const std::uint32_t*>(texture.pixels.data());
    const unsigned tr = tint.r + 1;
    const unsigned tg = tint.g + 1;
    const unsigned tb = tint.b + 1;
    const unsigned ta = tint.a + 1;
    for (std::size_t ry = 0; ry < rowTaps_.size(); ++ry) {
        const Tap& ty = rowTaps_[ry];
        const std::uint32_t* upper = texels + static_cast<std::ptrdiff_t>(ty.first) * texture.width;
        const std::uint32_t* lower =
            texels + static_cast<std::ptrdiff_t>(ty.second) * texture.width;
        std::uint32_t* p = target_.Row(y0 + static_cast<int>(ry)) + x0;
        for (const Tap& tx : columnTaps_) {
            const std::uint32_t s00 = upper[tx.first];
            const std::uint32_t s10 = upper[tx.second];
            const std::uint32_t s01 = lower[tx.first];
            const std::uint32_t s11 = lower[tx.second];
            // Inside a stretched sprite the four texels are mostly one: no filtering then.
            const bool flat = s00 == s10 && s00 == s01 && s00 == s11;
            auto texel = [&](int shift) {
                return flat ? (s00 >> shift) & 0xFF
                            : BilinearChannel(s00, s10, s01, s11, tx.weight, ty.weight, shift);
            };
            const unsigned alpha = (texel(24) * ta) >> 8;
            if (alpha != 0) {
                const unsigned r = (texel(0) * tr) >> 8;
                const unsigned g = (texel(8) * tg) >> 8;
                const unsigned bl = (texel(16) * tb) >> 8;
                *p = blend == BlendMode::Add ? BlendAdd(*p, r, g, bl, alpha)
                                             : BlendOver(*p, r | (g << 8) | (bl << 16), alpha);
            }
            ++p;
        }
    }
}

void SoftwareRaster::DrawTriangle(const PixelImage& texture, const MeshVertex* corners,
                                  BlendMode blend) {
    DrawTexturedTriangle(target_, clip_, texture, corners, blend);
}

void SoftwareRaster::Keep(std::vector<std::uint32_t>& kept) const {
    const int w = target_.width;
    kept.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(target_.height));
    for (int y = 0; y < target_.height; ++y) {
        std::copy_n(target_.Row(y), w, kept.data() + static_cast<std::ptrdiff_t>(y) * w);
    }
}

bool SoftwareRaster::PutBack(const std::vector<std::uint32_t>& kept) {
    const int w = target_.width;
    if (kept.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(target_.height)) {
        return false;
    }
    for (int y = 0; y < target_.height; ++y) {
        std::copy_n(kept.data() + static_cast<std::ptrdiff_t>(y) * w, w, target_.Row(y));
    }
    return true;
}

namespace {

// The two rows never overlap, which lets the loop run several pixels at a time.
void swapRedAndBlue(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, int count) {
    for (int x = 0; x < count; ++x) {
        const std::uint32_t p = from[x];
        to[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
}

} // namespace

void CopyAsXrgb(const RasterTarget& image, std::uint8_t* to, std::ptrdiff_t pitch) {
    for (int y = 0; y < image.height; ++y) {
        swapRedAndBlue(image.Row(y), reinterpret_cast<std::uint32_t*>(to + y * pitch), image.width);
    }
}

} // namespace zt::engine
