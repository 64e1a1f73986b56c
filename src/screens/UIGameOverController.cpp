#include "screens/UIGameOverController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "persistence/ScoreDataController.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SystemTime.h"
#include "play/GameOverLedger.h"
#include "play/PlayerData.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"
#include "screens/GameOverCardLayout.h"
#include "screens/GameOverDaily.h"
#include "screens/MessageWindow.h"
#include "screens/SceneLoading.h"
#include "screens/ScreenServices.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIBestBadge.h"
#include "screens/UIBestShot.h"
#include "screens/UIRewardVideo.h"
#include "screens/UIShareImage.h"
#include "screens/UISharePanel.h"
#include "services/AnalyticsManager.h"
#include "services/Capture.h"
#include "services/Ranking.h"
#include "services/ReviewManager.h"
#include "services/SceneParameter.h"
#include "services/ShareController.h"
#include "services/ThemeId.h"
#include "services/UiServices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zt {
namespace {

constexpr std::string_view Who = "UIGameOverController";

// Turns a button into its slot in isTapped. The enum runs from None at 0 to Review at 7 and the
// array holds 8 flags, so a new enumerator needs a larger array.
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
    if (key == "GameOver_TimeUp") {
        return "Time's up";
    }
    return {};
}

// One number serves as both the fade's length in seconds and the share of the template's alpha it
// ends at. With a template alpha of 0.5, Candy ends at 0.5 after one second, and another theme at
// 0.4 after 0.8 seconds.
float UIGameOverController::GoalAlphaColor(std::int32_t themeId) {
    return themeId == static_cast<std::int32_t>(ThemesType::Candy) ? 1.0f : 0.8f;
}

// Has to run before Awake, which already looks up the buttons and labels by these names.
void UIGameOverController::Configure(const nlohmann::ordered_json& p) {
    engine::ReadString(p, "score", scorePath, Who);
    engine::ReadString(p, "level", levelPath, Who);
    engine::ReadString(p, "best", bestPath, Who);
    engine::ReadString(p, "coins", coinsPath, Who);
    engine::ReadString(p, "reason", reasonPath, Who);
    engine::ReadString(p, "retry", retryPath, Who);
    engine::ReadString(p, "menu", menuPath, Who);
    engine::ReadString(p, "ads", adsPath, Who);
    engine::ReadString(p, "bestShot", bestShotPath, Who);
    engine::ReadString(p, "share", sharePath, Who);
    engine::ReadString(p, "review", reviewPath, Who);
    engine::ReadFloat(p, "retryRaise", retryRaise, Who);
}

// At creation, before the results arrive.
void UIGameOverController::Awake() {
    themeId = ConfigDataController::Instance().GetSkinId();
    liftPlayInterface();
    bindButtons();
    localiseLabels();
    background = World().FindWithTag("PanelGameOverBackground");
    framePanel = World().FindWithTag("PanelGameOverFame");
    badge = Object().GetComponentInChildren<UIBestBadge>(true);
    // Hidden until the background stands; shown only for a new best.
    if (badge != nullptr) {
        badge->Object().SetActive(false);
    }
}

// The lift is added to the present position, so the parts keep their places relative to each
// other. It isn't idempotent: a second call would raise them by another 1000.
void UIGameOverController::liftPlayInterface() {
    for (engine::SceneObject* part : World().FindAllWithTag("UIPlay")) {
        part->SetLocalPosition(part->LocalPosition() + engine::Vec3{0.0f, PlayInterfaceLift, 0.0f});
    }
}

// Connects each button to its member function. A missing object and an object without a Button are
// treated alike: a log line, and the other buttons still get bound. The stored callback holds a
// bare this, so it must not be called once the screen is gone.
void UIGameOverController::bindButtons() {
    auto bind = [this](const std::string& path, void (UIGameOverController::*tap)()) {
        engine::SceneObject* part = findOptionalPart(path);
        auto* button = part != nullptr ? part->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            platform::Log("UIGameOverController: no button " + path);
            return;
        }
        button->onClick = [this, tap] { (this->*tap)(); };
    };
    bind(retryPath, &UIGameOverController::TapRetryButton);
    bind(menuPath, &UIGameOverController::TapMenuButton);
    bind(bestShotPath, &UIGameOverController::TapBestShotButton);
    bind(sharePath, &UIGameOverController::TapShareButton);
    bind(reviewPath, &UIGameOverController::TapReviewButton);
    setUpRewardVideo();
}

