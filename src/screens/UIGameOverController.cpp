#include "screens/UIGameOverController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "persistence/ScoreDataController.h"
#include "platform/Log.h"
#include "presentation/SceneParts.h"
#include "presentation/UiServices.h"
#include "screens/SceneLoading.h"
#include "screens/ScreenServices.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIRewardVideo.h"
#include "services/AnalyticsManager.h"
#include "services/Ranking.h"

#include <algorithm>
#include <cmath>

namespace zt {
namespace {

constexpr std::string_view Who = "UIGameOverController";

// The partners this edition has no service for yet, each said once per run.
void logMissingPartners() {
    static bool logged = false;
    if (logged) {
        return;
    }
    logged = true;
    platform::Log("UIGameOverController: no store page; the review prompt is skipped");
    platform::Log("UIGameOverController: no best-shot view; its button is not offered");
    platform::Log("UIGameOverController: no share service; its button is not offered");
    platform::Log("UIGameOverController: no tutorial manager; the tutorial is not ended here");
}

std::size_t index(UIGameOverController::ButtonType button) {
    return static_cast<std::size_t>(button);
}

} // namespace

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

void UIGameOverController::Configure(const nlohmann::ordered_json& p) {
    engine::ReadString(p, "score", scorePath, Who);
    engine::ReadString(p, "level", levelPath, Who);
    engine::ReadString(p, "best", bestPath, Who);
    engine::ReadString(p, "coins", coinsPath, Who);
    engine::ReadString(p, "reason", reasonPath, Who);
    engine::ReadString(p, "retry", retryPath, Who);
    engine::ReadString(p, "menu", menuPath, Who);
    engine::ReadString(p, "ads", adsPath, Who);
}

void UIGameOverController::Awake() {
    auto bind = [this](const std::string& path, void (UIGameOverController::*tap)()) {
        engine::SceneObject* part = FindPart(Object(), path, Who);
        auto* button = part != nullptr ? part->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            platform::Log("UIGameOverController: no button " + path);
            return;
        }
        button->onClick = [this, tap] { (this->*tap)(); };
    };
    bind(retryPath, &UIGameOverController::TapRetryButton);
    bind(menuPath, &UIGameOverController::TapMenuButton);
    setUpRewardVideo();

    // The fixed labels in the current language, where the template has them.
    auto localise = [](engine::SceneObject* label, std::string_view key) {
        if (const std::string text = UiText(key); label != nullptr && !text.empty()) {
            SetLabelText(label, text);
            ApplyLanguageFont(label);
        }
    };
    localise(Object().FindChild("Panel/Title"), "GameOver_Title");
    localise(Object().FindChild("Panel/ScoreLabel"), "GameOver_Score");
    localise(Object().FindChild("Panel/LevelLabel"), "GameOver_Level");
    localise(Object().FindChild("Panel/BestLabel"), "GameOver_Best");
    localise(Object().FindChild("Panel/CoinsLabel"), "Coins");
    if (engine::SceneObject* retry = FindPart(Object(), retryPath, Who)) {
        localise(retry->FindChild("Label"), "RetryButton");
    }
    if (engine::SceneObject* menu = FindPart(Object(), menuPath, Who)) {
        localise(menu->FindChild("Label"), "MenuButton");
    }
    logMissingPartners();
}

void UIGameOverController::ReceiveResults(const GameOverResults& given) {
    results = given;
    // The level bonus doubles on this screen: 20 coins a level reach the balance.
    results.BonusCoins *= 2;
    savedCoins = results.Coins + results.BonusCoins;
    countUpStart = results.Coins;
    recordResults();
    showResults();
    PlayUiSound(UiSound::PopUp);
    offerRewardVideo();
}

void UIGameOverController::recordResults() {
    const auto mode = ToInt(results.PlayTypeMode);
    if (mode < 0) {
        return;
    }
    ScoreDataController& scores = ScoreDataController::Instance();
    scores.LoadData();
    isBestScoreUpdated = scores.SetData(mode, results.Score, results.LevelCount);
    Ranking::ReportBestScore(scores, mode);
    if (!scores.SaveData()) {
        platform::Log("UIGameOverController: the best scores could not be saved");
    }
    Ranking::ReportEarnedAchievements(ConfigDataController::Instance());
    best = scores.GetBestScore(mode);
    // A game shown again after a restore was counted when it first ended.
    if (!results.IsResume) {
        ConfigDataController::Instance().AddCountPlay(mode);
        AnalyticsManager::GameOverStatus(mode, results.Score, results.LevelCount, savedCoins,
                                         results.Moves, results.Slider);
    }
}

