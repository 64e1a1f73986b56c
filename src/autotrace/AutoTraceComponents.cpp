#include "autotrace/AutoTraceComponents.h"

#include "autotrace/AutoTraceController.h"
#include "engine/Templates.h"

namespace zt {

void RegisterAutoTraceComponents(engine::TemplateLibrary& templates) {
    templates.RegisterComponentType<AutoTraceController>("AutoTraceController");
}

} // namespace zt
