#pragma once

// Names the screens' components for templates. Call once per world, before any theme template
// is instantiated.

namespace zt::engine {
class TemplateLibrary;
}

namespace zt {

void RegisterScreenComponents(engine::TemplateLibrary& templates);

} // namespace zt