void UIGameOverController::showResults() {
    engine::SceneObject& root = Object();
    SetLabelText(FindPart(root, scorePath, Who), UiNumber(results.Score));
    SetLabelText(FindPart(root, levelPath, Who), std::to_string(results.LevelCount));
    SetLabelText(FindPart(root, bestPath, Who), UiNumber(best));
    // The balance first; the bonus counts up onto it.
    SetLabelText(FindPart(root, coinsPath, Who), UiNumber(results.Coins));
    engine::SceneObject* reason = FindPart(root, reasonPath, Who);
    SetLabelText(reason, GameOverReasonText(results.ReasonKey));
    ApplyLanguageFont(reason);
}

void UIGameOverController::Update() {
    // While the film plays, the back key is the film's.
    if (World().BackKeyDown() && UIRewardVideo::Current(World()) == nullptr) {
        TapMenuButton();
        return;
    }
    const float dt = World().DeltaTime();
    stepCoinsCountUp(dt);
    stepDeferredDailyCoins();
    if (tapTimer > 0.0f) {
        tapTimer -= dt;
        if (tapTimer <= 0.0f) {
            tapTimer = 0.0f;
            // One flag per expiry: the lowest button that is still locked.
            for (bool& tapped : isTapped) {
                if (tapped) {
                    tapped = false;
                    break;
                }
            }
        }
    }
}

void UIGameOverController::stepCoinsCountUp(float deltaTime) {
    if (countUpProgress >= 1.0f) {
        return;
    }
    if (countUpWait > 0.0f) {
        countUpWait -= deltaTime;
        if (countUpWait > 0.0f) {
            return;
        }
        PlayUiSound(UiSound::Coin);
    }
    countUpProgress = std::min(1.0f, countUpProgress + deltaTime / CountUpSeconds);
    const auto shown = static_cast<std::int32_t>(
        std::floor(static_cast<float>(countUpStart) +
                   static_cast<float>(savedCoins - countUpStart) * countUpProgress));
    SetLabelText(FindPart(Object(), coinsPath, Who),
                 UiNumber(countUpProgress >= 1.0f ? savedCoins : shown));
}

void UIGameOverController::TapRetryButton() {
    leaveFor(ButtonType::Retry, GameSceneName);
}

void UIGameOverController::TapMenuButton() {
    leaveFor(ButtonType::Menu, MenuSceneName);
}

void UIGameOverController::leaveFor(ButtonType button, const char* scene) {
    // One way out only: a second load would leave the game in two directions at once.
    if (IsTapped(button) || leaving) {
        return;
    }
    PlayButtonSound();
    isTapped[index(button)] = true;
    tapTimer = LeaveTapSeconds;
    if (Object().Parent() != nullptr) {
        InstantiateScreenTemplate(World(), ConfigDataController::Instance().GetSkinId(),
                                  "/Menu/Loading", Object().Parent());
    } else {
        platform::Log("UICanvas is null");
    }
    saveConfigGameOver();
    leaving = StartRoutine(waitAndLoad(scene));
}

void UIGameOverController::saveConfigGameOver() {
    ConfigDataController::Instance().SetCoin(savedCoins);
    ConfigDataController::Instance().SetTimeLastPlay();
    if (!ConfigDataController::Instance().SaveData()) {
        platform::Log("UIGameOverController: the settings could not be saved");
    }
    GameDataController::Instance().RemoveFile();
    const auto mode = ToInt(results.PlayTypeMode);
    if (mode >= 0) {
        ScoreDataController::Instance().SaveBackUpData(mode, results.Score, results.LevelCount);
    }
}

engine::Routine UIGameOverController::waitAndLoad(const char* scene) {
    co_await engine::NextFrame();
    co_await LoadSceneInBackground(World(), scene, SceneLoadWait);
}

} // namespace zt
