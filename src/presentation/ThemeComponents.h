#pragma once

// Names the theme's components for templates: the theme manager, the backgrounds and the
// effects. RegisterPresentationComponents calls it.

namespace zt::engine {
class TemplateLibrary;
}

namespace zt {

void RegisterThemeComponents(engine::TemplateLibrary& templates);

} // namespace zt
