#include "play/UIRemoveElementController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "platform/Log.h"
#include "play/UICoinsController.h"
#include "presentation/IReceiveGameStatus.h"
#include "services/UiServices.h"

#include <algorithm>
#include <string>

namespace zt {
namespace {

constexpr UiSound SystemSound = static_cast<UiSound>(1);

} // namespace

void UIRemoveElementController::Start() {
    if (engine::SceneObject* object = World().FindWithTag("PanelRemoveElementBackground")) {
        if (auto* image = object->GetComponent<engine::Image>()) {
            background = MakeHandle(*image);
        }
    }
    if (!background) {
        platform::Log("UIRemoveElementController: no background tagged "
                      "PanelRemoveElementBackground");
    }
    // Overwrites whatever alpha the template gave the image, so the picture agrees with the stored
    // value that the fade-in counts up from.
    setBackgroundAlpha(goalHidingAlphaColor);

    if (engine::SceneObject* object = Object().FindChild("Message")) {
        message = object->GetComponent<engine::Label>();
    }
    if (message != nullptr) {
        if (const std::optional<std::string> fontName = UiFont()) {
            if (const std::optional<engine::Font> font = engine::LoadFont("Fonts/" + *fontName)) {
                message->SetFont(*font);
            }
        }
        const char* key =
            PlayType == zt::PlayType::Hard ? "TapBallOrCubeToRemoveIt" : "TapBallToRemoveIt";
        // Until the language's texts are installed the template's own words stay.
        if (const std::string text = UiText(key); !text.empty()) {
            message->SetText(RemoveBackSlashEscapeString(text));
        }
    } else {
        platform::Log("UIRemoveElementController: no message label");
    }

    engine::SceneObject* close = Object().FindChild("CloseButton");
    if (auto* button = close != nullptr ? close->GetComponent<engine::Button>() : nullptr) {
        // The callback holds a bare this, so the button must not call it once this component is
        // gone.
        button->onClick = [this] { TapCloseButton(); };
    } else {
        platform::Log("UIRemoveElementController: no close button");
    }
}

void UIRemoveElementController::Update() {
    const float dt = World().DeltaTime();
    if (!IsClosing()) {
        if (World().BackKeyDown()) {
            closeWithRefund();
            return;
        }
        if (!isFinishedShowingBackgroundColor) {
            float alpha = updateTimeBackgroundColor + 2.0f * dt;
            if (alpha > goalShowingAlphaColor) {
                alpha = goalShowingAlphaColor;
                isFinishedShowingBackgroundColor = true;
            }
            setBackgroundAlpha(alpha);
        }
        return;
    }
    if (!isFinishedHidingBackgroundColor) {
        float alpha = updateTimeBackgroundColor - dt;
        if (alpha < goalHidingAlphaColor) {
            alpha = goalHidingAlphaColor;
            isFinishedHidingBackgroundColor = true;
        }
        setBackgroundAlpha(alpha);
    }
    if (!closeHandled) {
        closeHandled = true;
        CanUnloadRemoveElement = true;
        if (engine::SceneObject* controller = World().FindWithTag("GameController")) {
            controller->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus, GameStatus::Playing);
        } else {
            platform::Log("UIRemoveElementController: no GameController to return to play");
        }
    }
}

void UIRemoveElementController::TapCloseButton() {
    if (IsClosing()) {
        return;
    }
    PlayUiSound(SystemSound);
    isTapped[index(ButtonType::Close)] = true;
    // A close during the fade-in jumps to full alpha, so the fade-out runs its whole length. The
    // early return above keeps a later tap from jumping back to full in the middle of it.
    setBackgroundAlpha(goalShowingAlphaColor);
}

// The back key backs out of the purchase: the remove just paid for is given back first.
void UIRemoveElementController::closeWithRefund() {
    engine::SceneObject* coins = World().FindWithTag("UICoins");
    if (auto* controller = coins != nullptr ? coins->GetComponent<UICoinsController>() : nullptr) {
        controller->RecoveryCoinRemoveButton();
    } else {
        platform::Log("UIRemoveElementController: no coins display; nothing was refunded");
    }
    TapCloseButton();
}

void UIRemoveElementController::setBackgroundAlpha(float alpha) {
    updateTimeBackgroundColor = std::clamp(alpha, 0.0f, 1.0f);
    if (engine::Image* image = background.Get()) {
        image->color.a = updateTimeBackgroundColor;
    }
}

} // namespace zt
