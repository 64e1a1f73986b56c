#include "play/ItemComponents.h"

#include "engine/Templates.h"
#include "play/ConfirmOk.h"
#include "play/UIPlayConfirm.h"
#include "play/UIRemoveElementController.h"
#include "services/NotificationComponent.h"

namespace zt {

void RegisterItemComponents(engine::TemplateLibrary& templates) {
    templates.RegisterComponentType<ConfirmOk>("ConfirmOk");
    templates.RegisterComponentType<UIPlayConfirm>("UIPlayConfirm");
    templates.RegisterComponentType<UIRemoveElementController>("UIRemoveElementController");
    templates.RegisterComponentType<NotificationComponent>("NotifyAndroid");
}

} // namespace zt
