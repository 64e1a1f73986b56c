#pragma once

// Names the screens' components for templates and installs the desktop's stand-ins for the
// services that draw screens (LocalServices.h). Call once per world, before any theme template
// is instantiated.

namespace zt::engine {
class TemplateLibrary;
}

namespace zt {

void RegisterScreenComponents(engine::TemplateLibrary& templates);

} // namespace zt
