#pragma once

// A text drawn alone, white on black, through the renderer the screens use, and where a glyph
// (drawn alone the same way) best matches inside it: for checks of what a line shows in which
// order and which way round, read from its pixels.

#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace zt::test {

struct DrawnText {
    int width = 0;
    int height = 0;
    std::vector<int> grey;
    int minX = std::numeric_limits<int>::max();
    int minY = std::numeric_limits<int>::max();
    int maxX = -1;
    int maxY = -1;
    int At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height
                   ? 0
                   : grey[static_cast<std::size_t>(y * width + x)];
    }
    bool Empty() const { return maxX < 0; }
};

// The block in the middle of the renderer's frame, its box as wide as it needs.
inline DrawnText DrawAlone(engine::sdl::SdlRenderer& out, engine::TextBlock block) {
    const int width = out.Width();
    const int height = out.Height();
    block.color = {1, 1, 1, 1};
    block.center = {static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f};
    block.boxSize = {1e5f, 1e5f};
    out.BeginFrame();
    out.Clear({0, 0, 0, 1});
    out.DrawText(block);
    const engine::PixelImage image = out.ReadPixels({0, 0, width, height});
    out.EndFrame();
    DrawnText drawn{width, height, std::vector<int>(static_cast<std::size_t>(width * height))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int g = image.At(x, y).g;
            drawn.grey[static_cast<std::size_t>(y * width + x)] = g;
            if (g > 40) {
                drawn.minX = std::min(drawn.minX, x);
                drawn.maxX = std::max(drawn.maxX, x);
                drawn.minY = std::min(drawn.minY, y);
                drawn.maxY = std::max(drawn.maxY, y);
            }
        }
    }
    return drawn;
}

struct GlyphMatch {
    float centerX = -1.0f; // the middle of the glyph's ink where it matches best
    long difference = std::numeric_limits<long>::max(); // the squared difference there
};

// The least squared difference over the glyph's ink box, tried at every place in the line.
inline GlyphMatch FindGlyph(const DrawnText& line, const DrawnText& glyph) {
    GlyphMatch best;
    if (line.Empty() || glyph.Empty()) {
        return best;
    }
    const int w = glyph.maxX - glyph.minX + 1;
    const int h = glyph.maxY - glyph.minY + 1;
    for (int oy = line.minY - 2; oy + h <= line.maxY + 3; ++oy) {
        for (int ox = line.minX - 2; ox + w <= line.maxX + 3; ++ox) {
            long sum = 0;
            for (int y = 0; y < h && sum < best.difference; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int d =
                        line.At(ox + x, oy + y) - glyph.At(glyph.minX + x, glyph.minY + y);
                    sum += static_cast<long>(d) * d;
                }
            }
            if (sum < best.difference) {
                best = {static_cast<float>(ox) + static_cast<float>(w) / 2.0f, sum};
            }
        }
    }
    return best;
}

} // namespace zt::test
