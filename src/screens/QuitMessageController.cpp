/*
 * The quit dialog labels and binds its two buttons on waking, and takes one answer from a button
 * or the back key. The answer plays the click and starts a routine that acts after a short delay:
 * Yes quits the program, while No tells the menu the dialog is gone and destroys it.
 */
#include "screens/QuitMessageController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "platform/Log.h"
#include "presentation/SceneParts.h"
#include "screens/ScreenServices.h"
#include "screens/UIMenuController.h"

#include <functional>
#include <string>

namespace zt {
namespace {

constexpr const char* Owner = "QuitMessageController";

engine::SceneObject* labelOf(engine::SceneObject* button) {
    if (button == nullptr) {
        return nullptr;
    }
    engine::SceneObject* label = button->FindChild("Label");
    // A button without a "Label" child is taken to carry the text itself.
    return label != nullptr ? label : button;
}

void bind(engine::SceneObject* object, std::function<void()> action) {
    auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        // A missing button is logged and the dialog still works with the other one.
        platform::Log(std::string(Owner) + ": a button of the dialog is missing");
        return;
    }
    button->onClick = std::move(action);
}

} // namespace

void QuitMessageController::Awake() {
    engine::SceneObject* yes = FindPart(Object(), "QuitMessage_Yes", Owner);
    engine::SceneObject* no = FindPart(Object(), "QuitMessage_No", Owner);
    SetScreenLabel(FindPart(Object(), "QuitMessage_Message", Owner), ScreenText("MSG_QuitGame"));
    SetScreenLabel(labelOf(yes), ScreenText("Yes"));
    SetScreenLabel(labelOf(no), ScreenText("No"));
    bind(yes, [this] { TapYes(); });
    bind(no, [this] { TapNo(); });
}

void QuitMessageController::Update() {
    if (World().BackKeyDown()) {
        // The back key counts as No.
        TapNo();
    }
}

void QuitMessageController::TapYes() {
    if (answered) {
        return;
    }
    // The flag is set before the delay begins, so further taps or back keys cannot start a second
    // answer.
    answered = true;
    PlayButtonSound();
    answering = StartRoutine(waitAndAnswer(Answer::Yes));
}

void QuitMessageController::TapNo() {
    if (answered) {
        return;
    }
    answered = true;
    PlayButtonSound();
    answering = StartRoutine(waitAndAnswer(Answer::No));
}

engine::Routine QuitMessageController::waitAndAnswer(Answer answer) {
    co_await engine::WaitSeconds(AnswerDelay);
    if (answer == Answer::Yes) {
        World().Quit();
        co_return;
    }
    if (auto* menu = World().FindComponent<UIMenuController>()) {
        // The menu's flag is cleared before the dialog goes, and a missing menu does not stop the
        // dialog from closing.
        menu->IsShownQuitMessage = false;
    }
    Object().Destroy();
}

} // namespace zt
