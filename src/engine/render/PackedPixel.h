#pragma once

// A pixel as one 32-bit word, the way a PixelImage's bytes R, G, B, A read on a little-endian
// machine: red in the low byte, alpha in the high one. The software raster blends whole words,
// so a channel costs a shift and a mask rather than a load of its own.

#include "engine/Math.h"
#include "engine/render/PixelImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zt::engine {

// A colour channel from 0..1 to a byte, rounded to the nearest.
inline std::uint8_t ChannelByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

inline Pixel ToPixel(Color c) {
    return {ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a)};
}

// Red, green and blue of a pixel as a packed word with no alpha.
inline std::uint32_t PackRgb(Pixel c) {
    return static_cast<std::uint32_t>(c.r) | (c.g << 8) | (c.b << 16);
}

// Straight alpha "over" of a packed colour at that strength (0..255). Red and blue are mixed
// together in one multiply (each has eight bits of room above it), green in another.
inline std::uint32_t BlendOver(std::uint32_t dst, std::uint32_t rgb, unsigned alpha) {
    const unsigned a = alpha + (alpha >> 7); // 0..256
    const unsigned keep = 256 - a;
    const std::uint32_t rb = (((rgb & 0xFF00FFu) * a + (dst & 0xFF00FFu) * keep) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((rgb & 0x00FF00u) * a + (dst & 0x00FF00u) * keep) >> 8) & 0x00FF00u;
    const unsigned outAlpha = alpha + ((dst >> 24) * (255 - alpha) + 127) / 255;
    return rb | g | (outAlpha << 24);
}

// Adds the colour at that strength (0..255), each channel stopping at 255; alpha is left alone.
inline std::uint32_t BlendAdd(std::uint32_t dst, unsigned r, unsigned g, unsigned b,
                              unsigned alpha) {
    auto channel = [&](unsigned s, unsigned d) {
        return std::min(255u, d + (s * alpha + 127) / 255);
    };
    return channel(r, dst & 0xFF) | (channel(g, (dst >> 8) & 0xFF) << 8) |
           (channel(b, (dst >> 16) & 0xFF) << 16) | (dst & 0xFF000000u);
}

// One channel (the byte at `shift`) of four neighbouring texels mixed bilinearly, the weights of
// the right and the lower ones in 0..256.
inline unsigned BilinearChannel(std::uint32_t s00, std::uint32_t s10, std::uint32_t s01,
                                std::uint32_t s11, unsigned right, unsigned down, int shift) {
    const unsigned top = ((s00 >> shift) & 0xFF) * (256 - right) + ((s10 >> shift) & 0xFF) * right;
    const unsigned bottom =
        ((s01 >> shift) & 0xFF) * (256 - right) + ((s11 >> shift) & 0xFF) * right;
    return (top * (256 - down) + bottom * down) >> 16;
}

} // namespace zt::engine
