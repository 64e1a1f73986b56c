/*
 * Converts points between world and screen and renders the camera's view into an image on demand.
 * Both conversions go through a Perspective built for the call from the object's matrix and the
 * field of view. Capture() draws through the current render device and cuts out an area, and
 * CaptureToFile() passes that result back to the device for writing.
 */
#include "engine/render/Camera.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/WorldDrawing.h"
#include "platform/Log.h"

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

std::optional<PixelImage> Camera::Capture(const PixelRect& area) {
    RenderDevice* device = CurrentRenderDevice();
    if (!device) {
        platform::Log("camera: no drawing device, nothing captured");
        return std::nullopt;
    }
    Renderer& renderer = device->CaptureRenderer();
    // The drawing has to come first, since ReadPixels() takes its area from this same renderer.
    DrawCamera(World(), *this, renderer);
    PixelImage image = renderer.ReadPixels(area);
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
