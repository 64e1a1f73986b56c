#pragma once

// The small picture a whole-frame blur or glow is made from, for a backend that draws on the
// CPU: the frame shrunk by averaging blocks of pixels (a box blur of its own), then softened
// once more. Stretched back over the frame with linear filtering it gives a wide, smooth blur
// for the price of a thumbnail. The glow keeps only what is brighter than mid-grey, so dark
// areas stay dark.

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace zt::engine {

class EffectThumbnail {
public:
    // The thumbnail is this many times smaller than the frame on each side (at least a pixel).
    static constexpr int kShrink = 8;

    // The thumbnail of the frame for the effect, opaque. Its memory, and the working images',
    // are reused by the next call: an effect runs every frame while it is on, and a frame's
    // worth of memory asked for and given back each time is churn.
    const PixelImage& Make(const PixelImage& frame, ImageEffect effect);

private:
    void sumBlocks(const PixelImage& frame, bool glow, int w, int h);
    void average();

    std::vector<std::uint32_t> sums_;
    std::vector<std::uint32_t> counts_;
    std::vector<float> small_;
    std::vector<float> softened_;
    PixelImage out_;
};

} // namespace zt::engine
