#include "engine/render/TexturedTriangle.h"

#include "engine/render/PackedPixel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zt::engine {
namespace {

// w(x, y) = dx * x + dy * y + at0: twice the area of the triangle the point makes with an edge,
// positive inside.
struct Edge {
    float dx;
    float dy;
    float at0;
    bool owned; // a top or a left edge counts the pixels exactly on it
    float At(float x, float y) const { return dx * x + dy * y + at0; }
};

Edge edgeFrom(Vec2 from, Vec2 to) {
    const float dx = -(to.y - from.y);
    const float dy = to.x - from.x;
    return Edge{dx, dy, -(dx * from.x + dy * from.y),
                to.y < from.y || (to.y == from.y && to.x > from.x)};
}

// Anything interpolated is affine across the triangle: its steps per pixel right and down, and
// its value at the origin.
struct Affine {
    float dx;
    float dy;
    float at0;
    float At(float x, float y) const { return dx * x + dy * y + at0; }
};

// The corners turned to one winding, with the edge opposite each corner and twice the area.
struct Triangle {
    const MeshVertex* a;
    const MeshVertex* b;
    const MeshVertex* c;
    Edge edges[3];
    float area;
};

// False for a triangle with no area.
bool setUp(const MeshVertex* corner, Triangle& t) {
    t.a = &corner[0];
    t.b = &corner[1];
    t.c = &corner[2];
    auto makeEdges = [&t] {
        t.edges[0] = edgeFrom(t.b->position, t.c->position);
        t.edges[1] = edgeFrom(t.c->position, t.a->position);
        t.edges[2] = edgeFrom(t.a->position, t.b->position);
    };
    makeEdges();
    t.area = t.edges[2].At(t.c->position.x, t.c->position.y);
    if (t.area < 0.0f) {
        std::swap(t.b, t.c);
        makeEdges();
        t.area = -t.area;
    }
    return t.area > 0.0f;
}

// The affine function that is va at corner a, vb at b and vc at c.
Affine interpolate(const Triangle& t, float va, float vb, float vc) {
    auto part = [&](const Edge& e, float value) {
        return Affine{e.dx * value / t.area, e.dy * value / t.area, e.at0 * value / t.area};
    };
    const Affine pa = part(t.edges[0], va);
    const Affine pb = part(t.edges[1], vb);
    const Affine pc = part(t.edges[2], vc);
    return Affine{pa.dx + pb.dx + pc.dx, pa.dy + pb.dy + pc.dy, pa.at0 + pb.at0 + pc.at0};
}

// What varies across the triangle: the texel position (u, v in texels, from texel centres) and
// the tint's four channels (0..255).
struct Gradients {
    Affine u;
    Affine v;
    Affine tint[4];
    bool oneTint;
};

Gradients gradientsOf(const Triangle& t, const PixelImage& texture) {
    const auto tw = static_cast<float>(texture.width);
    const auto th = static_cast<float>(texture.height);
    Gradients g{};
    g.u = interpolate(t, t.a->uv.x * tw - 0.5f, t.b->uv.x * tw - 0.5f, t.c->uv.x * tw - 0.5f);
    g.v = interpolate(t, t.a->uv.y * th - 0.5f, t.b->uv.y * th - 0.5f, t.c->uv.y * th - 0.5f);
    g.oneTint = t.a->color == t.b->color && t.a->color == t.c->color;
    for (int k = 0; k < 4; ++k) {
        auto channel = [k](const Color& color) {
            return 255.0f * std::clamp(k == 0   ? color.r
                                       : k == 1 ? color.g
                                       : k == 2 ? color.b
                                                : color.a,
                                       0.0f, 1.0f);
        };
        g.tint[k] = interpolate(t, channel(t.a->color), channel(t.b->color), channel(t.c->color));
    }
    return g;
}

// The run of row `cy` inside all three edges, a pixel wider on each side for the rounding (the
// exact test per pixel decides); false when the row misses the triangle.
bool rowRun(const Edge (&edges)[3], float cy, int xMin, int xMax, int& x0, int& x1) {
    float from = static_cast<float>(xMin);
    float to = static_cast<float>(xMax);
    for (const Edge& e : edges) {
        const float rest = e.dy * cy + e.at0;
        if (e.dx > 0.0f) {
            from = std::max(from, -rest / e.dx - 1.5f);
        } else if (e.dx < 0.0f) {
            to = std::min(to, -rest / e.dx + 0.5f);
        } else if (rest < 0.0f) {
            return false;
        }
    }
    if (from > to) {
        return false;
    }
    x0 = std::max(xMin, static_cast<int>(std::floor(from)));
    x1 = std::min(xMax, static_cast<int>(std::ceil(to)));
    return true;
}

// The texture at texel position fu, fv (clamped to its edge), tinted by t and blended into the
// pixel.
void shade(std::uint32_t& pixel, const PixelImage& texture, float fu, float fv, const float (&t)[4],
           BlendMode blend) {
    const auto tw = static_cast<float>(texture.width);
    const auto th = static_cast<float>(texture.height);
    const float fx = std::clamp(fu, 0.0f, tw - 1.0f);
    const float fy = std::clamp(fv, 0.0f, th - 1.0f);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const int ix1 = std::min(ix + 1, texture.width - 1);
    const int iy1 = std::min(iy + 1, texture.height - 1);
    const auto sx = static_cast<unsigned>((fx - static_cast<float>(ix)) * 256.0f);
    const auto sy = static_cast<unsigned>((fy - static_cast<float>(iy)) * 256.0f);
    const auto* texels = reinterpret_cast<const std::uint32_t*>(texture.pixels.data());
    const std::uint32_t* upper = texels + static_cast<std::ptrdiff_t>(iy) * texture.width;
    const std::uint32_t* lower = texels + static_cast<std::ptrdiff_t>(iy1) * texture.width;
    const std::uint32_t s00 = upper[ix];
    const std::uint32_t s10 = upper[ix1];
    const std::uint32_t s01 = lower[ix];
    const std::uint32_t s11 = lower[ix1];
    // Most of a ring's triangles lie over the clear inside of its sprite.
    if (((s00 | s10 | s01 | s11) >> 24) == 0) {
        return;
    }
    auto tinted = [&](int k, int shift) {
        const auto strength = static_cast<unsigned>(t[k] + 0.5f) + 1;
        return (BilinearChannel(s00, s10, s01, s11, sx, sy, shift) * strength) >> 8;
    };
    const unsigned alpha = tinted(3, 24);
    if (alpha != 0) {
        const unsigned r = tinted(0, 0);
        const unsigned g = tinted(1, 8);
        const unsigned bl = tinted(2, 16);
        pixel = blend == BlendMode::Add ? BlendAdd(pixel, r, g, bl, alpha)
                                        : BlendOver(pixel, r | (g << 8) | (bl << 16), alpha);
    }
}

// Pixels x0..x1 of row y: each whose centre is inside is shaded, the edge functions and the
// gradients stepped a pixel at a time.
void drawRow(std::uint32_t* row, int y, int x0, int x1, const Triangle& tri, const Gradients& g,
             const PixelImage& texture, BlendMode blend) {
    auto inside = [](float w, bool owned) { return w > 0.0f || (w == 0.0f && owned); };
    const float cy = static_cast<float>(y) + 0.5f;
    const float cx0 = static_cast<float>(x0) + 0.5f;
    float w[3];
    for (int k = 0; k < 3; ++k) {
        w[k] = tri.edges[k].At(cx0, cy);
    }
    float fu = g.u.At(cx0, cy);
    float fv = g.v.At(cx0, cy);
    float t[4];
    for (int k = 0; k < 4; ++k) {
        t[k] = g.tint[k].At(cx0, cy);
    }
    for (int x = x0; x <= x1; ++x) {
        if (inside(w[0], tri.edges[0].owned) && inside(w[1], tri.edges[1].owned) &&
            inside(w[2], tri.edges[2].owned)) {
            shade(row[x], texture, fu, fv, t, blend);
        }
        for (int k = 0; k < 3; ++k) {
            w[k] += tri.edges[k].dx;
        }
        fu += g.u.dx;
        fv += g.v.dx;
        if (!g.oneTint) {
            for (int k = 0; k < 4; ++k) {
                t[k] += g.tint[k].dx;
            }
        }
    }
}

} // namespace

void DrawTexturedTriangle(const RasterTarget& target, const PixelRect& clip,
                          const PixelImage& texture, const MeshVertex* corners, BlendMode blend) {
    Triangle tri;
    if (!setUp(corners, tri)) {
        return;
    }
    const Gradients g = gradientsOf(tri, texture);
    const Vec2 pa = tri.a->position;
    const Vec2 pb = tri.b->position;
    const Vec2 pc = tri.c->position;
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
    const int y1 = std::min(clip.y + clip.height - 1,
                            static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
    const int xMin = std::max(clip.x, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
    const int xMax = std::min(clip.x + clip.width - 1,
                              static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
    for (int y = y0; y <= y1; ++y) {
        int x0 = 0;
        int x1 = 0;
        if (rowRun(tri.edges, static_cast<float>(y) + 0.5f, xMin, xMax, x0, x1)) {
            drawRow(target.Row(y), y, x0, x1, tri, g, texture, blend);
        }
    }
}

} // namespace zt::engine
