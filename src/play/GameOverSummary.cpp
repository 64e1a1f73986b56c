/*
 * Shows the results of a finished game and leads on to the next scene. Configure reads the part
 * names, Awake uses them to bind the two buttons and translate the fixed labels, and
 * ReceiveResults records the score and fills in the values. Both taps go through leaveFor, whose
 * leaving flag keeps a second load from starting.
 */
#include "play/GameOverSummary.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "persistence/ScoreDataController.h"
#include "platform/Log.h"
#include "presentation/SceneParts.h"
#include "presentation/UiServices.h"

namespace zt {
namespace {

constexpr std::string_view Who = "GameOverSummary";

} // namespace

// An empty answer from UiText, or the key itself, counts as no translation, and the English lines
// step in. A key with neither gives an empty string.
std::string GameOverReasonText(const std::string& key) {
    // The language's text once one is loaded; these English lines until then.
    if (std::string text = UiText(key); !text.empty() && text != key) {
        return text;
    }
    if (key == "GameOver_NoMoreMovesCount") {
        return "No moves left";
    }
    if (key == "GameOver_NoMoreMoves") {
        return "No more paths on the board";
    }
    return {};
}

void GameOverSummary::Configure(const nlohmann::ordered_json& p) {
    engine::ReadString(p, "score", scorePath, Who);
    engine::ReadString(p, "level", levelPath, Who);
    engine::ReadString(p, "best", bestPath, Who);
    engine::ReadString(p, "reason", reasonPath, Who);
    engine::ReadString(p, "retry", retryPath, Who);
    engine::ReadString(p, "menu", menuPath, Who);
}

void GameOverSummary::Awake() {
    // Finds a part by its path and hooks a member function to its button. The paths are read at
    // this moment, so Configure has to come first; a missing button is logged and the other is
    // still bound.
    auto bind = [this](const std::string& path, void (GameOverSummary::*tap)()) {
        engine::SceneObject* part = FindPart(Object(), path, Who);
        auto* button = part != nullptr ? part->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            platform::Log("GameOverSummary: no button " + path);
            return;
        }
        button->onClick = [this, tap] { (this->*tap)(); };
    };
    bind(retryPath, &GameOverSummary::TapRetryButton);
    bind(menuPath, &GameOverSummary::TapMenuButton);

    // The fixed labels in the current language, where the template has them.
    auto localise = [](engine::SceneObject* label, std::string_view key) {
        // A missing label or an empty text changes nothing, so the template's own wording stays.
        if (const std::string text = UiText(key); label != nullptr && !text.empty()) {
            SetLabelText(label, text);
            ApplyLanguageFont(label);
        }
    };
    localise(Object().FindChild("Panel/ScoreLabel"), "GameOver_Score");
    localise(Object().FindChild("Panel/LevelLabel"), "GameOver_Level");
    localise(Object().FindChild("Panel/BestLabel"), "GameOver_Best");
    if (engine::SceneObject* retry = FindPart(Object(), retryPath, Who)) {
        localise(retry->FindChild("Label"), "RetryButton");
    }
    if (engine::SceneObject* menu = FindPart(Object(), menuPath, Who)) {
        localise(menu->FindChild("Label"), "MenuButton");
    }
}

void GameOverSummary::ReceiveResults(const GameOverResults& given) {
    results = given;
    const auto mode = ToInt(results.PlayTypeMode);
    ScoreDataController& scores = ScoreDataController::Instance();
    scores.LoadData();
    // A negative mode is not recorded; bestScore and isNewBest then keep their initial 0 and
    // false.
    if (mode >= 0) {
        isNewBest = scores.SetData(mode, results.Score, results.LevelCount);
        scores.SaveData();
        // Asked for after SetData, so the best score shown already takes this game into account.
        bestScore = scores.GetBestScore(mode);
    }
    engine::SceneObject& root = Object();
    SetLabelText(FindPart(root, scorePath, Who), UiNumber(results.Score));
    SetLabelText(FindPart(root, levelPath, Who), std::to_string(results.LevelCount));
    SetLabelText(FindPart(root, bestPath, Who), UiNumber(bestScore));
    SetLabelText(FindPart(root, reasonPath, Who), GameOverReasonText(results.ReasonKey));
}

void GameOverSummary::TapRetryButton() {
    leaveFor(GameSceneName);
}

// While the game has no menu scene the menu button starts a new game too.
void GameOverSummary::TapMenuButton() {
    if (!leaveFor(MenuSceneName)) {
        leaveFor(GameSceneName);
    }
}

// Returns whether the scene is being left. The flag is set only once a load has started, so after
// a failed attempt TapMenuButton can fall back to the game scene and a button can be tapped again;
// once it is set, later taps start nothing.
bool GameOverSummary::leaveFor(const char* scene) {
    if (leaving) {
        return true;
    }
    if (auto load = World().LoadSceneAsync(scene)) {
        load->AllowActivation();
        leaving = true;
    }
    return leaving;
}

} // namespace zt
