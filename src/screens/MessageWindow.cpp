#include "screens/MessageWindow.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

namespace zt {

namespace {
void setText(engine::SceneObject& root, std::string_view name, std::string_view key,
             std::string_view owner) {
    engine::SceneObject* label = FindPart(root, name, owner);
    ApplyLanguageFont(label);
    SetLabelText(label, RemoveBackSlashEscapeString(UiText(key)));
}
} // namespace

void MessageWindow::Start() {
    showTexts();
    motion.SetPositions(WindowMotion::RisingPositions(Object().LocalPosition()));
    motion.Begin();
    Object().SetLocalPosition(motion.Position());
    PlayUiSound(UiSound::PopUp);
}

void MessageWindow::Update() {
    const auto event = motion.Step(World().DeltaTime());
    Object().SetLocalPosition(motion.Position());
    switch (event) {
    case WindowMotion::Event::Counted:
        leaving = StartRoutine(waitAndLeave());
        break;
    case WindowMotion::Event::Gone:
        onGone();
        Object().Destroy();
        break;
    case WindowMotion::Event::Settled:
    case WindowMotion::Event::None:
        break;
    }
}

engine::Routine MessageWindow::waitAndLeave() {
    co_await engine::WaitSeconds(kWaitSeconds);
    motion.Leave();
    PlayUiSound(UiSound::PopUp);
}

void UIGameOverMessageController::showTexts() {
    setText(Object(), "GameOver_MessageLabel", "TM_LastMessage", "UIGameOverMessageController");
    setText(Object(), "GameOver_Message", "TM_GetCoins", "UIGameOverMessageController");
}

void UIGameOverMessageController::onGone() {
    if (StartAddingTutorialCoins) {
        StartAddingTutorialCoins();
    }
}

void UINotificationMessageController::showTexts() {
    setText(Object(), "NotificationMessage", "NF_Message_GotCoins",
            "UINotificationMessageController");
}

} // namespace zt
