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
    // A renderer of the output's size, ready for a capture to be drawn into it now. Offscreen it
    // is an image of its own, so a capture leaves the last frame as it was; in a window it is the
    // window's, whose next frame is drawn afresh anyway.
    virtual Renderer& CaptureRenderer() = 0;
    // Writes PNG or JPEG by the file's extension; false (with a log line) on failure.
    [[nodiscard]] virtual bool WriteImage(const PixelImage& image, const std::string& path) = 0;
};

// nullptr removes the device. Not owned.
void SetRenderDevice(RenderDevice* device);
RenderDevice* CurrentRenderDevice();

} // namespace zt::engine
