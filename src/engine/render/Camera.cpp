#include "engine/render/Camera.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/WorldDrawing.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace zt::engine {

Perspective Camera::ViewFor(ScreenSize screen) const {
    // Nothing is cached, so a moved camera or a resized screen takes effect at the next call. Code
    // converting many points can hold on to one View().
    return Perspective(Object().WorldMatrix(), fieldOfView, static_cast<float>(screen.width),
                       static_cast<float>(screen.height));
}

Perspective Camera::View() const {
    return ViewFor(World().Screen());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return View().WorldToScreen(world);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return View().ScreenToWorld(screen);
}

std::optional<PixelImage> Camera::Capture(const PixelRect& area, int scale) {
    RenderDevice* device = CurrentRenderDevice();
    if (!device) {
        platform::Log("camera: no drawing device, nothing captured");
        return std::nullopt;
    }
    scale = std::max(scale, 1);
    Renderer& renderer = device->CaptureRenderer(scale);
    DrawCamera(World(), *this, renderer);
    PixelRect read = area;
    if (const int wanted = World().Screen().width * scale; scale > 1 && renderer.Width() < wanted) {
        const double ratio = static_cast<double>(renderer.Width()) / wanted;
        read = {static_cast<int>(std::lround(area.x * ratio)),
                static_cast<int>(std::lround(area.y * ratio)),
                static_cast<int>(std::lround(area.width * ratio)),
                static_cast<int>(std::lround(area.height * ratio))};
    }
    PixelImage image = renderer.ReadPixels(read);
    if (image.Empty()) {
        platform::Log("camera: the capture rectangle lies outside the picture");
        return std::nullopt;
    }
    return image;
}

bool Camera::CaptureToFile(const PixelRect& area, const std::string& path) {
    const std::optional<PixelImage> image = Capture(area);
    if (!image) {
        return false;
    }
    // Capture() returns an image only when a device is set, so the pointer is not null here.
    return CurrentRenderDevice()->WriteImage(*image, path);
}

Camera* Camera::Main(const engine::World& world) {
    if (SceneObject* tagged = world.FindWithTag("MainCamera")) {
        // A tagged object without a Camera does not end the search; it falls through to the
        // untagged lookup below.
        if (auto* camera = tagged->GetComponent<Camera>()) {
            return camera;
        }
    }
    return world.FindComponent<Camera>();
}

void Camera::Configure(const nlohmann::ordered_json& properties) {
    ReadFloat(properties, "fieldOfView", fieldOfView, "Camera");
    ReadColor(properties, "backgroundColor", backgroundColor, "Camera");
    ReadBool(properties, "clearBackground", clearBackground, "Camera");
    ReadInt(properties, "depth", depth, "Camera");
    ReadBool(properties, "blur", blur_, "Camera");
    ReadBool(properties, "glow", glow_, "Camera");
}

} // namespace zt::engine
