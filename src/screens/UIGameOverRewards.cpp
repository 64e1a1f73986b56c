// The game-over screen's coin grants from outside the game: the rewarded video and the daily
// coins that fell due while the game was over.

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "persistence/ConfigDataController.h"
#include "platform/Log.h"
#include "play/GameOverLedger.h"
#include "play/PlayerData.h"
#include "play/UICoinsController.h"
#include "presentation/SceneParts.h"
#include "screens/GameOverCardLayout.h"
#include "screens/ScreenServices.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIGameOverController.h"
#include "services/SoundController.h"
#include "services/UiServices.h"

namespace zt {
namespace {

constexpr std::string_view Who = "UIGameOverController";

void playMusic(bool on) {
    if (SoundController* sound = SoundController::Current()) {
        if (on) {
            sound->Play(SoundController::AudioSourceType::BGM);
        } else {
            sound->Stop(SoundController::AudioSourceType::BGM);
        }
    }
}

} // namespace

void UIGameOverController::setUpRewardVideo() {
    AdController::get(World());
    AdController::SetRewardAction(
        this, [this](AdStatus status, const std::string& mesg) { GetReward(status, mesg); });
    engine::SceneObject* ads = FindPart(Object(), adsPath, Who);
    auto* button = ads != nullptr ? ads->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        platform::Log("UIGameOverController: no button " + adsPath + "; no video is offered");
        return;
    }
    button->onClick = [this] { TapShowRewardVideo(); };
    if (engine::SceneObject* label = ads->FindChild("Label")) {
        // One line, drawn smaller to fit, beside the play sign.
        SetScreenLabel(label, OneLineText(RemoveBackSlashEscapeString(UiText("TM_SeeAds"))));
    }
}

void UIGameOverController::offerRewardVideo() {
    const AdController* ads = AdController::SharedInstance();
    const bool offered =
        results.PlayTypeMode != zt::PlayTypeMode::Time && ads != nullptr &&
        ads->IsRewardVideoReady() &&
        !IsRewardVideoPaid(ConfigDataController::Instance(), results.GameOverNumber);
    engine::SceneObject* video = FindPart(Object(), adsPath, Who);
    SetActive(video, offered);
    if (!offered && framePanel != nullptr) {
        CloseUpWithoutVideo(*framePanel, framePanel->FindChild("Card"), video);
    }
}

void UIGameOverController::OnDestroy() {
    AdController::RemoveRewardAction(this);
}

void UIGameOverController::TapShowRewardVideo() {
    if (IsTapped(ButtonType::RewardVideo)) {
        return;
    }
    PlayButtonSound();
    isTapped[static_cast<std::size_t>(ButtonType::RewardVideo)] = true;
    tapTimer = 1.0f;
    AdController* ads = AdController::SharedInstance();
    if (ads == nullptr || !ads->IsRewardVideoReady()) {
        SetActive(FindPart(Object(), adsPath, Who), false);
        return;
    }
    // The music pauses for the film only; a request that showed nothing leaves it playing, and
    // a film that ended before the request returned (one that could not be shown) has had it
    // started again already.
    videoEnded = false;
    if (ads->ShowBestRewardedVideo()) {
        SetActive(FindPart(Object(), adsPath, Who), false);
        if (!videoEnded) {
            playMusic(false);
        }
    }
}

void UIGameOverController::GetReward(AdStatus status, const std::string& mesg) {
    (void)mesg;
    // Whatever the end, the film is over and the music comes back; only a video watched out
    // pays.
    videoEnded = true;
    playMusic(true);
    // One video a game over: shown again after a restart, the screen neither offers nor pays
    // another.
    if (status == AdStatus::Completed &&
        !IsRewardVideoPaid(ConfigDataController::Instance(), results.GameOverNumber)) {
        MarkRewardVideoPaid(ConfigDataController::Instance(), results.GameOverNumber);
        giveRewardCoins(RewardVideoCoins);
    }
}

void UIGameOverController::stepDeferredDailyCoins() {
    PlayerData* player = results.Player;
    // Once the background stands.
    if (player == nullptr || !isFinishedBackgroundColor || !player->NotificationIsGameOver()) {
        return;
    }
    player->NotificationIsGameOver(false);
    // After the tutorial's closing message, and later still for a game shown again.
    const float wait = (tutorial.isTutorialBonus ? TutorialMessageDelay : 0.0f) +
                       (results.IsResume ? ResumeDailyCoinsDelay : 0.0f);
    dailyCoins = StartRoutine(waitAndGrantDailyCoins(wait));
}

engine::Routine UIGameOverController::waitAndGrantDailyCoins(float seconds) {
    if (seconds > 0.0f) {
        co_await engine::WaitSeconds(seconds);
    }
    ConfigDataController::Instance().GotCoin();
    giveRewardCoins(DailyCoins);
    if (Object().Parent() != nullptr) {
        // A banner above the card, clear of the buttons, so that the count-up it announces
        // stays in view.
        InstantiateScreenTemplate(World(), ConfigDataController::Instance().GetSkinId(),
                                  "/UI/CoinsBanner", Object().Parent());
    } else {
        platform::Log("UIGameOverController: no canvas for the daily-coins message");
    }
}

void UIGameOverController::giveRewardCoins(std::int32_t coins) {
    if (results.Player != nullptr) {
        if (engine::SceneObject* tagged = World().FindWithTag("UICoins")) {
            if (auto* display = tagged->GetComponent<UICoinsController>()) {
                display->AddCoins(coins);
            }
        }
    }
    // The count-up runs on from what the label shows: the tutorial's bonus, stored already, may
    // not have counted up yet, and the label never counts down.
    currentValue = static_cast<float>(shownCoins);
    // Once the tutorial's bonus has counted up, the label stands on the total with it.
    std::int32_t base = tmpGoalBonusCoins;
    if (stopAddingTutorialCoins && tmpGoalTutorialScore > base) {
        base = tmpGoalTutorialScore;
    }
    tmpGoalBonusCoins = base + coins;
    const bool tutorialBonusToCome = tutorial.isTutorialBonus && !stopAddingTutorialCoins;
    savedCoins = tmpGoalBonusCoins + (tutorialBonusToCome ? TutorialBonusCoins : 0);
    if (tutorialBonusToCome) {
        // Its count-up ends on the stored total.
        tmpGoalTutorialScore = savedCoins;
    }
    // A count-up under way keeps its progress toward the new total; a finished one runs again.
    // While the tutorial's bonus counts up, its count-up carries the grant too.
    if (!startAddingTutorialCoins || stopAddingTutorialCoins) {
        startAddingBonusCoins = true;
    }
    PlayUiSound(UiSound::Coin);
    // Stored at once, with what the caller marked: a quit before leaving must not lose it.
    ConfigDataController& config = ConfigDataController::Instance();
    config.SetCoin(savedCoins);
    if (!config.SaveData()) {
        platform::Log("UIGameOverController: the coins granted could not be stored");
    }
}

} // namespace zt