void UIGameOverController::localiseLabels() {
    // The fixed labels in the current language, where the template has them.
    auto localise = [](engine::SceneObject* label, std::string_view key) {
        // With no text for the key, the label keeps what the template wrote in it, and its font
        // stays as it was.
        if (const std::string text = UiText(key); label != nullptr && !text.empty()) {
            SetLabelText(label, text);
            ApplyLanguageFont(label);
        }
    };
    engine::SceneObject& root = Object();
    localise(root.FindChild("Panel/Title"), "GameOver_Title");
    localise(root.FindChild("Panel/ScoreLabel"), "GameOver_Score");
    localise(root.FindChild("Panel/LevelLabel"), "GameOver_Level");
    localise(root.FindChild("Panel/BestLabel"), "GameOver_Best");
    localise(root.FindChild("Panel/CoinsLabel"), "Coins");
    localise(findOptionalPart("GameOver_ShareButtonLabel"), "ShareButton");
    localise(findOptionalPart("GameOver_BestShotButtonLabel"), "BestShot");
    localise(findOptionalPart("GameOver_ReviewButtonLabel"), "Review");
    if (engine::SceneObject* retry = FindPart(root, retryPath, Who)) {
        localise(retry->FindChild("Label"), "RetryButton");
    }
    if (engine::SceneObject* menu = FindPart(root, menuPath, Who)) {
        localise(menu->FindChild("Label"), "MenuButton");
    }
}

void UIGameOverController::ReceiveResults(const GameOverResults& given) {
    results = given;
    recordResults();
    showResults();
    setBlur(true);
    // The card takes its size from the offer before the slide takes its places.
    offerRewardVideo();
    prepareSequence();
    // The level bonus doubles on this screen: 20 coins a level reach the balance.
    results.BonusCoins *= 2;
    currentValue = static_cast<float>(results.Coins);
    tmpGoalBonusCoins = results.Coins + results.BonusCoins;
    savedCoins = tmpGoalBonusCoins;
    tmpGoalTutorialScore = savedCoins + TutorialBonusCoins;
    // A game shown again after a restart ended its tutorial and paid its bonus the first time.
    if (!results.IsResume) {
        endTutorialIfDue();
    }
    if (SceneParameter::Instance().AutoPlay() == ToInt(AutoPlay::Auto)) {
        autoRetryRoutine = StartRoutine(waitAndRetry());
    }
    PlayUiSound(UiSound::PopUp);
    startReviewPrompt();
    // A game shown again after a restart was counted when it first ended.
    if (ToInt(results.PlayTypeMode) >= 0 && !results.IsResume) {
        ConfigDataController::Instance().AddCountPlay(ToInt(results.PlayTypeMode));
        sendGameOverEvent();
    }
    if (!results.IsResume) {
        storeGameOverCoins();
        daily = SettleDailyTry(results, platform::SystemTime::Now());
        showDaily();
    }
    engine::SceneObject& shareObject = World().CreateObject("ShareObj");
    shareController = &shareObject.AddComponent<ShareController>();
}

// The level bonus, the tutorial's bonus, the tutorial's end and the play count go to disk the
// moment they are granted, in one write with the mark that they were: a game over quit or killed
// on this screen neither loses them nor pays them again when it is shown after the restart.
void UIGameOverController::storeGameOverCoins() {
    ConfigDataController& config = ConfigDataController::Instance();
    config.SetCoin(savedCoins);
    config.SetTimeLastPlay();
    MarkGameOverSettled(config, results.GameOverNumber);
    if (!config.SaveData()) {
        platform::Log("UIGameOverController: the coins of the game over could not be stored");
    }
}

