#include "screens/UIBestShot.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "platform/Log.h"
#include "presentation/SceneParts.h"
#include "screens/UIGameOverController.h"
#include "services/UiServices.h"

#include <nlohmann/json.hpp>

namespace zt {
namespace {

constexpr std::string_view Who = "UIBestShot";

void setText(engine::SceneObject& root, std::string_view part, const std::string& text) {
    engine::SceneObject* label = FindPart(root, part, Who);
    SetLabelText(label, RemoveBackSlashEscapeString(text));
    ApplyLanguageFont(label);
}

} // namespace

std::string BestShotCaption(std::int32_t comboCount) {
    if (comboCount == 1) {
        return UiText("Combo");
    }
    if (comboCount >= 2) {
        return UiText("Combo") + " " + std::to_string(comboCount);
    }
    return UiText("BestShot_PathPoints");
}

void UIBestShot::Configure(const nlohmann::ordered_json& properties) {
    const auto colors = properties.find("scoreColor");
    // The property is optional, and without it the built-in colours stay.
    if (colors == properties.end()) {
        return;
    }
    // The list is taken only with one entry per board colour; a shorter or longer one is refused
    // as a whole, since its entries could not be matched to the colours.
    if (!colors->is_array() || colors->size() != scoreColor.size()) {
        platform::Log("UIBestShot: scoreColor wants four colours; the defaults stay");
        return;
    }
    for (std::size_t i = 0; i < scoreColor.size(); ++i) {
        // Entries are read one by one, so an unreadable one is logged and the others still apply.
        if (!engine::ParseColor((*colors)[i], scoreColor[i])) {
            platform::Log("UIBestShot: scoreColor " + std::to_string(i) + " is no colour");
        }
    }
}

void UIBestShot::Awake() {
    engine::SceneObject* close = FindPart(Object(), "Close", Who);
    if (auto* button = close != nullptr ? close->GetComponent<engine::Button>() : nullptr) {
        button->onClick = [this] { CloseBestShot(); };
        if (close->FindChild("Label") != nullptr) {
            setText(*close, "Label", UiText("CloseButton"));
        }
    }
    // Sharing is the player's choice, from the card.
    engine::SceneObject* share = Object().FindChild("Share");
    if (auto* button = share != nullptr ? share->GetComponent<engine::Button>() : nullptr) {
        button->onClick = [this] {
            engine::SceneObject* screen = World().FindWithTag("UIGameOver");
            if (auto* gameOver =
                    screen != nullptr ? screen->GetComponent<UIGameOverController>() : nullptr) {
                gameOver->ShareBestShot();
            }
        };
        if (share->FindChild("Label") != nullptr) {
            setText(*share, "Label", UiText("ShareButton"));
        }
    }
}

void UIBestShot::SetUI(zt::PlayTypeMode playTypeMode, std::int32_t points, std::int32_t comboCount,
                       std::int32_t elementType, std::int32_t score) {
    engine::SceneObject& root = Object();
    setText(root, "Title", UiText("BestShot"));
    const bool time = playTypeMode == zt::PlayTypeMode::Time;
    // The way of playing named once; in the moves modes its line takes the middle of the two
    // lines the card has for it, and in time mode the clock sits under it.
    setText(root, "PlayMode",
            UiText(time                                          ? "Menu_PlayTime"
                   : playTypeMode == zt::PlayTypeMode::MovesHard ? "Menu_PlayHardMoves"
                                                                 : "Menu_PlayEasyMoves"));
    setText(root, "PlayType", "");
    engine::SceneObject* mode = FindPart(root, "PlayMode", Who);
    engine::SceneObject* type = FindPart(root, "PlayType", Who);
    if (!time && !wayCentred && mode != nullptr && type != nullptr) {
        engine::Vec3 at = mode->LocalPosition();
        at.y = (at.y + type->LocalPosition().y) / 2.0f;
        mode->SetLocalPosition(at);
        wayCentred = true;
    }
    SetActive(FindPart(root, "Clock", Who), time);
    setText(root, "PathCaption", BestShotCaption(comboCount));
    engine::SceneObject* pathScore = FindPart(root, "PathScore", Who);
    SetLabelText(pathScore, UiNumber(points));
    SetLabelColor(pathScore,
                  scoreColor[static_cast<std::size_t>(ColorInfo::GetColorType(elementType))]);
    setText(root, "TotalScore", LabelledValue(UiText("Game_Score"), UiNumber(score)));
}

void UIBestShot::CloseBestShot() {
    if (closed) {
        return;
    }
    // Set before the call, so a second close, even one that arrives while the game-over screen is
    // handling the first, returns at the top. It is never reset: a card closes once.
    closed = true;
    CloseGameOverCard(*this, &UIGameOverController::CloseUIBestShot);
}

} // namespace zt
