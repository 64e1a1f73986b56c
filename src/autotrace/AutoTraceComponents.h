#pragma once

// Registers the automatic tracer and the tutorial's guidance under the type names templates use:
// "AutoTraceController", "TutorialManager", "UITapHere", "UITutorialLineRect",
// "TutorialLineArrowController" and "UITutorialMessageController".

namespace zt::engine {
class TemplateLibrary;
}

namespace zt {

void RegisterAutoTraceComponents(engine::TemplateLibrary& templates);

} // namespace zt