void UIGameOverController::recordResults() {
    const auto mode = ToInt(results.PlayTypeMode);
    if (mode < 0) {
        return;
    }
    ScoreDataController& scores = ScoreDataController::Instance();
    (void)scores.LoadData();
    isBestScoreUpdated = scores.SetData(mode, results.Score, results.LevelCount);
    reportToGamesService();
    if (!scores.SaveData()) {
        platform::Log("UIGameOverController: the best scores could not be saved");
    }
    best = scores.GetBestScore(mode);
}

void UIGameOverController::reportToGamesService() {
    Ranking::ReportBestScore(ScoreDataController::Instance(), ToInt(results.PlayTypeMode));
    Ranking::ReportEarnedAchievements(ConfigDataController::Instance());
}

// The coins sent are the balance plus the doubled level bonus. The tutorial bonus is left out,
// even in a game where savedCoins already includes it.
void UIGameOverController::sendGameOverEvent() {
    AnalyticsManager::GameOverStatus(ToInt(results.PlayTypeMode), results.Score, results.LevelCount,
                                     tmpGoalBonusCoins, results.Moves, results.Slider);
}

void UIGameOverController::showResults() {
    engine::SceneObject& root = Object();
    SetLabelText(FindPart(root, scorePath, Who), UiNumber(results.Score));
    SetLabelText(FindPart(root, levelPath, Who), std::to_string(results.LevelCount));
    SetLabelText(FindPart(root, bestPath, Who), UiNumber(best));
    // The balance first; the bonus counts up onto it.
    showCoins(results.Coins);
    engine::SceneObject* reason = FindPart(root, reasonPath, Who);
    SetLabelText(reason, GameOverReasonText(results.ReasonKey));
    ApplyLanguageFont(reason);
}

void UIGameOverController::showCoins(std::int32_t coins) {
    shownCoins = coins;
    SetLabelText(FindPart(Object(), coinsPath, Who), UiNumber(coins));
}

void UIGameOverController::prepareSequence() {
    goalAlphaColor = GoalAlphaColor(themeId);
    if (background != nullptr) {
        engine::Color color = ImageColor(background);
        backgroundAlpha = color.a;
        color.a = 0.0f;
        SetImageColor(background, color);
    } else {
        platform::Log("UIGameOverController: no object tagged PanelGameOverBackground");
    }
    if (framePanel == nullptr) {
        platform::Log("UIGameOverController: no object tagged PanelGameOverFame");
    }
    SetActive(findOptionalPart("GameOver_PreviewButton"), false);
    SetActive(findOptionalPart(reviewPath), false);
    // The best shot needs a best path: a game can end before any path was resolved. Share then
    // has the row to itself.
    const bool hasBestPath =
        results.Player != nullptr && !results.Player->Matrix().SnapShotTracedElementList.empty();
    engine::SceneObject* bestShotButton = findOptionalPart(bestShotPath);
    SetActive(bestShotButton, hasBestPath);
    engine::SceneObject* shareButton = findOptionalPart(sharePath);
    if (!hasBestPath && shareButton != nullptr && bestShotButton != nullptr &&
        shareButton->LocalPosition().y == bestShotButton->LocalPosition().y) {
        shareButton->SetLocalPosition({0.0f, shareButton->LocalPosition().y, 0.0f});
        if (framePanel != nullptr) {
            WidenToColumn(*framePanel, shareButton);
        }
    }
    // The panel's children take their final places first: the slide starts from those.
    slide.Prepare(framePanel, GameOverRise);
    sequenceStarted = true;
}

// Searches depth first, starting with the screen's own object, and returns the first match. A
// parent is tested before its children, and an earlier child's whole subtree before the next
// child, so with duplicate names the order in the template decides.
engine::SceneObject* UIGameOverController::findOptionalPart(std::string_view name) const {
    auto find = [name](auto& self, engine::SceneObject& object) -> engine::SceneObject* {
        if (object.Name() == name || object.Tag() == name) {
            return &object;
        }
        for (engine::SceneObject* child : object.Children()) {
            if (engine::SceneObject* found = self(self, *child)) {
                return found;
            }
        }
        return nullptr;
    };
    return find(find, Object());
}

