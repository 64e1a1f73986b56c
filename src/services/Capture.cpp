#include "services/Capture.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteArt.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <cmath>

namespace zt {

std::string Capture::PathFor(const std::string& filePath, Format format) {
    return filePath + (format == Format::PNG ? ".png" : ".jpg");
}

bool Capture::Take(engine::Camera& targetCamera, const engine::PixelRect& rect,
                   const std::string& filePath, bool alpha, Format format) {
    std::optional<engine::PixelImage> image = targetCamera.Capture(rect);
    if (!image) {
        platform::Log("Capture: nothing was taken for " + filePath);
        return false;
    }
    if (!alpha) {
        for (engine::Pixel& pixel : image->pixels) {
            pixel.a = 255;
        }
    }
    // The share sheet shows what was taken without reading the file back.
    engine::SpriteArt::SetPicture(std::string(kPictureSprite), *image);
    engine::RenderDevice* device = engine::CurrentRenderDevice();
    if (device == nullptr) {
        return false;
    }
    // The encoder writes to a path; it gets a new file of its own, which then replaces the
    // picture, so whatever was at the picture's path (a link, a FIFO) is never opened.
    return platform::ReplaceFileBy(PathFor(filePath, format), [&](const std::string& newFile) {
        return device->WriteImage(*image, newFile);
    });
}

engine::PixelRect CenteredCaptureRect(int screenWidth, int screenHeight, float ratio,
                                      float aspect) {
    const float width = static_cast<float>(screenWidth) * ratio;
    const float height = width * aspect;
    engine::PixelRect rect;
    rect.width = static_cast<int>(std::ceil(width - 1e-3f));
    rect.height = static_cast<int>(std::ceil(height - 1e-3f));
    rect.x = static_cast<int>(std::lround((static_cast<float>(screenWidth) - width) / 2.0f));
    rect.y = static_cast<int>(std::lround((static_cast<float>(screenHeight) - height) / 2.0f));
    return rect;
}

} // namespace zt
