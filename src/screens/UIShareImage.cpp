#include "screens/UIShareImage.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "presentation/SceneParts.h"
#include "screens/UIGameOverController.h"
#include "services/UiServices.h"

#include <string>

namespace zt {
namespace {

constexpr std::string_view Who = "UIShareImage";

} // namespace

void UIShareImage::setText(std::string_view part, const std::string& text) {
    for (engine::SceneObject* label :
         {FindPart(Object(), part, Who), FindPart(Object(), std::string(part) + "Shadow", Who)}) {
        SetLabelText(label, text);
        ApplyLanguageFont(label);
    }
}

void UIShareImage::setCaption(std::string_view part, std::string_view key) {
    engine::SceneObject* label = FindPart(Object(), part, Who);
    SetLabelText(label, UiText(key));
    ApplyLanguageFont(label);
}

void UIShareImage::SetUI(zt::PlayTypeMode playTypeMode, std::int32_t score, std::int32_t level,
                         std::int32_t max, std::int32_t maxElemetType) {
    // The stored type is one less than the element type, so the dots are 0 to 3.
    const bool dot = GetElementShape(maxElemetType + 1) == ElementShape::Dot;
    SetActive(FindPart(Object(), "MaxBall", Who), dot);
    SetActive(FindPart(Object(), "MaxCube", Who), !dot);
    // The card speaks the player's language, as the rest of the game does; only the game's name
    // on it stays as it is.
    setText("PlayMode",
            UiText(playTypeMode == zt::PlayTypeMode::Time        ? "Menu_PlayTime"
                   : playTypeMode == zt::PlayTypeMode::MovesHard ? "Menu_PlayHardMoves"
                                                                 : "Menu_PlayEasyMoves"));
    setCaption("ScoreCaption", "Game_Score");
    setCaption("LevelCaption", "GameOver_Level");
    setCaption("MaxCaption", "Share_Largest");
    setText("Score", UiNumber(score));
    setText("Level", UiNumber(level));
    setText("Max", UiNumber(max));
}

} // namespace zt