void UIGameOverController::setBlur(bool on) {
    if (engine::Camera* camera = engine::Camera::Main(World())) {
        camera->SetBlur(on);
    }
}

// The back key closes the topmost thing first: the share sheet, then the best-shot card, and only
// with neither open does it leave for the menu. The tap lock runs down even before the results
// arrive; everything below the sequenceStarted test waits for them.
void UIGameOverController::Update() {
    // While the film plays, the back key is the film's.
    if (World().BackKeyDown() && !UIRewardVideo::HoldsBackKey(World())) {
        if (UISharePanel* sheet = World().FindComponent<UISharePanel>()) {
            sheet->Close();
        } else if (shownBestShot) {
            CloseUIBestShot();
        } else {
            TapMenuButton();
            // Leaving ends the frame here, so the animations take no step in it.
            return;
        }
    }
    const float dt = World().DeltaTime();
    stepTapLock(dt);
    if (!sequenceStarted) {
        return;
    }
    stepBackground(dt);
    // openTime is the slide's own clock. It starts with the first frame after the results,
    // alongside the fade, and keeps running while a card is open.
    openTime += dt;
    slide.StepUp(openTime);
    stepCoinsCountUp(dt);
    stepTutorialCountUp(dt);
    stepDeferredDailyCoins();
}

// Needs savedCoins to hold the balance and level bonus already. The tutorial bonus joins the total
// at once, so leaving before the message or the count-up doesn't lose it; the waiting only
// concerns what the label shows.
void UIGameOverController::endTutorialIfDue() {
    tutorial = DecideTutorialAtGameOver(results.PlayTypeMode, results.TutorialState);
    if (tutorial.isEndTutorial) {
        endTutorial();
    }
    if (tutorial.isTutorialBonus) {
        savedCoins += TutorialBonusCoins;
        tutorialMessageRoutine = StartRoutine(waitAndShowTutorialMessage(TutorialMessageDelay));
    }
}

// Runs when the results arrive and again from saveConfigGameOver, so calling it repeatedly has to
// stay harmless.
void UIGameOverController::endTutorial() {
    results.TutorialState = ToInt(TutorialStatus::End);
    StoreTutorialEnded(results.PlayTypeMode, results.CompletedTutorialState);
}

engine::Routine UIGameOverController::waitAndShowTutorialMessage(float delay) {
    co_await engine::WaitSeconds(delay);
    engine::SceneObject* window =
        InstantiateScreenTemplate(World(), ConfigDataController::Instance().GetSkinId(),
                                  "/UI/GameOverMessage", Object().Parent());
    auto* message =
        window != nullptr ? window->GetComponent<UIGameOverMessageController>() : nullptr;
    if (message == nullptr) {
        // Without the window the bonus still counts up.
        platform::Log("UIGameOverController: no game-over message window");
        startAddingTutorialCoins = true;
        co_return;
    }
    // The window calls back at a time of its own choosing, so it holds a handle and not this. If
    // the screen has gone by then, Get returns null and the call does nothing.
    message->StartAddingTutorialCoins = [handle = MakeHandle(*this)] {
        if (UIGameOverController* screen = handle.Get()) {
            screen->StartAddingTutorialCoins();
        }
    };
}

void UIGameOverController::StartAddingTutorialCoins() {
    startAddingTutorialCoins = true;
}

// The tutorial bonus counts up a second time, from what the label shows to the total with the
// bonus, once the closing message has gone.
void UIGameOverController::stepTutorialCountUp(float deltaTime) {
    if (!startAddingTutorialCoins || stopAddingTutorialCoins) {
        return;
    }
    if (updateTimeTutorialScore == 0.0f) {
        PlayUiSound(UiSound::Coin);
        // This count-up ends on the stored total, grants before it included, and runs on from
        // what the label shows.
        startAddingBonusCoins = false;
        updateTimeBonusScore = 0.0f;
        currentValue = static_cast<float>(shownCoins);
    }
    updateTimeTutorialScore = std::min(1.0f, updateTimeTutorialScore + 2.0f * deltaTime);
    const auto shown = static_cast<std::int32_t>(
        std::floor(currentValue + (static_cast<float>(tmpGoalTutorialScore) - currentValue) *
                                      updateTimeTutorialScore));
    showCoins(updateTimeTutorialScore >= 1.0f ? tmpGoalTutorialScore : shown);
    if (updateTimeTutorialScore >= 1.0f) {
        stopAddingTutorialCoins = true;
        updateTimeTutorialScore = 0.0f;
    }
}

