#pragma once

// A picture in memory: straight (not premultiplied) RGBA bytes, rows top to bottom. Sprites are
// made as pixel images and handed to a renderer once; a frame read back from a renderer comes
// back as one.

#include <cstdint>
#include <vector>

namespace zt::engine {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Pixel&, const Pixel&) = default;
};

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // width × height, row by row

    PixelImage() = default;
    PixelImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

} // namespace zt::engine
