#pragma once

// Registers the automatic tracer under the type name templates use: "AutoTraceController".

namespace zt::engine {
class TemplateLibrary;
}

namespace zt {

void RegisterAutoTraceComponents(engine::TemplateLibrary& templates);

} // namespace zt