// All buttons share one timer. A card or review tap sets it to a second, a way out to
// LeaveTapSeconds, which is far longer than the screen lasts. At zero or below the step does
// nothing.
void UIGameOverController::stepTapLock(float deltaTime) {
    if (tapTimer <= 0.0f) {
        return;
    }
    tapTimer -= deltaTime;
    if (tapTimer > 0.0f) {
        return;
    }
    tapTimer = 0.0f;
    // One flag per expiry: the lowest button that is still locked.
    for (bool& tapped : isTapped) {
        if (tapped) {
            tapped = false;
            break;
        }
    }
}

void UIGameOverController::stepBackground(float deltaTime) {
    if (isFinishedBackgroundColor) {
        return;
    }
    // The fade ends only once the time is past the goal. In Candy with frames of 0.25 seconds, the
    // fourth frame lands on 1.0, which already gives full alpha, and the fifth finishes the step.
    // The min keeps that overshoot out of the alpha. Without a background object the time still
    // runs, since the badge and coins wait for it.
    if (updateTimeBackgroundColor <= goalAlphaColor) {
        updateTimeBackgroundColor += deltaTime;
        if (background != nullptr) {
            engine::Color color = ImageColor(background);
            color.a = backgroundAlpha * std::min(updateTimeBackgroundColor, goalAlphaColor);
            SetImageColor(background, color);
        }
    }
    if (updateTimeBackgroundColor > goalAlphaColor) {
        onBackgroundFinished();
    }
}

void UIGameOverController::onBackgroundFinished() {
    isFinishedBackgroundColor = true;
    countUpRoutine = StartRoutine(waitAndStartCountUp());
    if (showBadgeIfEarned()) {
        PlayUiSound(UiSound::TraceLineCombo);
    }
}

engine::Routine UIGameOverController::waitAndStartCountUp() {
    co_await engine::WaitSeconds(CountUpWait);
    startAddingBonusCoins = true;
    PlayUiSound(UiSound::Coin);
}

void UIGameOverController::stepCoinsCountUp(float deltaTime) {
    if (!startAddingBonusCoins) {
        return;
    }
    updateTimeBonusScore += deltaTime / CountUpSeconds;
    const float t = std::clamp(updateTimeBonusScore, 0.0f, 1.0f);
    const auto shown = static_cast<std::int32_t>(
        std::floor(currentValue + (static_cast<float>(tmpGoalBonusCoins) - currentValue) * t));
    showCoins(t >= 1.0f ? tmpGoalBonusCoins : shown);
    if (t >= 1.0f) {
        startAddingBonusCoins = false;
        updateTimeBonusScore = 0.0f;
    }
}

// Goes through the same tap as the player, so the save and the single-exit guard apply; if the
// player has already left, it does nothing.
engine::Routine UIGameOverController::waitAndRetry() {
    co_await engine::WaitSeconds(AutoRetryWait);
    TapRetryButton();
}

void UIGameOverController::showPanel(bool shown) {
    SetActive(framePanel, shown);
    SetActive(background, shown);
}

// The badge pops each time it shows, so one shown again after a card pops once more. It stays
// hidden under either card: it belongs to the panel, which gives way to them.
bool UIGameOverController::showBadgeIfEarned() {
    if (!isBestScoreUpdated || !isFinishedBackgroundColor || badge == nullptr || shownBestShot ||
        shownShareImage || leaving) {
        return false;
    }
    badge->Object().SetActive(true);
    badge->StartPopUp();
    return true;
}

