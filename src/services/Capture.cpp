#include "services/Capture.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawSpace.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteArt.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace zt {
namespace {

bool takeAt(engine::Camera& targetCamera, const engine::PixelRect& rect, int scale,
            const std::string& filePath, bool alpha, Capture::Format format) {
    std::optional<engine::PixelImage> image = targetCamera.Capture(rect, scale);
    if (!image) {
        // The camera said why.
        Capture::Forget(filePath);
        return false;
    }
    if (!alpha) {
        for (engine::Pixel& pixel : image->pixels) {
            pixel.a = 255;
        }
    }
    engine::RenderDevice* device = engine::CurrentRenderDevice();
    // The encoder writes to a path; it gets a new file of its own, which then replaces the
    // picture, so whatever was at the picture's path (a link, a FIFO) is never opened.
    if (device == nullptr || !platform::ReplaceFileBy(Capture::PathFor(filePath, format),
                                                      [&](const std::string& newFile) {
                                                          return device->WriteImage(*image,
                                                                                    newFile);
                                                      })) {
        // The device said why; an earlier picture must not be shared in its place.
        Capture::Forget(filePath);
        return false;
    }
    // The share sheet shows what was taken without reading the file back.
    engine::SpriteArt::SetPicture(std::string(Capture::kPictureSprite), std::move(*image));
    return true;
}

} // namespace

std::string Capture::PathFor(const std::string& filePath, Format format) {
    return filePath + (format == Format::PNG ? ".png" : ".jpg");
}

bool Capture::Take(engine::Camera& targetCamera, const engine::PixelRect& rect,
                   const std::string& filePath, bool alpha, Format format, int scale) {
    return takeAt(targetCamera, rect, scale, filePath, alpha, format);
}

int Capture::ScaleFor(int width, int minWidth) {
    if (width <= 0) {
        return 1;
    }
    return std::clamp((minWidth + width - 1) / width, 1, kMaxScale);
}

void Capture::Forget(const std::string& filePath) {
    for (const Format format : {Format::PNG, Format::JPG}) {
        if (const std::string path = PathFor(filePath, format); platform::FileExists(path)) {
            (void)platform::RemoveFile(path);
        }
    }
    engine::SpriteArt::SetPicture(std::string(kPictureSprite), engine::PixelImage{});
}

bool Capture::TakeCard(engine::Camera& targetCamera, const engine::SceneObject& card,
                       engine::Vec2 size, const std::string& filePath, Format format,
                       int minWidth) {
    const engine::ScreenSize screen = targetCamera.World().Screen();
    const std::optional<engine::PixelRect> onScreen = CanvasPixelRect(card, size, screen);
    if (!onScreen || onScreen->width <= 0) {
        Forget(filePath);
        platform::Log("Capture: the card " + card.Name() + " is on no canvas; nothing was taken");
        return false;
    }
    const int scale = ScaleFor(onScreen->width, minWidth);
    const std::optional<engine::PixelRect> rect =
        CanvasPixelRect(card, size, {screen.width * scale, screen.height * scale});
    return takeAt(targetCamera, *rect, scale, filePath, false, format);
}

std::optional<engine::PixelRect> CanvasPixelRect(const engine::SceneObject& element,
                                                 engine::Vec2 size, engine::ScreenSize output) {
    const engine::Canvas* canvas = nullptr;
    for (const engine::SceneObject* at = &element; at != nullptr && canvas == nullptr;
         at = at->Parent()) {
        canvas = at->GetComponent<engine::Canvas>();
    }
    if (canvas == nullptr) {
        return std::nullopt;
    }
    const engine::CanvasSpace space = canvas->SpaceFor(output);
    const engine::Quad quad = engine::ObjectQuad(element, size);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const engine::Vec3& corner : quad.corners) {
        const std::optional<engine::Vec2> pixel = space.ToPixels(corner);
        if (!pixel) {
            return std::nullopt;
        }
        left = std::min(left, pixel->x);
        right = std::max(right, pixel->x);
        top = std::min(top, pixel->y);
        bottom = std::max(bottom, pixel->y);
    }
    // A little slack, so that an edge on a whole pixel keeps that pixel.
    constexpr float slack = 1e-3f;
    engine::PixelRect rect;
    rect.x = static_cast<int>(std::ceil(left - slack));
    rect.y = static_cast<int>(std::ceil(top - slack));
    rect.width = static_cast<int>(std::floor(right + slack)) - rect.x;
    rect.height = static_cast<int>(std::floor(bottom + slack)) - rect.y;
    return rect;
}

engine::PixelRect CenteredCaptureRect(int screenWidth, int screenHeight, float ratio,
                                      float aspect) {
    const float width = static_cast<float>(screenWidth) * ratio;
    const float height = width * aspect;
    engine::PixelRect rect;
    // Sizes round up, but float error could lift a whole result slightly and cost an extra pixel.
    // The small subtraction absorbs that: 540.0001 stays 540, while 540.5 still becomes 541.
    rect.width = static_cast<int>(std::ceil(width - 1e-3f));
    rect.height = static_cast<int>(std::ceil(height - 1e-3f));
    // The offsets use the unrounded size: a 1080 by 1920 screen with ratio 0.5 and aspect 1.5
    // gives 540 by 810 at x 270, y 555.
    rect.x = static_cast<int>(std::lround((static_cast<float>(screenWidth) - width) / 2.0f));
    rect.y = static_cast<int>(std::lround((static_cast<float>(screenHeight) - height) / 2.0f));
    return rect;
}

} // namespace zt
