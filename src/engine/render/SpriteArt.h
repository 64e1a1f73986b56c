#pragma once

// The game's sprites, drawn from vector shapes the first time each is asked for: no image file
// is committed or loaded. Every sprite is white (or white with grey shading) on transparency,
// so that an image or sprite renderer tints it with its own colour.
//
// Names: "Square", "RoundedRect", "Circle", "Ring", "ThinRing", "SoftDot" (a blurred disc for
// glows and particles), "Finger", "Arrow", "Badge", "Star", "Ball" (a lit sphere), "CubeIcon"
// (a shaded cube), "Clock", "Coin", "Close" (a cross), "Pause", "Play" (a right-pointing
// triangle), and the four colour-blind signs "SignRed" (triangle), "SignBlue" (square),
// "SignYellow" (star) and "SignGreen" (cross).

#include "engine/render/PixelImage.h"

#include <string_view>
#include <vector>

namespace zt::engine {

class SpriteArt {
public:
    // The sprite of that name, or nullptr for a name that is not one of the list above. The
    // image lives for the whole run.
    static const PixelImage* Find(std::string_view name);

    // Every name Find knows, in a fixed order.
    static const std::vector<std::string_view>& Names();

    // The side of every sprite in pixels; renderers scale them to their drawn size.
    static constexpr int kSize = 128;
};

} // namespace zt::engine
