#include "engine/sdl/OffscreenDrawer.h"

#include "engine/render/WorldDrawing.h"
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>

namespace zt::engine::sdl {

std::unique_ptr<OffscreenDrawer> OffscreenDrawer::Create(ScreenSize size) {
    auto renderer = SdlRenderer::Offscreen(size.width, size.height);
    if (!renderer) {
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<OffscreenDrawer>(new OffscreenDrawer(std::move(renderer)));
}

OffscreenDrawer::OffscreenDrawer(std::unique_ptr<SdlRenderer> renderer)
    : renderer_(std::move(renderer)) {
    SetRenderDevice(this);
}

OffscreenDrawer::~OffscreenDrawer() {
    // Another device may have been set in the meantime; that one must stay.
    if (CurrentRenderDevice() == this) {
        SetRenderDevice(nullptr);
    }
}

void OffscreenDrawer::Draw(World& world, ScreenSize screen) {
    if (screen.width != renderer_->Width() || screen.height != renderer_->Height()) {
        // If the new image cannot be made, the old one stays and the frame is drawn at its size;
        // the next Draw() tries again.
        if (auto resized = SdlRenderer::Offscreen(screen.width, screen.height)) {
            renderer_ = std::move(resized);
        }
    }
    renderer_->BeginFrame();
    DrawWorld(world, *renderer_);
    renderer_->EndFrame();
}

PixelImage OffscreenDrawer::LastFrame() {
    return renderer_->ReadPixels({0, 0, renderer_->Width(), renderer_->Height()});
}

bool OffscreenDrawer::SaveLastFrame(const std::string& path) {
    return SaveImage(LastFrame(), path);
}

Renderer& OffscreenDrawer::CaptureRenderer(int scale) {
    scale = std::max(scale, 1);
    const int width = renderer_->Width() * scale;
    const int height = renderer_->Height() * scale;
    if (!capture_ || capture_->Width() != width || capture_->Height() != height) {
        capture_ = SdlRenderer::Offscreen(width, height);
    }
    if (!capture_) {
        // No memory for a second image: capture into the frame's own, as a window does.
        renderer_->BeginFrame();
        return *renderer_;
    }
    capture_->BeginFrame();
    return *capture_;
}

bool OffscreenDrawer::WriteImage(const PixelImage& image, const std::string& path) {
    return SaveImage(image, path);
}

} // namespace zt::engine::sdl
