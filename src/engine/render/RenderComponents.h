#pragma once

// Registers the drawing components under the type names templates use: "Camera", "Canvas",
// "Image", "SpriteRenderer", "Label", "Light", "MeshRenderer", "LineRenderer", "TrailRenderer",
// "ParticleSystem", "Button", "Toggle", "Slider".

namespace zt::engine {

class TemplateLibrary;

void RegisterRenderComponents(TemplateLibrary& templates);

} // namespace zt::engine
