#pragma once

// Draws each frame of a headless run into an offscreen image with SDL's software renderer, the
// same drawing the window does, so `--screenshot` and the drawing tests see what a player
// would. Attach it to the headless backend (HeadlessBackend::SetDrawer); while it lives it is
// also the run's drawing device, so camera captures work headless.

#include "engine/Backend.h"
#include "engine/render/RenderDevice.h"

#include <memory>
#include <string>

namespace zt::engine::sdl {

class SdlRenderer;

class OffscreenDrawer final : public FrameDrawer, public RenderDevice {
public:
    // nullptr (with a log line) when SDL cannot make the image.
    static std::unique_ptr<OffscreenDrawer> Create(ScreenSize size);
    ~OffscreenDrawer() override;
    OffscreenDrawer(const OffscreenDrawer&) = delete;
    OffscreenDrawer& operator=(const OffscreenDrawer&) = delete;

    // A new size makes a new image; the first frame at any size starts from black.
    void Draw(World& world, ScreenSize screen) override;

    // The picture of the last drawn frame.
    PixelImage LastFrame();
    // Writes the last frame as PNG or JPEG; false with a log line on failure.
    [[nodiscard]] bool SaveLastFrame(const std::string& path);

    Renderer& CaptureRenderer(int scale = 1) override;
    [[nodiscard]] bool WriteImage(const PixelImage& image, const std::string& path) override;
    SdlRenderer& Output() { return *renderer_; }

private:
    explicit OffscreenDrawer(std::unique_ptr<SdlRenderer> renderer);
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlRenderer> capture_; // made at the first capture
};

} // namespace zt::engine::sdl
