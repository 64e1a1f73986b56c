#pragma once

// Names the board presentation's components for templates. Call once per world, next to the
// engine's own registrations, before any theme template is instantiated.

namespace zt::engine {
class TemplateLibrary;
}

namespace zt {

void RegisterPresentationComponents(engine::TemplateLibrary& templates);

} // namespace zt
