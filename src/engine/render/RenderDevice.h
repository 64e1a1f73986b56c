#pragma once

// The drawing device of the run, for the few things game code asks of it outside the frame
// drawing: a camera capture (render now, read the pixels back, write an image file). The SDL
// backend installs one for the window or the offscreen image; a run without one (pure logic
// tests) still runs, and captures fail with a log line.

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"

#include <string>

namespace zt::engine {

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // A renderer scale times the output's size, ready for a capture to be drawn into it now.
    // Offscreen it is an image of its own, so a capture leaves the last frame as it was; a device
    // with no room for a larger image (and a window at scale 1) gives the output's own, whose
    // next frame is drawn afresh anyway. The caller reads the size it got.
    virtual Renderer& CaptureRenderer(int scale = 1) = 0;
    // Writes PNG or JPEG by the file's extension; false (with a log line) on failure.
    [[nodiscard]] virtual bool WriteImage(const PixelImage& image, const std::string& path) = 0;
};

// nullptr removes the device. Not owned.
void SetRenderDevice(RenderDevice* device);
RenderDevice* CurrentRenderDevice();

} // namespace zt::engine
