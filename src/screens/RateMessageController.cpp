#include "screens/RateMessageController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "presentation/SceneParts.h"
#include "screens/ScreenServices.h"
#include "services/ReviewManager.h"
#include "services/UiServices.h"

namespace zt {
namespace {

constexpr std::string_view Who = "RateMessageController";

void setText(engine::SceneObject* label, std::string_view key) {
    SetLabelText(label, RemoveBackSlashEscapeString(UiText(key)));
    ApplyLanguageFont(label);
}

} // namespace

void RateMessageController::Awake() {
    engine::SceneObject& root = Object();
    setText(FindPart(root, "Title", Who), "Rate_Title");
    setText(FindPart(root, "Message", Who), "Rate_Message");
    // The part's name is also the text key of its label, so "Yes" names both the child object and
    // its text. A part that is missing or has no Button is left unbound and without text.
    auto bind = [&](std::string_view name, void (RateMessageController::*tap)()) {
        engine::SceneObject* part = FindPart(root, name, Who);
        auto* button = part != nullptr ? part->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            return;
        }
        button->onClick = [this, tap] { (this->*tap)(); };
        setText(part->FindChild("Label"), name);
    };
    bind("Yes", &RateMessageController::TapYes);
    bind("No", &RateMessageController::TapNo);
}

void RateMessageController::TapYes() {
    answer(Answer::Yes);
}

void RateMessageController::TapNo() {
    answer(Answer::No);
}

void RateMessageController::answer(Answer given) {
    PlayButtonSound();
    if (given == Answer::Yes) {
        if (ReviewManager* review = ReviewManager::Instance(World())) {
            review->RequestReviewDeepLink();
        }
    }
    // Only the first tap starts the close; a later one still clicks and can ask for the review,
    // but neither restarts the wait nor adds a second Destroy.
    if (!closing) {
        closing = StartRoutine(waitAndClose());
    }
}

engine::Routine RateMessageController::waitAndClose() {
    co_await engine::WaitSeconds(CloseWait);
    Object().Destroy();
}

} // namespace zt
