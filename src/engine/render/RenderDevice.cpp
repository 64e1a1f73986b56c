/*
 * Holds one program-wide pointer to a borrowed drawing device, null until one is set.
 */
#include "engine/render/RenderDevice.h"

namespace zt::engine {
namespace {
RenderDevice* current = nullptr;
} // namespace

void SetRenderDevice(RenderDevice* device) {
    current = device;
}
RenderDevice* CurrentRenderDevice() {
    return current;
}

} // namespace zt::engine
