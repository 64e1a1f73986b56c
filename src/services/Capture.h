#pragma once

// Photographs a camera into an image file: the cards the game shares are taken this way, with
// the board and the play interface's canvas as the camera draws them (the overlay screens are
// not part of the picture).

#include "engine/render/Renderer.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zt::engine {
class Camera;
} // namespace zt::engine

namespace zt {

struct Capture {
    enum class Format : std::int32_t { PNG = 0, JPG = 1 };

    // Renders one frame of the camera and writes the pixels of rect (screen pixels, y down) to
    // filePath with ".png" or ".jpg" added, replacing an earlier file (by a new file renamed over
    // it, so a link or a FIFO there is replaced, never written through). Without alpha every
    // pixel is opaque. False, with a log line, when nothing could be taken or written.
    static bool Take(engine::Camera& targetCamera, const engine::PixelRect& rect,
                     const std::string& filePath, bool alpha, Format format);
    // filePath with the extension of the format.
    static std::string PathFor(const std::string& filePath, Format format);

    // The last picture taken, as a sprite (engine/render/SpriteArt.h) of this name.
    static constexpr std::string_view kPictureSprite = "CapturedPicture";
};

// The rectangle the game photographs: ratio × the screen's width wide, aspect × that high,
// centred on the screen, in whole pixels.
engine::PixelRect CenteredCaptureRect(int screenWidth, int screenHeight, float ratio, float aspect);

} // namespace zt
