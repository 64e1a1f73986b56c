#include "screens/ScreenComponents.h"

#include "engine/Templates.h"
#include "screens/LocalServices.h"
#include "screens/MenuScene.h"
#include "screens/MessageWindow.h"
#include "screens/RateMessageController.h"
#include "screens/TallWindowSpread.h"
#include "screens/UIBestBadge.h"
#include "screens/UIBestShot.h"
#include "screens/UILevelUpController.h"
#include "screens/UIRewardVideo.h"
#include "screens/UIShareImage.h"
#include "screens/UISharePanel.h"
#include "screens/WindowBackdrop.h"

namespace zt {

void RegisterScreenComponents(engine::TemplateLibrary& templates) {
    templates.RegisterComponentType<UILevelUpController>("UILevelUpController");
    templates.RegisterComponentType<UIGameOverMessageController>("UIGameOverMessageController");
    templates.RegisterComponentType<UINotificationMessageController>(
        "UINotificationMessageController");
    templates.RegisterComponentType<UIBestBadge>("UIBestBadge");
    templates.RegisterComponentType<TallWindowSpread>("TallWindowSpread");
    templates.RegisterComponentType<RateMessageController>("RateMessageController");
    templates.RegisterComponentType<UIBestShot>("UIBestShot");
    templates.RegisterComponentType<UIShareImage>("UIShareImage");
    templates.RegisterComponentType<UISharePanel>("UISharePanel");
    templates.RegisterComponentType<UIRewardVideo>("UIRewardVideo");
    templates.RegisterComponentType<WindowBackdrop>("WindowBackdrop");
    RegisterMenuComponents(templates);
    InstallLocalServices();
}

} // namespace zt
