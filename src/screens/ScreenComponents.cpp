#include "screens/ScreenComponents.h"

#include "engine/Templates.h"
#include "screens/MenuScene.h"
#include "screens/MessageWindow.h"
#include "screens/UILevelUpController.h"
#include "screens/UIRewardVideo.h"

namespace zt {

void RegisterScreenComponents(engine::TemplateLibrary& templates) {
    templates.RegisterComponentType<UILevelUpController>("UILevelUpController");
    templates.RegisterComponentType<UIGameOverMessageController>("UIGameOverMessageController");
    templates.RegisterComponentType<UINotificationMessageController>(
        "UINotificationMessageController");
    templates.RegisterComponentType<UIRewardVideo>("UIRewardVideo");
    RegisterMenuComponents(templates);
}

} // namespace zt
