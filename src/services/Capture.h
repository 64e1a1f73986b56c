#pragma once

// Photographs a camera into an image file: the cards the game shares are taken this way, with
// the board and the play interface's canvas as the camera draws them (the overlay screens are
// not part of the picture).

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt::engine {
class Camera;
class SceneObject;
} // namespace zt::engine

namespace zt {

struct Capture {
    enum class Format : std::int32_t { PNG = 0, JPG = 1 };

    // Renders one frame of the camera, scale times the screen's size, and writes the pixels of
    // rect (pixels of that output, y down) to filePath with ".png" or ".jpg" added, replacing an
    // earlier file (by a new file renamed over it, so a link or a FIFO there is replaced, never
    // written through). Without alpha every pixel is opaque. False, with a log line, when nothing
    // could be taken or written; an earlier picture is then gone too.
    static bool Take(engine::Camera& targetCamera, const engine::PixelRect& rect,
                     const std::string& filePath, bool alpha, Format format, int scale = 1);
    // How many times the screen's size a capture rect.width pixels wide is drawn to be at least
    // minWidth wide.
    static int ScaleFor(int width, int minWidth = kShareWidth);
    // filePath with the extension of the format.
    static std::string PathFor(const std::string& filePath, Format format);

    // Photographs exactly a card on a camera canvas: the pixels its `size` (layout units,
    // centred on the card's object) covers, drawn large enough to be at least minWidth pixels
    // wide where the device can draw that large. A failed photograph leaves no picture: neither
    // the file nor the sprite below keeps an earlier one.
    static bool TakeCard(engine::Camera& targetCamera, const engine::SceneObject& card,
                         engine::Vec2 size, const std::string& filePath, Format format,
                         int minWidth = kShareWidth);
    // Removes the picture of filePath (in either format) and the sprite below.
    static void Forget(const std::string& filePath);

    // The last picture taken, as a sprite (engine/render/SpriteArt.h) of this name.
    static constexpr std::string_view kPictureSprite = "CapturedPicture";
    // The width a shared picture has at least: what the share targets show without scaling up.
    static constexpr int kShareWidth = 1080;
    // The most a capture is drawn larger than the screen.
    static constexpr int kMaxScale = 6;
};

// The whole pixels a canvas element of `size` layout units, centred on its object, covers on an
// output of that size: a pixel on its edge that it covers only in part is left out. Nothing when
// the object is on no canvas.
std::optional<engine::PixelRect> CanvasPixelRect(const engine::SceneObject& element,
                                                 engine::Vec2 size, engine::ScreenSize output);

// The rectangle the game photographs: ratio × the screen's width wide, aspect × that high,
// centred on the screen, in whole pixels.
engine::PixelRect CenteredCaptureRect(int screenWidth, int screenHeight, float ratio, float aspect);

} // namespace zt