void UIGameOverController::TapBestShotButton() {
    if (IsTapped(ButtonType::BestShot) || IsTapped(ButtonType::Share) || shownBestShot || leaving) {
        return;
    }
    PlayButtonSound();
    isTapped[index(ButtonType::BestShot)] = true;
    tapTimer = 1.0f;
    std::int32_t comboCount = 0;
    std::int32_t points = 0;
    std::int32_t elementType = 0;
    if (results.Player == nullptr ||
        !results.Player->ChangeSnapshotScreen(comboCount, points, elementType)) {
        return;
    }
    SetActive(badge != nullptr ? &badge->Object() : nullptr, false);
    setBlur(false);
    showPanel(false);
    shownBestShot = true;
    wasShowBestShot = true;
    engine::SceneObject* view = openCard("/UI/UIBestShot", BestShotPosition);
    if (view != nullptr) {
        bestShotView = MakeHandle(*view);
        if (auto* card = view->GetComponent<UIBestShot>()) {
            card->SetUI(results.PlayTypeMode, points, comboCount, elementType, results.Score);
        }
    }
}

// The best shot as it is on the screen, the board with its card, without the card's buttons.
void UIGameOverController::ShareBestShot() {
    engine::SceneObject* view = bestShotView.Get();
    if (!shownBestShot || view == nullptr || leaving) {
        return;
    }
    PlayButtonSound();
    engine::Camera* camera = engine::Camera::Main(World());
    if (camera == nullptr) {
        platform::Log("UIGameOverController: no camera to photograph the best shot with");
        return;
    }
    std::vector<engine::SceneObject*> buttons;
    for (const char* name : {"Close", "Share"}) {
        if (engine::SceneObject* button = view->FindChild(name); button && button->ActiveSelf()) {
            buttons.push_back(button);
            button->SetActive(false);
        }
    }
    const int width = World().ScreenWidth();
    const int height = World().ScreenHeight();
    const float ratio = PositionInfo::GetCaptureRatio();
    const int scale = Capture::ScaleFor(CenteredCaptureRect(width, height, ratio, 1.0f).width);
    const bool taken = Capture::Take(
        *camera, CenteredCaptureRect(width * scale, height * scale, ratio, BestShotAspect),
        imageFile(), false, Capture::Format::JPG, scale);
    for (engine::SceneObject* button : buttons) {
        button->SetActive(true);
    }
    if (taken) {
        share();
    }
}

std::string UIGameOverController::imageFile() {
    return platform::DataFolder() + "/" + ShareController::ImageFileName;
}

void UIGameOverController::TapShareButton() {
    if (IsTapped(ButtonType::Share) || IsTapped(ButtonType::BestShot) || shownShareImage ||
        shownBestShot || leaving) {
        return;
    }
    PlayButtonSound();
    isTapped[index(ButtonType::Share)] = true;
    tapTimer = 1.0f;
    SetActive(badge != nullptr ? &badge->Object() : nullptr, false);
    setBlur(false);
    showPanel(false);
    shownShareImage = true;
    wasShowShareImage = true;
    engine::SceneObject* view = openCard("/UI/UIShareImage", {});
    if (view != nullptr) {
        shareImageView = MakeHandle(*view);
        if (auto* card = view->GetComponent<UIShareImage>()) {
            card->SetUI(results.PlayTypeMode, results.Score, results.LevelCount,
                        results.MaxElementNumber, results.MaxElemetType);
        }
    }
    photographRoutine = StartRoutine(waitAndPhotographShareImage());
}

// May be asked for twice, by the card itself and by the photograph routine. The flag lets only the
// first request through, so the click sound and the panel's return happen once. The handle covers
// a card that has already been destroyed.
void UIGameOverController::CloseUIShareImage() {
    if (!shownShareImage) {
        return;
    }
    PlayButtonSound();
    setBlur(true);
    showPanel(true);
    shownShareImage = false;
    wasShowShareImage = false;
    showBadgeIfEarned();
    if (engine::SceneObject* view = shareImageView.Get()) {
        view->Destroy();
    }
    shareImageView.Reset();
}

