// Draws the game's desktop icon at build time from the same sprites the game draws with, so the
// package carries no committed image: a rounded tile with four lit balls, one per colour, and a
// trace joining the three of one colour. The maskable form, for the browser edition's home-screen
// icon, fills the whole square with the tile's colour and keeps the balls within the middle
// circle that every launcher's mask leaves whole (80 % of the side across).
//
//     zt_iconart OUT.png [SIZE] [maskable]

#include "engine/render/PixelImage.h"
#include "engine/render/SpriteArt.h"
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using zt::engine::Pixel;
using zt::engine::PixelImage;
using zt::engine::SpriteArt;

struct Tint {
    float r, g, b;
};

// The sprite's pixel at (u, v) in 0..1, sampled bilinearly.
Pixel sample(const PixelImage& sprite, float u, float v) {
    const float x = std::clamp(u * static_cast<float>(sprite.width) - 0.5f, 0.0f,
                               static_cast<float>(sprite.width - 1));
    const float y = std::clamp(v * static_cast<float>(sprite.height) - 0.5f, 0.0f,
                               static_cast<float>(sprite.height - 1));
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, sprite.width - 1);
    const int y1 = std::min(y0 + 1, sprite.height - 1);
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto mix = [&](auto channel) {
        const float top = channel(sprite.At(x0, y0)) * (1 - fx) + channel(sprite.At(x1, y0)) * fx;
        const float bottom =
            channel(sprite.At(x0, y1)) * (1 - fx) + channel(sprite.At(x1, y1)) * fx;
        return static_cast<std::uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
    };
    return {mix([](const Pixel& p) { return static_cast<float>(p.r); }),
            mix([](const Pixel& p) { return static_cast<float>(p.g); }),
            mix([](const Pixel& p) { return static_cast<float>(p.b); }),
            mix([](const Pixel& p) { return static_cast<float>(p.a); })};
}

// Lays the named sprite, tinted, over the square of side `side` whose top-left is (left, top).
void stamp(PixelImage& canvas, std::string_view name, Tint tint, float left, float top,
           float side) {
    const PixelImage* sprite = SpriteArt::Find(name);
    if (sprite == nullptr) {
        return;
    }
    const int x0 = std::max(0, static_cast<int>(left));
    const int y0 = std::max(0, static_cast<int>(top));
    const int x1 = std::min(canvas.width, static_cast<int>(std::ceil(left + side)));
    const int y1 = std::min(canvas.height, static_cast<int>(std::ceil(top + side)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Pixel s = sample(*sprite, (static_cast<float>(x) + 0.5f - left) / side,
                                   (static_cast<float>(y) + 0.5f - top) / side);
            const float a = static_cast<float>(s.a) / 255.0f;
            Pixel& d = canvas.At(x, y);
            const float da = static_cast<float>(d.a) / 255.0f;
            const float outA = a + da * (1 - a);
            if (outA <= 0) {
                continue;
            }
            auto over = [&](float src, std::uint8_t dst) {
                const float blended = (src * a + static_cast<float>(dst) * da * (1 - a)) / outA;
                return static_cast<std::uint8_t>(std::clamp(std::lround(blended), 0L, 255L));
            };
            d = {over(static_cast<float>(s.r) * tint.r, d.r),
                 over(static_cast<float>(s.g) * tint.g, d.g),
                 over(static_cast<float>(s.b) * tint.b, d.b),
                 static_cast<std::uint8_t>(std::lround(outA * 255.0f))};
        }
    }
}

// A path segment between two cell centres, as a row of soft dots.
void trace(PixelImage& canvas, float ax, float ay, float bx, float by, float width) {
    const float length = std::hypot(bx - ax, by - ay);
    const int steps = std::max(1, static_cast<int>(length / (width * 0.2f)));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float x = ax + (bx - ax) * t;
        const float y = ay + (by - ay) * t;
        stamp(canvas, "Circle", {1, 1, 1}, x - width / 2, y - width / 2, width);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4 || (argc == 4 && std::string_view(argv[3]) != "maskable")) {
        std::fprintf(stderr, "usage: zt_iconart OUT.png [SIZE] [maskable]\n");
        return 2;
    }
    int size = 256;
    if (argc > 2) {
        const std::string_view text = argv[2];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc{} || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::fprintf(stderr, "zt_iconart: SIZE must be a whole number from 16 to 1024\n");
            return 2;
        }
    }
    const bool maskable = argc == 4;
    const float s = static_cast<float>(size);
    PixelImage icon(size, size);
    const Tint tile{0.17f, 0.10f, 0.32f};
    stamp(icon, maskable ? "Square" : "RoundedRect", tile, 0, 0, s);

    // Two by two cells: three of one colour joined by a trace, as a path of the game is, and
    // one of another colour left out; the tap ring marks where the trace began. In the maskable
    // form the cells' square has its corners on the safe circle.
    const float area = maskable ? s * 0.8f / std::sqrt(2.0f) : s;
    const float margin = (s - area) / 2;
    const float cell = area * 0.36f;
    const float gap = area * 0.08f;
    const float first = margin + (area - 2 * cell - gap) / 2;
    const float second = first + cell + gap;
    const Tint red{1.0f, 0.27f, 0.45f};
    const Tint yellow{1.0f, 0.88f, 0.22f};
    stamp(icon, "Ball", red, first, first, cell);
    stamp(icon, "Ball", yellow, second, first, cell);
    stamp(icon, "Ball", red, first, second, cell);
    stamp(icon, "Ball", red, second, second, cell);
    const float centre = cell / 2;
    const float width = area * 0.05f;
    trace(icon, first + centre, first + centre, first + centre, second + centre, width);
    trace(icon, first + centre, second + centre, second + centre, second + centre, width);
    stamp(icon, "Ring", {1, 1, 1}, first + cell * 0.25f, first + cell * 0.25f, cell * 0.5f);

    if (!zt::engine::sdl::SaveImage(icon, argv[1])) {
        std::fprintf(stderr, "zt_iconart: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
