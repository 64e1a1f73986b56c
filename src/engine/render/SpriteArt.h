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

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt::engine {

class SpriteArt {
public:
    // The sprite of that name, or nullptr for a name that is not one of the list above. The
    // image lives for the whole run.
    static const PixelImage* Find(std::string_view name);

    // Every built-in name Find knows, in a fixed order (pictures are not among them).
    static const std::vector<std::string_view>& Names();

    // A picture the game made while it runs (a photograph of its own screen, say), drawn by name
    // like a sprite; setting it again replaces it (and ends what Find gave out for it). Unlike the
    // built-in sprites it is not white: it is drawn tinted like any sprite, so its users draw it in
    // white.
    static void SetPicture(const std::string& name, PixelImage picture);
    // Counts the changes of a name's picture (0 for a built-in sprite or no picture), so that a
    // renderer that keeps textures by name knows when to make its texture again.
    static std::uint64_t Revision(std::string_view name);

    // The side of every sprite in pixels; renderers scale them to their drawn size.
    static constexpr int kSize = 128;
};

} // namespace zt::engine