// The cards go on the play interface's canvas, which the main camera draws and photographs.
engine::SceneObject* UIGameOverController::openCard(std::string_view part, engine::Vec3 position) {
    engine::SceneObject* canvas = World().FindWithTag("UICanvasPlayUI");
    if (canvas == nullptr) {
        platform::Log("UIGameOverController: no object tagged UICanvasPlayUI for a card");
        return nullptr;
    }
    engine::SceneObject* view = InstantiateScreenTemplate(World(), themeId, part, canvas);
    if (view != nullptr) {
        view->SetLocalPosition(position);
    }
    return view;
}

void UIGameOverController::share() {
    if (shareController != nullptr) {
        shareController->Share(ToInt(results.PlayTypeMode), results.Score, best, results.LevelCount,
                               themeId,
                               daily ? std::optional<std::int64_t>(daily->day) : std::nullopt);
    }
}

// The line above the card: a daily challenge's day, and whether this try was its ranked one.
void UIGameOverController::showDaily() {
    engine::SceneObject* line = Object().FindChild("Panel/Daily");
    if (line == nullptr) {
        return;
    }
    line->SetActive(daily.has_value());
    if (daily) {
        SetLabelText(line, DailyTryText(*daily));
        ApplyLanguageFont(line);
    }
}

// The results card alone, edge to edge, large enough for any share target; the share goes
// out only with a picture taken now.
engine::Routine UIGameOverController::waitAndPhotographShareImage() {
    co_await engine::WaitSeconds(PhotographWait);
    bool taken = false;
    engine::SceneObject* view = shareImageView.Get();
    engine::SceneObject* card = view != nullptr ? view->FindChild("Card") : nullptr;
    auto* image = card != nullptr ? card->GetComponent<engine::Image>() : nullptr;
    engine::Camera* camera = engine::Camera::Main(World());
    if (camera == nullptr || image == nullptr) {
        Capture::Forget(imageFile());
        platform::Log("UIGameOverController: no camera or no card to photograph; nothing shared");
    } else {
        taken = Capture::TakeCard(*camera, *card, image->size, imageFile(), Capture::Format::JPG);
    }
    CloseUIShareImage();
    if (taken) {
        share();
    }
}

// Undoes TapBestShotButton step by step. RecoverySnapshotScreen is the counterpart of
// ChangeSnapshotScreen and must run, or the board would be left at the earlier moment. The shown
// flag makes a second call do nothing.
void UIGameOverController::CloseUIBestShot() {
    if (!shownBestShot) {
        return;
    }
    PlayButtonSound();
    setBlur(true);
    showPanel(true);
    shownBestShot = false;
    wasShowBestShot = false;
    if (results.Player != nullptr) {
        results.Player->RecoverySnapshotScreen();
    }
    showBadgeIfEarned();
    if (engine::SceneObject* view = bestShotView.Get()) {
        view->Destroy();
    }
    bestShotView.Reset();
}

// Once, after a new best beyond level 4: the rate dialog two seconds after the screen opened,
// with the review button beside it. The review count goes up, so it is never asked again.
bool UIGameOverController::startReviewPrompt() {
    const auto mode = ToInt(results.PlayTypeMode);
    if (!isBestScoreUpdated || mode < 0 ||
        !ConfigDataController::Instance().CanShowReview(mode, results.LevelCount)) {
        return false;
    }
    reviewRoutine = StartRoutine(waitAndShowReview());
    if (!ReviewManager::CanReviewInApp) {
        raiseRetryButton();
    }
    return true;
}

// The flag limits the raise to one, because MoveGoal shifts the goal by an offset and two calls
// would add up. With retryRaise at 0 the offset is zero.
void UIGameOverController::raiseRetryButton() {
    if (isChangeRetryPosition) {
        return;
    }
    isChangeRetryPosition = true;
    // The slide puts the button at its place; the raise moves that place.
    if (engine::SceneObject* retry = findOptionalPart(retryPath)) {
        slide.MoveGoal(retry, {0.0f, retryRaise, 0.0f});
    }
}

