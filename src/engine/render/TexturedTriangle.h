#pragma once

// One textured triangle drawn into an image on the CPU the way a GPU draws it: the pixels whose
// centres lie inside (an edge shared by two triangles drawn once, by the top-left rule), the
// sprite sampled bilinearly and the corners' tints blended across it. Nearest-texel sampling, as
// general software triangles do it, leaves the rim of a turned or partly filled ring jagged.

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRaster.h"

namespace zt::engine {

// Corners: three, in either winding; nothing is drawn outside the clip.
void DrawTexturedTriangle(const RasterTarget& target, const PixelRect& clip,
                          const PixelImage& texture, const MeshVertex* corners, BlendMode blend);

} // namespace zt::engine
