#include "screens/ScreenComponents.h"

#include "engine/Templates.h"
#include "screens/UILevelUpController.h"

namespace zt {

void RegisterScreenComponents(engine::TemplateLibrary& templates) {
    templates.RegisterComponentType<UILevelUpController>("UILevelUpController");
}

} // namespace zt