engine::Routine UIGameOverController::waitAndShowReview() {
    co_await engine::WaitSeconds(ReviewPromptWait);
    // The count goes up when the prompt is due and not when it is scheduled, so a screen left
    // before then hasn't used it up. In-app review ends just below; the dialog and the review
    // button belong to the other path.
    ConfigDataController::Instance().SetReviewCount();
    if (ReviewManager::CanReviewInApp) {
        if (ReviewManager* review = ReviewManager::Instance(World())) {
            review->RequestReview();
        }
        co_return;
    }
    if (Object().Parent() != nullptr) {
        if (InstantiateScreenTemplate(World(), themeId, "/UI/RateMessage", Object().Parent()) !=
            nullptr) {
            PlayButtonSound();
        }
    } else {
        platform::Log("UICanvas is null");
    }
    SetActive(findOptionalPart(reviewPath), true);
    raiseRetryButton();
}

void UIGameOverController::TapReviewButton() {
    if (IsTapped(ButtonType::Review) || leaving) {
        return;
    }
    PlayButtonSound();
    isTapped[index(ButtonType::Review)] = true;
    tapTimer = 1.0f;
    if (ReviewManager* review = ReviewManager::Instance(World())) {
        review->RequestReviewDeepLink();
    }
}

void UIGameOverController::TapRetryButton() {
    leaveFor(ButtonType::Retry, GameSceneName);
}

void UIGameOverController::TapMenuButton() {
    leaveFor(ButtonType::Menu, MenuSceneName);
}

// The shared way out for Retry, Menu, the back key and automatic play. The loading screen goes up
// first, then the results are saved, and only then does the load start. The leaving handle set at
// the end is what blocks the other buttons, as isTapped covers just the one pressed.
void UIGameOverController::leaveFor(ButtonType button, const char* scene) {
    // One way out only: a second load would leave the game in two directions at once.
    if (IsTapped(button) || leaving) {
        return;
    }
    PlayButtonSound();
    isTapped[index(button)] = true;
    tapTimer = LeaveTapSeconds;
    if (Object().Parent() != nullptr) {
        InstantiateScreenTemplate(World(), themeId, "/Menu/Loading", Object().Parent());
    } else {
        platform::Log("UICanvas is null");
    }
    if (badge != nullptr) {
        badge->Object().SetActive(false);
    }
    saveConfigGameOver();
    setBlur(false);
    leaving = StartRoutine(waitAndLoad(scene));
}

void UIGameOverController::saveConfigGameOver() {
    if (tutorial.isEndTutorial) {
        endTutorial();
    }
    ConfigDataController::Instance().SetCoin(savedCoins);
    ConfigDataController::Instance().SetTimeLastPlay();
    if (!ConfigDataController::Instance().SaveData()) {
        platform::Log("UIGameOverController: the settings could not be saved");
    }
    // The game is left: its saved game goes, and nothing saves it again while the next scene
    // loads.
    if (results.Player != nullptr) {
        results.Player->GiveUpSavedGame();
    } else {
        GameDataController::Instance().RemoveFile();
    }
    const auto mode = ToInt(results.PlayTypeMode);
    if (mode >= 0) {
        (void)ScoreDataController::Instance().SaveBackUpData(mode, results.Score,
                                                             results.LevelCount);
    }
}

// The frame's pause lets the loading screen appear before the load begins. scene is kept as a bare
// pointer across the waits, so it must point to text that lives on, as the two scene-name
// constants do.
engine::Routine UIGameOverController::waitAndLoad(const char* scene) {
    co_await engine::NextFrame();
    co_await LoadSceneInBackground(World(), scene, SceneLoadWait);
}

// close is the member that matches the card, such as CloseUIBestShot. Those members return early
// unless the screen has that card marked as shown, so this works only for cards the screen opened
// itself; with a screen present, any other card would stay up.
void CloseGameOverCard(engine::Component& card, void (UIGameOverController::*close)()) {
    engine::SceneObject* screen = card.World().FindWithTag("UIGameOver");
    auto* gameOver = screen != nullptr ? screen->GetComponent<UIGameOverController>() : nullptr;
    if (gameOver != nullptr) {
        (gameOver->*close)();
    } else {
        card.Object().Destroy();
    }
}

} // namespace zt
