#include "engine/sdl/SdlRenderer.h"

#include "engine/render/SpriteArt.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/RightToLeft.h"
#include "engine/sdl/SideLibraries.h"
#include "engine/sdl/SoftwareRasteriser.h"
#include "platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

namespace zt::engine::sdl {
namespace {

// Text textures not drawn for this many frames are dropped, so a changing score does not pile
// up a texture per value it has shown.
constexpr int kTextKeepFrames = 120;
// Effects work on a copy of the frame this many times smaller on each side.
constexpr int kEffectShrink = 8;

std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_Vertex vertex(Vec2 p, SDL_Color c, Vec2 uv = {}) {
    return {{p.x, p.y}, c, {uv.x, uv.y}};
}

// The quad a-b-c-d (corners in order around it) as the two triangles SDL draws.
void pushQuad(std::vector<SDL_Vertex>& v, const SDL_Vertex& a, const SDL_Vertex& b,
              const SDL_Vertex& c, const SDL_Vertex& d) {
    v.insert(v.end(), {a, b, c, a, c, d});
}

struct FontKey {
    std::string path;
    int size;
    Font::Direction direction;
    std::string script;
    TextAlign align;
    auto operator<=>(const FontKey&) const = default;
};

struct TextKey {
    FontKey font;
    std::string text;
    int wrapWidth;
    auto operator<=>(const TextKey&) const = default;
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int lastUsed = 0;
};

struct OpenFont {
    TTF_Font* font = nullptr;
    int lastUsed = 0;
};

// Text is shaped at a few sizes only and stretched to the size asked for: a label that grows
// frame by frame (a badge popping up) would otherwise open a font and shape its text anew at
// every size it passes. Up to 20 pixels every whole size is its own; above, sizes 5% apart.
int shapedSize(float pixels) {
    if (pixels <= 20.0f) {
        return std::max(1, static_cast<int>(std::lround(pixels)));
    }
    const double step = std::round(std::log(pixels / 20.0) / std::log(1.05));
    return std::min(512, static_cast<int>(std::lround(20.0 * std::pow(1.05, step))));
}

// A text texture and how much to stretch it to the size asked for.
struct ShapedText {
    const TextTexture* texture = nullptr;
    float scale = 1.0f;
};

// RGBA bytes to XRGB words. The two rows never overlap, which lets the loop run several pixels
// at a time.
void swapRedAndBlue(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, int count) {
    for (int x = 0; x < count; ++x) {
        const std::uint32_t p = from[x];
        to[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
}

// One library's init and quit, counted, so several renderers (and tests) can come and go.
class TtfLibrary {
public:
    static bool Acquire() {
        if (count_ == 0 && TTF_Init() != 0) {
            platform::Log(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
            return false;
        }
        ++count_;
        return true;
    }
    static void Release() {
        if (count_ > 0 && --count_ == 0) {
            TTF_Quit();
        }
    }

private:
    static inline int count_ = 0;
};

} // namespace

struct SdlRenderer::State {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr; // offscreen only
    SDL_Renderer* renderer = nullptr;
    int width = 0;
    int height = 0;
    int frame = 0;
    bool ttf = false;
    bool verticalSync = false;
    std::map<std::string, SDL_Texture*, std::less<>> sprites;
    std::map<std::string, std::uint64_t, std::less<>> spriteRevisions; // of the pictures
    std::map<FontKey, OpenFont> fonts;
    std::map<TextKey, TextTexture> texts;
    std::map<ImageEffect, SDL_Texture*> effects;
    // The effects' working images, kept from frame to frame: an effect runs every frame while it
    // is on, and a frame's worth of memory asked for and given back each time is churn.
    struct EffectBuffers {
        PixelImage frame;
        std::vector<std::uint32_t> sums;
        std::vector<std::uint32_t> counts;
        std::vector<float> small;
        std::vector<float> softened;
        std::vector<Pixel> out;
    } effectBuffers;
    int blurMadeInFrame = -1;
    // A window drawn on the CPU keeps the blurred frame as shown, so that a repeated blur is
    // a copy rather than another stretch of the thumbnail.
    std::vector<std::uint32_t> shownBlur;
    bool framebufferRefused = false; // said once in the log
    std::vector<SDL_Vertex> scratch;
    // Where each column and row of an upright sprite samples it, worked out once per
    // rectangle: the two texels either side and the weight (0..256) of the second, for
    // bilinear filtering in whole numbers. Kept between sprites: their room is reused.
    struct Tap {
        int first;
        int second;
        unsigned weight;
    };
    std::vector<Tap> columnTaps;
    std::vector<Tap> rowTaps;
    std::vector<SDL_Rect> rects;
    // In a window, triangles are gathered into as few draws as possible (GeometryBatch.h).
    GeometryBatch batch;
    SDL_Rect clip{0, 0, 0, 0}; // the drawable area: the clip, or the whole output

    // Offscreen (and in a window drawn on the CPU), flat shapes are written straight into the
    // image: SDL's software renderer fills narrow rectangles and thin triangles a pixel at a
    // time through general code, several times slower than a row written here. Commands SDL still
    // holds are drawn first, so the order of drawing stays as asked.
    bool direct() const { return surface != nullptr; }

    std::uint32_t* row(int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch);
    }

    // Straight alpha "over", as SDL's blend mode does it; bytes in memory are R, G, B, A.
    static std::uint32_t over(std::uint32_t dst, SDL_Color c, unsigned alpha) {
        return over(dst, static_cast<std::uint32_t>(c.r) | (c.g << 8) | (c.b << 16), alpha);
    }
    // The same on a packed colour, red and blue mixed together in one multiply (each has eight
    // bits of room above it), green in another.
    static std::uint32_t over(std::uint32_t dst, std::uint32_t rgb, unsigned alpha) {
        const unsigned a = alpha + (alpha >> 7); // 0..256
        const unsigned keep = 256 - a;
        const std::uint32_t rb =
            (((rgb & 0xFF00FFu) * a + (dst & 0xFF00FFu) * keep) >> 8) & 0xFF00FFu;
        const std::uint32_t g =
            (((rgb & 0x00FF00u) * a + (dst & 0x00FF00u) * keep) >> 8) & 0x00FF00u;
        const unsigned outAlpha = alpha + ((dst >> 24) * (255 - alpha) + 127) / 255;
        return rb | g | (outAlpha << 24);
    }

    // Pixels x0..x1 of row y (inclusive), at coverage 1.
    void directSpan(int y, int x0, int x1, SDL_Color c) {
        if (y < clip.y || y >= clip.y + clip.h) {
            return;
        }
        x0 = std::max(x0, clip.x);
        x1 = std::min(x1, clip.x + clip.w - 1);
        if (x1 < x0) {
            return;
        }
        std::uint32_t* p = row(y) + x0;
        if (c.a == 255) {
            const std::uint32_t packed =
                static_cast<std::uint32_t>(c.r) | (c.g << 8) | (c.b << 16) | (0xFFu << 24);
            std::fill_n(p, x1 - x0 + 1, packed);
        } else if (c.a > 0) {
            for (int x = x0; x <= x1; ++x, ++p) {
                *p = over(*p, c, c.a);
            }
        }
    }

    // Adds the colour at that strength, as SDL's additive blend does (alpha is left alone).
    static std::uint32_t add(std::uint32_t dst, unsigned r, unsigned g, unsigned b,
                             unsigned alpha) {
        auto channel = [&](unsigned s, unsigned d) {
            return std::min(255u, d + (s * alpha + 127) / 255);
        };
        return channel(r, dst & 0xFF) | (channel(g, (dst >> 8) & 0xFF) << 8) |
               (channel(b, (dst >> 16) & 0xFF) << 16) | (dst & 0xFF000000u);
    }

    // Two triangles a b c, a c d making an upright rectangle with one tint and the texture laid
    // straight across it: copied with bilinear sampling. False (nothing drawn) for any other
    // shape, which the caller then draws through SDL.
    bool directQuad(const PixelImage* image, bool solid, std::span<const MeshVertex> q,
                    BlendMode blend) {
        const MeshVertex& a = q[0];
        const MeshVertex& b = q[1];
        const MeshVertex& c = q[2];
        const MeshVertex& d = q[5];
        auto same = [](Vec2 p, Vec2 r) { return p.x == r.x && p.y == r.y; };
        const bool shape = same(q[3].position, a.position) && same(q[4].position, c.position) &&
                           a.position.y == b.position.y && c.position.y == d.position.y &&
                           a.position.x == d.position.x && b.position.x == c.position.x &&
                           a.uv.y == b.uv.y && c.uv.y == d.uv.y && a.uv.x == d.uv.x &&
                           b.uv.x == c.uv.x;
        const bool oneTint = a.color == b.color && a.color == c.color && a.color == d.color &&
                             a.color == q[3].color && a.color == q[4].color;
        const float width = b.position.x - a.position.x;
        const float height = d.position.y - a.position.y;
        if (!shape || !oneTint || width == 0.0f || height == 0.0f || (!image && !solid)) {
            return false;
        }
        const SDL_Color tint = toSdl(a.color);
        const float left = std::min(a.position.x, b.position.x);
        const float right = std::max(a.position.x, b.position.x);
        const float top = std::min(a.position.y, d.position.y);
        const float bottom = std::max(a.position.y, d.position.y);
        const int x0 = std::max(clip.x, static_cast<int>(std::ceil(left - 0.5f)));
        const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(right - 0.5f)));
        const int y0 = std::max(clip.y, static_cast<int>(std::ceil(top - 0.5f)));
        const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(bottom - 0.5f)));
        if (tint.a == 0 || x1 <= x0 || y1 <= y0) {
            return true;
        }
        if (solid && blend == BlendMode::Alpha) {
            for (int y = y0; y < y1; ++y) {
                directSpan(y, x0, x1 - 1, tint);
            }
            return true;
        }
        auto taps = [](std::vector<Tap>& result, int from, int to, float origin, float uvStart,
                       float uvStep, int size) -> const std::vector<Tap>& {
            result.clear();
            for (int i = from; i < to; ++i) {
                const float uv = uvStart + (static_cast<float>(i) + 0.5f - origin) * uvStep;
                const float f = std::clamp(uv * static_cast<float>(size) - 0.5f, 0.0f,
                                           static_cast<float>(size - 1));
                const int first = static_cast<int>(f);
                result.push_back({first, std::min(first + 1, size - 1),
                                  static_cast<unsigned>((f - static_cast<float>(first)) * 256.0f)});
            }
            return result;
        };
        const PixelImage& texture = solid ? *SpriteArt::Find("Square") : *image;
        const std::vector<Tap>& columns = taps(columnTaps, x0, x1, a.position.x, a.uv.x,
                                               (b.uv.x - a.uv.x) / width, texture.width);
        const std::vector<Tap>& rows =
            taps(rowTaps, y0, y1, a.position.y, a.uv.y, (d.uv.y - a.uv.y) / height, texture.height);
        const auto* texels = reinterpret_cast<const std::uint32_t*>(texture.pixels.data());
        const unsigned tr = tint.r + 1;
        const unsigned tg = tint.g + 1;
        const unsigned tb = tint.b + 1;
        const unsigned ta = tint.a + 1;
        for (std::size_t ry = 0; ry < rows.size(); ++ry) {
            const Tap& ty = rows[ry];
            const std::uint32_t* upper =
                texels + static_cast<std::ptrdiff_t>(ty.first) * texture.width;
            const std::uint32_t* lower =
                texels + static_cast<std::ptrdiff_t>(ty.second) * texture.width;
            std::uint32_t* p = row(y0 + static_cast<int>(ry)) + x0;
            for (const Tap& tx : columns) {
                const std::uint32_t s00 = upper[tx.first];
                const std::uint32_t s10 = upper[tx.second];
                const std::uint32_t s01 = lower[tx.first];
                const std::uint32_t s11 = lower[tx.second];
                auto channel = [&](int shift) {
                    const unsigned c00 = (s00 >> shift) & 0xFF;
                    const unsigned c10 = (s10 >> shift) & 0xFF;
                    const unsigned c01 = (s01 >> shift) & 0xFF;
                    const unsigned c11 = (s11 >> shift) & 0xFF;
                    const unsigned top = c00 * (256 - tx.weight) + c10 * tx.weight;
                    const unsigned bottom = c01 * (256 - tx.weight) + c11 * tx.weight;
                    return (top * (256 - ty.weight) + bottom * ty.weight) >> 16;
                };
                // Inside a stretched sprite the four texels are mostly one: no filtering then.
                const bool flat = s00 == s10 && s00 == s01 && s00 == s11;
                auto texel = [&](int shift) {
                    return flat ? (s00 >> shift) & 0xFF : channel(shift);
                };
                const unsigned alpha = (texel(24) * ta) >> 8;
                if (alpha != 0) {
                    const unsigned r = (texel(0) * tr) >> 8;
                    const unsigned g = (texel(8) * tg) >> 8;
                    const unsigned bl = (texel(16) * tb) >> 8;
                    *p = blend == BlendMode::Add ? add(*p, r, g, bl, alpha)
                                                 : over(*p, r | (g << 8) | (bl << 16), alpha);
                }
                ++p;
            }
        }
        return true;
    }

    // One textured triangle, sampled bilinearly with its tint blended across it, as a GPU
    // draws it: pixels whose centres lie inside, an edge shared by two triangles drawn once
    // (the top-left rule). Only a window drawn on the CPU uses it; SDL's software triangles
    // sample the nearest texel, which leaves the rim of a turned or partly filled ring jagged.
    void directTriangle(const PixelImage& texture, const MeshVertex* corner, BlendMode blend) {
        const MeshVertex* a = &corner[0];
        const MeshVertex* b = &corner[1];
        const MeshVertex* c = &corner[2];
        // w(x, y) = dx * x + dy * y + at0: twice the area of the triangle the point makes with
        // an edge, positive inside.
        struct Edge {
            float dx;
            float dy;
            float at0;
            bool owned; // a top or a left edge counts the pixels exactly on it
            float At(float x, float y) const { return dx * x + dy * y + at0; }
        };
        auto edge = [](Vec2 from, Vec2 to) {
            const float dx = -(to.y - from.y);
            const float dy = to.x - from.x;
            return Edge{dx, dy, -(dx * from.x + dy * from.y),
                        to.y < from.y || (to.y == from.y && to.x > from.x)};
        };
        Edge edges[3] = {edge(b->position, c->position), edge(c->position, a->position),
                         edge(a->position, b->position)};
        float area = edges[2].At(c->position.x, c->position.y);
        if (area < 0.0f) {
            std::swap(b, c);
            edges[0] = edge(b->position, c->position);
            edges[1] = edge(c->position, a->position);
            edges[2] = edge(a->position, b->position);
            area = -area;
        }
        if (!(area > 0.0f)) {
            return;
        }
        // Anything interpolated is affine across the triangle: its steps per pixel right and
        // down, and its value at the origin.
        struct Affine {
            float dx;
            float dy;
            float at0;
        };
        auto affine = [&](float va, float vb, float vc) {
            auto part = [&](const Edge& e, float value) {
                return Affine{e.dx * value / area, e.dy * value / area, e.at0 * value / area};
            };
            const Affine pa = part(edges[0], va);
            const Affine pb = part(edges[1], vb);
            const Affine pc = part(edges[2], vc);
            return Affine{pa.dx + pb.dx + pc.dx, pa.dy + pb.dy + pc.dy, pa.at0 + pb.at0 + pc.at0};
        };
        const auto tw = static_cast<float>(texture.width);
        const auto th = static_cast<float>(texture.height);
        const Affine u = affine(a->uv.x * tw - 0.5f, b->uv.x * tw - 0.5f, c->uv.x * tw - 0.5f);
        const Affine v = affine(a->uv.y * th - 0.5f, b->uv.y * th - 0.5f, c->uv.y * th - 0.5f);
        const bool oneTint = a->color == b->color && a->color == c->color;
        Affine tint[4];
        for (int k = 0; k < 4; ++k) {
            auto channel = [k](const Color& color) {
                return 255.0f * std::clamp(k == 0   ? color.r
                                           : k == 1 ? color.g
                                           : k == 2 ? color.b
                                                    : color.a,
                                           0.0f, 1.0f);
            };
            tint[k] = affine(channel(a->color), channel(b->color), channel(c->color));
        }
        const Vec2 pa = a->position;
        const Vec2 pb = b->position;
        const Vec2 pc = c->position;
        const int y0 = std::max(clip.y, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
        const int y1 = std::min(clip.y + clip.h - 1,
                                static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
        const int xMin =
            std::max(clip.x, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
        const int xMax = std::min(clip.x + clip.w - 1,
                                  static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
        const auto* texels = reinterpret_cast<const std::uint32_t*>(texture.pixels.data());
        auto inside = [](float w, bool owned) { return w > 0.0f || (w == 0.0f && owned); };
        for (int y = y0; y <= y1; ++y) {
            const float cy = static_cast<float>(y) + 0.5f;
            // The run of the row inside all three edges, a pixel wider on each side for the
            // rounding; the exact test below decides each pixel.
            float from = static_cast<float>(xMin);
            float to = static_cast<float>(xMax);
            bool empty = false;
            for (const Edge& e : edges) {
                const float rest = e.dy * cy + e.at0;
                if (e.dx > 0.0f) {
                    from = std::max(from, -rest / e.dx - 1.5f);
                } else if (e.dx < 0.0f) {
                    to = std::min(to, -rest / e.dx + 0.5f);
                } else if (rest < 0.0f) {
                    empty = true;
                }
            }
            if (empty || from > to) {
                continue;
            }
            const int x0 = std::max(xMin, static_cast<int>(std::floor(from)));
            const int x1 = std::min(xMax, static_cast<int>(std::ceil(to)));
            std::uint32_t* p = row(y);
            const float cx0 = static_cast<float>(x0) + 0.5f;
            float w[3];
            for (int k = 0; k < 3; ++k) {
                w[k] = edges[k].At(cx0, cy);
            }
            float fu = u.dx * cx0 + u.dy * cy + u.at0;
            float fv = v.dx * cx0 + v.dy * cy + v.at0;
            float t[4];
            for (int k = 0; k < 4; ++k) {
                t[k] = tint[k].dx * cx0 + tint[k].dy * cy + tint[k].at0;
            }
            for (int x = x0; x <= x1; ++x) {
                if (inside(w[0], edges[0].owned) && inside(w[1], edges[1].owned) &&
                    inside(w[2], edges[2].owned)) {
                    const float fx = std::clamp(fu, 0.0f, tw - 1.0f);
                    const float fy = std::clamp(fv, 0.0f, th - 1.0f);
                    const int ix = static_cast<int>(fx);
                    const int iy = static_cast<int>(fy);
                    const int ix1 = std::min(ix + 1, texture.width - 1);
                    const int iy1 = std::min(iy + 1, texture.height - 1);
                    const auto sx = static_cast<unsigned>((fx - static_cast<float>(ix)) * 256.0f);
                    const auto sy = static_cast<unsigned>((fy - static_cast<float>(iy)) * 256.0f);
                    const std::uint32_t* upper =
                        texels + static_cast<std::ptrdiff_t>(iy) * texture.width;
                    const std::uint32_t* lower =
                        texels + static_cast<std::ptrdiff_t>(iy1) * texture.width;
                    const std::uint32_t s00 = upper[ix];
                    const std::uint32_t s10 = upper[ix1];
                    const std::uint32_t s01 = lower[ix];
                    const std::uint32_t s11 = lower[ix1];
                    // Most of a ring's triangles lie over the clear inside of its sprite.
                    const bool clear = ((s00 | s10 | s01 | s11) >> 24) == 0;
                    auto texel = [&](int shift) {
                        const unsigned top =
                            ((s00 >> shift) & 0xFF) * (256 - sx) + ((s10 >> shift) & 0xFF) * sx;
                        const unsigned bottom =
                            ((s01 >> shift) & 0xFF) * (256 - sx) + ((s11 >> shift) & 0xFF) * sx;
                        return (top * (256 - sy) + bottom * sy) >> 16;
                    };
                    auto tinted = [&](int k, unsigned value) {
                        const auto strength = static_cast<unsigned>(t[k] + 0.5f) + 1;
                        return (value * strength) >> 8;
                    };
                    const unsigned alpha = clear ? 0 : tinted(3, texel(24));
                    if (alpha != 0) {
                        const unsigned r = tinted(0, texel(0));
                        const unsigned g = tinted(1, texel(8));
                        const unsigned bl = tinted(2, texel(16));
                        p[x] = blend == BlendMode::Add
                                   ? add(p[x], r, g, bl, alpha)
                                   : over(p[x], r | (g << 8) | (bl << 16), alpha);
                    }
                }
                for (int k = 0; k < 3; ++k) {
                    w[k] += edges[k].dx;
                }
                fu += u.dx;
                fv += v.dx;
                if (!oneTint) {
                    for (int k = 0; k < 4; ++k) {
                        t[k] += tint[k].dx;
                    }
                }
            }
        }
    }

    void directPixel(int x, int y, SDL_Color c, float coverage) {
        if (x < clip.x || x >= clip.x + clip.w || y < clip.y || y >= clip.y + clip.h) {
            return;
        }
        const auto alpha = static_cast<unsigned>(std::lround(coverage * static_cast<float>(c.a)));
        if (alpha > 0) {
            std::uint32_t* p = row(y) + x;
            *p = over(*p, c, alpha);
        }
    }

    // The pixels of a row whose centres lie between left and right.
    void span(int row, float left, float right) {
        const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
        const int x1 = std::min(width - 1, static_cast<int>(std::floor(right - 0.5f)));
        if (x1 >= x0) {
            rects.push_back({x0, row, x1 - x0 + 1, 1});
        }
    }

    // Draws the triangles gathered so far: before anything else is drawn through SDL, and
    // before the frame is read or shown.
    void flush() { batch.Flush(renderer); }

    void fillSpans(SDL_Color c) {
        if (rects.empty()) {
            return;
        }
        if (direct()) {
            SDL_RenderFlush(renderer);
            for (const SDL_Rect& r : rects) {
                directSpan(r.y, r.x, r.x + r.w - 1, c);
            }
            return;
        }
        flush();
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderFillRects(renderer, rects.data(), static_cast<int>(rects.size()));
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    // Textures belong to the renderer that made them: all go before it does.
    void dropTextures() {
        for (auto& [name, texture] : sprites) {
            SDL_DestroyTexture(texture);
        }
        sprites.clear();
        spriteRevisions.clear();
        for (auto& [key, text] : texts) {
            SDL_DestroyTexture(text.texture);
        }
        texts.clear();
        for (auto& [effect, texture] : effects) {
            SDL_DestroyTexture(texture);
        }
        effects.clear();
        shownBlur.clear();
        blurMadeInFrame = -1;
    }

    // A window drawn on the CPU: an image of the window's size that SDL's software renderer and
    // the direct drawing above write into, copied to the window's framebuffer when shown. A new
    // size makes a new image and renderer (and so new textures); false when SDL refuses either.
    bool makeWindowImage(int w, int h) {
        dropTextures();
        if (renderer) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (surface) {
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
            renderer = SDL_CreateSoftwareRenderer(surface);
        }
        if (!renderer) {
            // Nothing is drawn rather than rows written past an image of another size.
            if (surface) {
                SDL_FreeSurface(surface);
                surface = nullptr;
            }
            width = 0;
            height = 0;
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        width = w;
        height = h;
        return true;
    }

    // Keeps the image as it is now in shownBlur (keep), or puts the kept one back; false when
    // the kept one is not of the image's size.
    bool copyImage(bool keep) {
        const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (keep) {
            shownBlur.resize(count);
        } else if (shownBlur.size() != count) {
            return false;
        }
        for (int y = 0; y < height; ++y) {
            std::uint32_t* kept = shownBlur.data() + static_cast<std::ptrdiff_t>(y) * width;
            if (keep) {
                std::copy_n(row(y), width, kept);
            } else {
                std::copy_n(kept, width, row(y));
            }
        }
        return true;
    }

    // Copies the image into the window's framebuffer and shows it. The usual framebuffer of an
    // X window is XRGB: red and blue change places in one pass, which SDL's general blit does
    // several times slower.
    void showWindowImage() {
        SDL_RenderFlush(renderer);
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        if (!shown) {
            if (!framebufferRefused) {
                framebufferRefused = true;
                platform::Log(std::string("window: no framebuffer to show frames in: ") +
                              SDL_GetError());
            }
            return;
        }
        const Uint32 format = shown->format->format;
        const bool swap = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
        if (swap && shown->w == width && shown->h == height && SDL_LockSurface(shown) == 0) {
            for (int y = 0; y < height; ++y) {
                swapRedAndBlue(
                    row(y),
                    reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(shown->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * shown->pitch),
                    width);
            }
            SDL_UnlockSurface(shown);
        } else {
            SDL_BlitSurface(surface, nullptr, shown, nullptr);
        }
        SDL_UpdateWindowSurface(window);
    }

    ~State() {
        dropTextures();
        for (auto& [key, open] : fonts) {
            TTF_CloseFont(open.font);
        }
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
        if (ttf) {
            TtfLibrary::Release();
        }
    }

    void updateSize() {
        if (window && surface) {
            int w = 0;
            int h = 0;
            SDL_GetWindowSizeInPixels(window, &w, &h);
            if ((w != width || h != height) && w > 0 && h > 0 && !makeWindowImage(w, h)) {
                platform::Log(std::string("window: no image for the new size: ") + SDL_GetError());
            }
        } else if (window) {
            SDL_GetRendererOutputSize(renderer, &width, &height);
        }
        clip = {0, 0, width, height};
    }

    SDL_Texture* sprite(std::string_view name) {
        const std::uint64_t revision = SpriteArt::Revision(name);
        if (const auto found = sprites.find(name); found != sprites.end()) {
            const auto made = spriteRevisions.find(name);
            if (made == spriteRevisions.end() || made->second == revision) {
                return found->second;
            }
            // A picture set again since its texture was made.
            SDL_DestroyTexture(found->second);
            sprites.erase(found);
        }
        if (revision != 0) {
            spriteRevisions[std::string(name)] = revision;
        }
        SDL_Texture* texture = nullptr;
        if (const PixelImage* image = SpriteArt::Find(name)) {
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        image->width, image->height);
            if (texture) {
                SDL_UpdateTexture(texture, nullptr, image->pixels.data(), image->width * 4);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            }
        }
        sprites.emplace(std::string(name), texture);
        return texture;
    }

    TTF_Font* font(const FontKey& key) {
        if (const auto found = fonts.find(key); found != fonts.end()) {
            found->second.lastUsed = frame;
            return found->second.font;
        }
        TTF_Font* opened = key.path.empty() ? nullptr : TTF_OpenFont(key.path.c_str(), key.size);
        if (!opened && !key.path.empty()) {
            platform::Log("text: cannot open font " + key.path + ": " + TTF_GetError());
        }
        if (opened) {
            if (key.direction == Font::Direction::RightToLeft) {
                TTF_SetFontDirection(opened, TTF_DIRECTION_RTL);
            }
            if (!key.script.empty()) {
                TTF_SetFontScriptName(opened, key.script.c_str());
            }
            TTF_SetFontWrappedAlign(opened, key.align == TextAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                                            : key.align == TextAlign::Right
                                                ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER);
        }
        fonts.emplace(key, OpenFont{opened, frame});
        return opened;
    }

    // The texture of a text at a shaped size, laid out across wrapWidth pixels (0: broken at
    // its line breaks only), made the first time it is asked for.
    const TextTexture* shape(const FontKey& fontKey, std::string_view text, int wrapWidth) {
        TextKey key{fontKey, std::string(text), wrapWidth};
        if (auto found = texts.find(key); found != texts.end()) {
            found->second.lastUsed = frame;
            font(fontKey); // keeps the font counted as in use
            return &found->second;
        }
        TextTexture made;
        made.lastUsed = frame;
        if (TTF_Font* f = font(fontKey)) {
            const SDL_Color white{255, 255, 255, 255};
            const std::string shaped = fontKey.direction == Font::Direction::RightToLeft
                                           ? PrepareRightToLeft(key.text)
                                           : key.text;
            const bool oneLine = wrapWidth == 0 && shaped.find('\n') == std::string::npos;
            if (SDL_Surface* s =
                    oneLine ? TTF_RenderUTF8_Blended(f, shaped.c_str(), white)
                            : TTF_RenderUTF8_Blended_Wrapped(f, shaped.c_str(), white, wrapWidth)) {
                made.texture = SDL_CreateTextureFromSurface(renderer, s);
                made.width = s->w;
                made.height = s->h;
                SDL_FreeSurface(s);
                if (made.texture) {
                    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
                }
            }
        }
        return &texts.emplace(std::move(key), made).first->second;
    }

    ShapedText text(const TextBlock& block) {
        if (!ttf || block.text.empty() || !(block.pixelSize > 0.0f)) {
            return {};
        }
        const int size = shapedSize(block.pixelSize);
        const float scale = block.pixelSize / static_cast<float>(size);
        const FontKey fontKey{FontLocator::Find(block.font.family, block.font.style), size,
                              block.font.direction, block.font.script, block.align};
        // Most texts fit their box as they are: that one texture serves every box wide enough,
        // and only a text that must break is laid out again for its box.
        const TextTexture* natural = shape(fontKey, block.text, 0);
        const int wrapWidth = std::max(0, static_cast<int>(std::floor(block.boxSize.x / scale)));
        const TextTexture* chosen = natural;
        if (natural->texture && wrapWidth > 0 && natural->width > wrapWidth) {
            chosen = shape(fontKey, block.text, wrapWidth);
        }
        return {chosen->texture ? chosen : nullptr, scale};
    }

    void ageTexts() {
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > kTextKeepFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = fonts.begin(); it != fonts.end();) {
            if (frame - it->second.lastUsed > kTextKeepFrames) {
                TTF_CloseFont(it->second.font);
                it = fonts.erase(it);
            } else {
                ++it;
            }
        }
    }

    void geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                  SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        if (!direct()) {
            batch.Add(renderer, texture, blend, vertices);
            return;
        }
        if (texture) {
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, blend);
        }
        if (!vertices.empty()) {
            SDL_RenderGeometry(renderer, texture, vertices.data(),
                               static_cast<int>(vertices.size()), nullptr, 0);
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {
    SDL_SetRenderDrawBlendMode(state_->renderer, SDL_BLENDMODE_BLEND);
    state_->ttf = TtfLibrary::Acquire();
    state_->updateSize();
}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
    auto state = std::make_unique<State>();
    state->window = window;
    // Mesa's software rasteriser (a machine without a GPU) splits every draw over a thread per
    // core. For a frame this small the hand-offs cost more than they save: about half of the
    // frame's CPU, and more time, not less, on a busy machine. It reads the setting when the
    // context is made; a player's own choice stands, and nothing the game starts inherits it.
    // (Where the window is then drawn on the CPU, below, the context only tells which driver
    // it is, and starts no threads for that either.)
    const bool threadsChosen = std::getenv("LP_NUM_THREADS") != nullptr;
    if (!threadsChosen) {
        setenv("LP_NUM_THREADS", "0", 0);
    }
    state->renderer = SDL_CreateRenderer(window, -1, 0);
    if (!threadsChosen) {
        unsetenv("LP_NUM_THREADS");
    }
    if (!state->renderer) {
        state->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!state->renderer) {
        platform::Log(std::string("window: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (RendersOnTheCpu(state->renderer)) {
        // Without a GPU the frame is drawn as offscreen, straight into an image, and shown
        // through the window's framebuffer: a software rasteriser pays for every pixel of
        // every triangle what a GPU does for nothing, several times what writing the pixels
        // directly costs. The framebuffer is then a plain shared-memory image, not a texture
        // of SDL's GL renderer (a player's own setting stands).
        SDL_DestroyRenderer(state->renderer);
        state->renderer = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        int w = 0;
        int h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        if (!state->makeWindowImage(std::max(w, 1), std::max(h, 1))) {
            platform::Log(std::string("window: cannot make its image: ") + SDL_GetError());
            return nullptr;
        }
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
    auto state = std::make_unique<State>();
    state->width = width;
    state->height = height;
    state->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (state->surface) {
        state->renderer = SDL_CreateSoftwareRenderer(state->surface);
    }
    if (!state->renderer) {
        platform::Log(std::string("offscreen image: cannot make one: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

void SdlRenderer::BeginFrame() {
    state_->flush();
    state_->updateSize();
    SDL_RenderSetClipRect(state_->renderer, nullptr);
}

void SdlRenderer::EndFrame() {
    state_->flush();
    if (state_->window && state_->direct()) {
        state_->showWindowImage();
    } else if (state_->window) {
        SDL_RenderPresent(state_->renderer);
    }
    ++state_->frame;
    state_->ageTexts();
}

void SdlRenderer::SetVerticalSync(bool on) {
    if (state_->window && !state_->direct() && on != state_->verticalSync) {
        state_->verticalSync = on;
        SDL_RenderSetVSync(state_->renderer, on ? 1 : 0);
    }
}

int SdlRenderer::Width() const {
    return state_->width;
}
int SdlRenderer::Height() const {
    return state_->height;
}

void SdlRenderer::Clear(Color color) {
    state_->flush();
    const SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(state_->renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(state_->renderer);
}

void SdlRenderer::FillPolygon(std::span<const Vec2> corners, Color color) {
    if (corners.size() < 3) {
        return;
    }
    if (!state_->direct()) {
        // In a window the polygon is a fan of triangles, gathered with the frame's others into
        // one draw; a row of rectangles per pixel row would be a draw per row.
        const SDL_Color c = toSdl(color);
        auto& v = state_->scratch;
        v.clear();
        for (std::size_t i = 2; i < corners.size(); ++i) {
            v.insert(v.end(),
                     {vertex(corners[0], c), vertex(corners[i - 1], c), vertex(corners[i], c)});
        }
        state_->geometry(nullptr, v);
        return;
    }
    // Offscreen, a convex polygon is one run of pixels per row: rows fill far faster than
    // triangles in the software renderer.
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (const Vec2& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    auto& rects = state_->rects;
    rects.clear();
    const int firstRow = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    const int lastRow = std::min(state_->height - 1, static_cast<int>(std::floor(bottom - 0.5f)));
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
        state_->span(row, left, right);
    }
    state_->fillSpans(toSdl(color));
}

void SdlRenderer::FillCircle(Vec2 center, float radius, Color color) {
    if (radius <= 0.0f) {
        return;
    }
    // The inside is drawn as one run of pixels per row, up to half a pixel inside the edge; a
    // one-pixel ring of triangles then fades from the colour to transparent across the edge,
    // which is what makes the rim smooth. The ring's polygon follows the circle to within a
    // sixth of a pixel, so the runs and the ring meet without a visible seam.
    const SDL_Color solid = toSdl(color);
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    const float inner = std::max(0.0f, radius - 0.5f);
    const float outer = radius + 0.5f;
    if (state_->direct()) {
        // Offscreen the rim is exact: each pixel near the edge is covered by how far its centre
        // lies inside radius + 1/2.
        SDL_RenderFlush(state_->renderer);
        const int firstRow = std::max(0, static_cast<int>(std::floor(center.y - outer)));
        const int lastRow =
            std::min(state_->height - 1, static_cast<int>(std::ceil(center.y + outer)));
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
                state_->directSpan(y, full0, full1, solid);
            }
            for (int x = x0; x <= x1; ++x) {
                if (x >= full0 && x <= full1) {
                    x = full1;
                    continue;
                }
                const float dx = static_cast<float>(x) + 0.5f - center.x;
                const float coverage = std::clamp(outer - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                state_->directPixel(x, y, solid, coverage);
            }
        }
        return;
    }
    // In a window the inside is a fan of triangles out to the ring's inner edge, drawn with the
    // ring and the frame's other triangles in one draw.
    const float error = 1.0f / 6.0f;
    const int segments =
        std::clamp(static_cast<int>(
                       std::ceil(std::numbers::pi_v<float> /
                                 std::acos(std::max(0.0f, 1.0f - error / std::max(inner, 1.0f))))),
                   12, 256);
    auto& v = state_->scratch;
    v.clear();
    Vec2 previousIn{center.x + inner, center.y};
    Vec2 previousOut{center.x + outer, center.y};
    for (int i = 1; i <= segments; ++i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 direction{std::cos(a), std::sin(a)};
        const Vec2 in = center + direction * inner;
        const Vec2 out = center + direction * outer;
        v.insert(v.end(), {vertex(center, solid), vertex(previousIn, solid), vertex(in, solid)});
        pushQuad(v, vertex(previousIn, solid), vertex(previousOut, clear), vertex(out, clear),
                 vertex(in, solid));
        previousIn = in;
        previousOut = out;
    }
    state_->geometry(nullptr, v);
}

void SdlRenderer::DrawSprite(std::string_view sprite, std::span<const MeshVertex> triangles,
                             BlendMode blend) {
    if (state_->direct()) {
        // Upright rectangles (images, particles, glows: nearly everything) are copied straight
        // into the image; only turned or partly filled shapes go through SDL's triangles.
        std::size_t done = 0;
        SDL_RenderFlush(state_->renderer);
        const PixelImage* image = SpriteArt::Find(sprite);
        while (done + 6 <= triangles.size() &&
               state_->directQuad(image, sprite == "Square", triangles.subspan(done, 6), blend)) {
            done += 6;
        }
        triangles = triangles.subspan(done);
        if (state_->window && image) {
            for (std::size_t i = 0; i + 3 <= triangles.size(); i += 3) {
                state_->directTriangle(*image, &triangles[i], blend);
            }
            return;
        }
        if (triangles.empty()) {
            return;
        }
    }
    SDL_Texture* texture = state_->sprite(sprite);
    auto& v = state_->scratch;
    v.clear();
    for (const MeshVertex& corner : triangles) {
        v.push_back(vertex(corner.position, toSdl(corner.color), corner.uv));
    }
    state_->geometry(texture, v, blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawLineStrip(std::span<const LinePoint> points) {
    if (points.size() < 2) {
        return;
    }
    // Each point is widened along the average of its segments' normals; the quads between
    // neighbours share those corners, so the strip has no cracks at its bends.
    auto normalAt = [&](std::size_t i) {
        const Vec2 a = points[i == 0 ? 0 : i - 1].position;
        const Vec2 b = points[std::min(i + 1, points.size() - 1)].position;
        Vec2 d = b - a;
        const float length = d.Length();
        if (length < 1e-6f) {
            return Vec2{0.0f, 0.0f};
        }
        d = d / length;
        return Vec2{-d.y, d.x};
    };
    auto& v = state_->scratch;
    v.clear();
    Vec2 previousLeft;
    Vec2 previousRight;
    SDL_Color previousColor{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 n = normalAt(i) * (points[i].width * 0.5f);
        const Vec2 left = points[i].position + n;
        const Vec2 right = points[i].position - n;
        const SDL_Color c = toSdl(points[i].color);
        if (i > 0) {
            pushQuad(v, vertex(previousLeft, previousColor), vertex(previousRight, previousColor),
                     vertex(right, c), vertex(left, c));
        }
        previousLeft = left;
        previousRight = right;
        previousColor = c;
    }
    state_->geometry(nullptr, v);
}

void SdlRenderer::DrawText(const TextBlock& block) {
    const auto [text, scale] = state_->text(block);
    if (!text) {
        return;
    }
    const SDL_Color c = toSdl(block.color);
    SDL_SetTextureColorMod(text->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(text->texture, c.a);
    SDL_SetTextureScaleMode(text->texture,
                            scale == 1.0f ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const float w = static_cast<float>(text->width) * scale;
    const float h = static_cast<float>(text->height) * scale;
    float x = block.center.x - w * 0.5f;
    if (block.align == TextAlign::Left) {
        x = block.center.x - block.boxSize.x * 0.5f;
    } else if (block.align == TextAlign::Right) {
        x = block.center.x + block.boxSize.x * 0.5f - w;
    }
    const SDL_FRect destination{x, block.center.y - h * 0.5f, w, h};
    state_->flush();
    SDL_RenderCopyF(state_->renderer, text->texture, nullptr, &destination);
}

Vec2 SdlRenderer::MeasureText(const TextBlock& block) {
    const auto [text, scale] = state_->text(block);
    if (!text) {
        return {};
    }
    return {static_cast<float>(text->width) * scale, static_cast<float>(text->height) * scale};
}

int SdlRenderer::HeldFonts() const {
    return static_cast<int>(state_->fonts.size());
}

void SdlRenderer::SetClip(const PixelRect* clip) {
    state_->flush();
    if (!clip) {
        SDL_RenderSetClipRect(state_->renderer, nullptr);
        state_->clip = {0, 0, state_->width, state_->height};
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(state_->renderer, &rect);
    const SDL_Rect whole{0, 0, state_->width, state_->height};
    if (!SDL_IntersectRect(&rect, &whole, &state_->clip)) {
        state_->clip = {0, 0, 0, 0};
    }
}

void SdlRenderer::ApplyEffect(ImageEffect effect) {
    const int w = std::max(1, state_->width / kEffectShrink);
    const int h = std::max(1, state_->height / kEffectShrink);
    // Shrink the frame by averaging blocks of pixels (a box blur of its own), soften the small
    // copy once more, and lay it back stretched with linear filtering: a wide, smooth blur for
    // the price of a thumbnail.
    auto& buffers = state_->effectBuffers;
    PixelImage& full = buffers.frame;
    if (!readPixelsInto({0, 0, state_->width, state_->height}, full)) {
        return;
    }
    // The glow keeps only what is brighter than mid-grey, so dark areas stay dark. Blocks are
    // summed in whole numbers, row by row through the frame as it lies in memory.
    const bool glow = effect == ImageEffect::Glow;
    std::uint8_t level[256];
    for (int v = 0; v < 256; ++v) {
        level[v] = static_cast<std::uint8_t>(glow ? std::min(255, std::max(0, v - 128) * 2) : v);
    }
    std::vector<std::uint32_t>& sums = buffers.sums;
    std::vector<std::uint32_t>& counts = buffers.counts;
    sums.assign(static_cast<std::size_t>(w * h * 3), 0);
    counts.assign(static_cast<std::size_t>(w * h), 0);
    const int usedWidth = std::min(full.width, w * kEffectShrink);
    const int usedHeight = std::min(full.height, h * kEffectShrink);
    for (int sy = 0; sy < usedHeight; ++sy) {
        const int by = sy / kEffectShrink;
        const Pixel* source = &full.At(0, sy);
        std::uint32_t* blockSums = &sums[static_cast<std::size_t>(by * w * 3)];
        std::uint32_t* blockCounts = &counts[static_cast<std::size_t>(by * w)];
        for (int sx = 0; sx < usedWidth; ++sx) {
            const int bx = sx / kEffectShrink;
            const Pixel& p = source[sx];
            blockSums[bx * 3] += level[p.r];
            blockSums[bx * 3 + 1] += level[p.g];
            blockSums[bx * 3 + 2] += level[p.b];
            ++blockCounts[bx];
        }
    }
    std::vector<float>& small = buffers.small;
    small.resize(static_cast<std::size_t>(w * h * 3));
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const float count = static_cast<float>(std::max<std::uint32_t>(counts[i], 1));
        for (std::size_t k = 0; k < 3; ++k) {
            small[i * 3 + k] = static_cast<float>(sums[i * 3 + k]) / count;
        }
    }
    // Two passes of a 3 × 3 tent over the thumbnail widen the soft edge to about two blocks.
    auto tent = [w, h](const std::vector<float>& in, std::vector<float>& result) {
        result.resize(in.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum[3] = {0, 0, 0};
                float weight = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int sx = std::clamp(x + dx, 0, w - 1);
                        const int sy = std::clamp(y + dy, 0, h - 1);
                        const auto k = static_cast<float>((2 - std::abs(dx)) * (2 - std::abs(dy)));
                        for (int c = 0; c < 3; ++c) {
                            sum[c] += k * in[static_cast<std::size_t>((sy * w + sx) * 3 + c)];
                        }
                        weight += k;
                    }
                }
                for (int c = 0; c < 3; ++c) {
                    result[static_cast<std::size_t>((y * w + x) * 3 + c)] = sum[c] / weight;
                }
            }
        }
    };
    tent(small, buffers.softened);
    tent(buffers.softened, small);
    std::vector<Pixel>& out = buffers.out;
    out.resize(static_cast<std::size_t>(w * h));
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto byte = [&](std::size_t c) {
            return static_cast<std::uint8_t>(std::clamp(small[i * 3 + c], 0.0f, 255.0f));
        };
        out[i] = {byte(0), byte(1), byte(2), 255};
    }
    SDL_Texture*& texture = state_->effects[effect];
    if (texture) {
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (tw != w || th != h) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (!texture) {
        texture = SDL_CreateTexture(state_->renderer, SDL_PIXELFORMAT_RGBA32,
                                    SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture) {
            state_->effects.erase(effect);
            return;
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(texture, nullptr, out.data(), w * 4);
    state_->flush();
    SDL_SetTextureBlendMode(texture,
                            effect == ImageEffect::Glow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_NONE);
    if (effect == ImageEffect::Blur) {
        state_->blurMadeInFrame = state_->frame;
    }
    SDL_RenderCopy(state_->renderer, texture, nullptr, nullptr);
    if (effect == ImageEffect::Blur && state_->window && state_->direct()) {
        SDL_RenderFlush(state_->renderer);
        state_->copyImage(true);
    }
}

bool SdlRenderer::RepeatBlur() {
    // In a window only: drawing the world beneath and reading it back are most of what a
    // blurred frame costs on a machine without a GPU. Offscreen every frame makes its own, so
    // images read back are exactly that frame's.
    const auto found = state_->effects.find(ImageEffect::Blur);
    if (!state_->window || found == state_->effects.end() ||
        state_->blurMadeInFrame != state_->frame - 1) {
        return false;
    }
    if (state_->direct()) {
        SDL_RenderFlush(state_->renderer);
        return state_->copyImage(false);
    }
    state_->flush();
    SDL_SetTextureBlendMode(found->second, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(state_->renderer, found->second, nullptr, nullptr);
    return true;
}

void SdlRenderer::ReleaseEffect(ImageEffect effect) {
    if (const auto found = state_->effects.find(effect); found != state_->effects.end()) {
        SDL_DestroyTexture(found->second);
        state_->effects.erase(found);
        if (effect == ImageEffect::Blur) {
            state_->shownBlur = {};
        }
    }
}

PixelImage SdlRenderer::ReadPixels(const PixelRect& area) {
    PixelImage image;
    if (!readPixelsInto(area, image)) {
        return {};
    }
    return image;
}

bool SdlRenderer::readPixelsInto(const PixelRect& area, PixelImage& image) {
    const int x0 = std::clamp(area.x, 0, state_->width);
    const int y0 = std::clamp(area.y, 0, state_->height);
    const int x1 = std::clamp(area.x + area.width, 0, state_->width);
    const int y1 = std::clamp(area.y + area.height, 0, state_->height);
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    state_->flush();
    image.width = x1 - x0;
    image.height = y1 - y0;
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    if (SDL_RenderReadPixels(state_->renderer, &rect, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * 4) != 0) {
        platform::Log(std::string("renderer: cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    return true;
}

int SdlRenderer::HeldEffectImages() const {
    return static_cast<int>(state_->effects.size());
}
int SdlRenderer::HeldTextTextures() const {
    return static_cast<int>(state_->texts.size());
}

bool SaveImage(const PixelImage& image, const std::string& path) {
    std::string extension = path.substr(std::min(path.size(), path.find_last_of('.')));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool png = extension == ".png";
    const bool jpeg = extension == ".jpg" || extension == ".jpeg";
    if (!png && !jpeg) {
        platform::Log("image: cannot write '" + path + "': the name must end in .png or .jpg");
        return false;
    }
    if (image.Empty()) {
        platform::Log("image: nothing to write to '" + path + "'");
        return false;
    }
    std::string error;
    const ImageLibrary* images = Images(error);
    if (images == nullptr) {
        platform::Log("image: cannot write '" + path + "': " + error);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        platform::Log(std::string("image: ") + SDL_GetError());
        return false;
    }
    const int result =
        png ? images->SavePNG(surface, path.c_str()) : images->SaveJPG(surface, path.c_str(), 90);
    SDL_FreeSurface(surface);
    if (result != 0) {
        platform::Log("image: cannot write '" + path + "': " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace zt::engine::sdl
