#include "engine/render/EffectThumbnail.h"

#include <algorithm>
#include <cstdlib>

namespace zt::engine {
namespace {

// A 3 × 3 tent over a w × h picture of three floats a pixel, its edge pixels repeated outward.
void tent(const std::vector<float>& in, std::vector<float>& result, int w, int h) {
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
}

} // namespace

const PixelImage& EffectThumbnail::Make(const PixelImage& frame, ImageEffect effect) {
    const int w = std::max(1, frame.width / kShrink);
    const int h = std::max(1, frame.height / kShrink);
    sumBlocks(frame, effect == ImageEffect::Glow, w, h);
    average();
    // Two passes of the tent widen the soft edge to about two blocks.
    tent(small_, softened_, w, h);
    tent(softened_, small_, w, h);
    out_.width = w;
    out_.height = h;
    out_.pixels.resize(static_cast<std::size_t>(w * h));
    for (std::size_t i = 0; i < out_.pixels.size(); ++i) {
        auto byte = [&](std::size_t c) {
            return static_cast<std::uint8_t>(std::clamp(small_[i * 3 + c], 0.0f, 255.0f));
        };
        out_.pixels[i] = {byte(0), byte(1), byte(2), 255};
    }
    return out_;
}

// Sums each block's channels in whole numbers, row by row through the frame as it lies in
// memory. Pixels past the last whole block are left out, unless the frame is smaller than a
// block: it is then one block.
void EffectThumbnail::sumBlocks(const PixelImage& frame, bool glow, int w, int h) {
    std::uint8_t level[256];
    for (int v = 0; v < 256; ++v) {
        level[v] = static_cast<std::uint8_t>(glow ? std::min(255, std::max(0, v - 128) * 2) : v);
    }
    sums_.assign(static_cast<std::size_t>(w * h * 3), 0);
    counts_.assign(static_cast<std::size_t>(w * h), 0);
    const int usedWidth = std::min(frame.width, w * kShrink);
    const int usedHeight = std::min(frame.height, h * kShrink);
    for (int sy = 0; sy < usedHeight; ++sy) {
        const int by = sy / kShrink;
        const Pixel* source = &frame.At(0, sy);
        std::uint32_t* blockSums = &sums_[static_cast<std::size_t>(by * w * 3)];
        std::uint32_t* blockCounts = &counts_[static_cast<std::size_t>(by * w)];
        for (int sx = 0; sx < usedWidth; ++sx) {
            const int bx = sx / kShrink;
            const Pixel& p = source[sx];
            blockSums[bx * 3] += level[p.r];
            blockSums[bx * 3 + 1] += level[p.g];
            blockSums[bx * 3 + 2] += level[p.b];
            ++blockCounts[bx];
        }
    }
}

void EffectThumbnail::average() {
    small_.resize(sums_.size());
    for (std::size_t i = 0; i < counts_.size(); ++i) {
        const float count = static_cast<float>(std::max<std::uint32_t>(counts_[i], 1));
        for (std::size_t k = 0; k < 3; ++k) {
            small_[i * 3 + k] = static_cast<float>(sums_[i * 3 + k]) / count;
        }
    }
}

} // namespace zt::engine
