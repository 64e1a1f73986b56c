#include "autotrace/AutoTraceComponents.h"

#include "autotrace/AutoTraceController.h"
#include "autotrace/TutorialBoardShade.h"
#include "autotrace/TutorialLineArrowController.h"
#include "autotrace/TutorialManager.h"
#include "autotrace/UITapHere.h"
#include "autotrace/UITutorialLineRect.h"
#include "autotrace/UITutorialMessageController.h"
#include "engine/Templates.h"

namespace zt {

void RegisterAutoTraceComponents(engine::TemplateLibrary& templates) {
    templates.RegisterComponentType<AutoTraceController>("AutoTraceController");
    templates.RegisterComponentType<TutorialManager>("TutorialManager");
    templates.RegisterComponentType<TutorialBoardShade>("TutorialBoardShade");
    templates.RegisterComponentType<UITapHere>("UITapHere");
    templates.RegisterComponentType<UITutorialLineRect>("UITutorialLineRect");
    templates.RegisterComponentType<TutorialLineArrowController>("TutorialLineArrowController");
    templates.RegisterComponentType<UITutorialMessageController>("UITutorialMessageController");
}

} // namespace zt
