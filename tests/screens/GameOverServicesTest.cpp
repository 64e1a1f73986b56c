// What the game-over screen hands to the outside services and takes from them: the game-over
// event for analytics, and the rewarded video with its coins and its pause of the music.

#include "autotrace/TutorialManager.h"
#include "engine/Templates.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Button.h"
#include "play/GameStage.h"
#include "presentation/SceneParts.h"
#include "presentation/ThemeTemplates.h"
#include "screens/MenuStage.h"
#include "screens/UIGameOverController.h"
#include "screens/UIRewardVideo.h"
#include "services/AdController.h"
#include "services/SoundController.h"
#include "services/UiServices.h"
#include "support/AnalyticsEvents.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace zt::test {
namespace {

using Music = SoundController::AudioSourceType;

// A sound output that knows every clip and keeps which voices still sound.
class SilentDevice : public engine::AudioDevice {
public:
    ClipId LoadClip(const std::string&) override { return 0; }
    VoiceId Play(ClipId, bool, float) override {
        sounding.insert(next);
        return next++;
    }
    void Pause(VoiceId voice) override { sounding.erase(voice); }
    void Resume(VoiceId voice) override { sounding.insert(voice); }
    void Stop(VoiceId voice) override { sounding.erase(voice); }
    bool IsPlaying(VoiceId voice) const override { return sounding.contains(voice); }
    bool IsPaused(VoiceId) const override { return false; }
    void SetGain(VoiceId, float) override {}

private:
    std::set<VoiceId> sounding;
    VoiceId next = 1;
};

// A game on the red-path board whose last move ends it with 6 points at level 1.
class GameOverServices : public ::testing::Test {
protected:
    void SetUp() override {
        AdController::SetVideosReady(true);
        engine::SetAudioDevice(&device);
    }
    void TearDown() override {
        stage.reset();
        engine::SetAudioDevice(nullptr);
        AdController::SetVideosReady(true);
    }

    UIGameOverController* endGame(PlayType type = PlayType::Easy,
                                  PlayMode mode = PlayMode::MovesMode) {
        stage.reset(); // one game at a time: a stage owns the process's records
        stage = std::make_unique<GameStage>(type, mode);
        stage->Open();
        stage->SetBoard(RedPathBoard);
        if (mode == PlayMode::MovesMode) {
            stage->Player()->LevelControl().SetMovesCount(1);
            stage->Drag(RedPath);
            stage->Step(FramesFor(PlayerData::RefillDelay) + FramesFor(0.7f));
        } else {
            stage->StepUntil([&] { return stage->world.FindComponent<UIGameOverController>(); });
        }
        return stage->world.FindComponent<UIGameOverController>();
    }
    engine::SceneObject* videoButton(UIGameOverController& screen) const {
        return FindPart(screen.Object(), "AdsButton", "test");
    }
    // Taps the video button and plays the film out, or closes it at `closeAt` seconds.
    void watch(UIGameOverController& screen, float closeAt = 99.0f) {
        videoButton(screen)->GetComponent<engine::Button>()->Click();
        stage->Step();
        ASSERT_NE(UIRewardVideo::Current(stage->world), nullptr);
        EXPECT_FALSE(videoButton(screen)->ActiveSelf());
        EXPECT_FALSE(musicPlays()) << "the music rests while the film plays";
        while (UIRewardVideo* film = UIRewardVideo::Current(stage->world)) {
            if (film->Elapsed() >= closeAt) {
                film->TapClose();
            }
            stage->Step();
        }
    }
    bool musicPlays() const {
        const SoundController* sound = SoundController::Current();
        return sound != nullptr && sound->IsPlaying(Music::BGM);
    }

    SilentDevice device;
    std::unique_ptr<GameStage> stage;
};

TEST_F(GameOverServices, EachGameOverIsLoggedOnceWithItsResults) {
    UIGameOverController* screen = endGame(PlayType::Hard);
    ASSERT_NE(screen, nullptr);
    const GameOverResults& r = screen->Results();
    const std::string expected =
        "GameOver_MoveHard {\"score\":6,\"level\":1,\"moves\":" + std::to_string(r.Moves) +
        ",\"coins\":" + std::to_string(r.Coins + 20) +
        ",\"Color0\":" + std::to_string(r.Slider[0]) +
        ",\"Color1\":" + std::to_string(r.Slider[1]) +
        ",\"Color2\":" + std::to_string(r.Slider[2]) +
        ",\"Color3\":" + std::to_string(r.Slider[3]) + "}";
    EXPECT_EQ(AnalyticsEventsNamed("GameOver_"), std::vector<std::string>{expected});
    EXPECT_EQ(AnalyticsEventsNamed("Level_"),
              std::vector<std::string>{R"(Level_MoveHard {"Level":"001"})"});
}

TEST_F(GameOverServices, AVideoWatchedToItsEndBrings2000CoinsAndTheMusicBack) {
    UIGameOverController* screen = endGame();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(videoButton(*screen)->ActiveSelf());
    stage->Step(FramesFor(2.0f)); // the bonus count-up is over
    ASSERT_TRUE(musicPlays());
    const std::int32_t before = screen->SavedCoins();
    watch(*screen);
    EXPECT_EQ(screen->SavedCoins(), before + UIGameOverController::RewardVideoCoins);
    EXPECT_TRUE(musicPlays());
    stage->Step(FramesFor(1.0f));
    EXPECT_EQ(LabelText(screen->Object().FindChild("Panel/CoinsValue")),
              UiNumber(before + UIGameOverController::RewardVideoCoins))
        << "the coins count up to the new total";
    EXPECT_FALSE(videoButton(*screen)->ActiveSelf()) << "one video per game over";
}

TEST_F(GameOverServices, AVideoClosedEarlyBringsNothingButTheMusicBack) {
    UIGameOverController* screen = endGame();
    ASSERT_NE(screen, nullptr);
    const std::int32_t before = screen->SavedCoins();
    // While the film plays the back key is the film's: it neither leaves the screen nor, before
    // the fifth second, ends the film.
    screen->TapShowRewardVideo();
    stage->Step(FramesFor(1.0f));
    stage->PressBackKey();
    stage->Step();
    EXPECT_NE(UIRewardVideo::Current(stage->world), nullptr);
    EXPECT_FALSE(screen->IsTapped(UIGameOverController::ButtonType::Menu));
    // From the fifth second it closes the film, and only the film.
    stage->Step(FramesFor(4.5f));
    stage->PressBackKey();
    stage->Step(2);
    EXPECT_EQ(UIRewardVideo::Current(stage->world), nullptr);
    EXPECT_FALSE(screen->IsTapped(UIGameOverController::ButtonType::Menu));
    EXPECT_EQ(screen->SavedCoins(), before);
    EXPECT_TRUE(musicPlays());

    // The next game over offers the video again; this one is closed from its close button.
    screen = endGame();
    ASSERT_NE(screen, nullptr);
    watch(*screen, UIRewardVideo::kSkippableAfter + 0.5f);
    EXPECT_EQ(screen->SavedCoins(), before);
    EXPECT_TRUE(musicPlays());
}

TEST_F(GameOverServices, TheVideoIsOfferedOnlyInTheMovesModesWhileOneIsReady) {
    struct Case {
        const char* name;
        PlayMode mode;
        bool ready;
        bool offered;
    };
    for (const Case c : {Case{"moves, ready", PlayMode::MovesMode, true, true},
                         Case{"moves, none ready", PlayMode::MovesMode, false, false},
                         Case{"time mode", PlayMode::TimeMode, true, false}}) {
        SCOPED_TRACE(c.name);
        AdController::SetVideosReady(c.ready);
        UIGameOverController* screen = endGame(PlayType::Easy, c.mode);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(videoButton(*screen)->ActiveSelf(), c.offered);
    }
    // A video that stops being ready after the screen opened: the tap hides the button and
    // shows nothing.
    AdController::SetVideosReady(true);
    UIGameOverController* screen = endGame();
    AdController::SetVideosReady(false);
    screen->TapShowRewardVideo();
    stage->Step();
    EXPECT_FALSE(videoButton(*screen)->ActiveSelf());
    EXPECT_EQ(UIRewardVideo::Current(stage->world), nullptr);
    EXPECT_TRUE(musicPlays());
}

TEST_F(GameOverServices, AFilmThatCannotBeShownLeavesTheMusicPlaying) {
    UIGameOverController* screen = endGame();
    ASSERT_NE(screen, nullptr);
    stage->Step(FramesFor(2.0f));
    ASSERT_TRUE(musicPlays());
    const std::int32_t before = screen->SavedCoins();
    TemporaryDataFolder noTemplates;
    stage->world.Templates().SetAssetsDir(noTemplates.Path());
    screen->TapShowRewardVideo();
    stage->Step(2);
    EXPECT_EQ(UIRewardVideo::Current(stage->world), nullptr);
    EXPECT_TRUE(musicPlays());
    EXPECT_EQ(screen->SavedCoins(), before);
}

// The easy tutorial's last game: 100 coins before it, level 7 (140 coins of level bonus) and the
// tutorial's 2000, stored at once and counted up once its closing message has gone.
class TutorialGameOverCoins : public GameOverServices {
protected:
    UIGameOverController* open(bool dailyCoinsDue) {
        stage = std::make_unique<GameStage>(PlayType::Easy, PlayMode::MovesMode);
        stage->Open();
        stage->Player()->NotificationIsGameOver(dailyCoinsDue);
        engine::SceneObject* screen = InstantiateThemeTemplate(
            stage->world, 0, "/UI/GameOver", stage->world.FindWithTag("UICanvas"));
        auto* controller = screen->GetComponent<UIGameOverController>();
        GameOverResults results;
        results.Coins = 100;
        results.LevelCount = 7;
        results.BonusCoins = 70;
        results.PlayTypeMode = PlayTypeMode::MovesEasy;
        results.TutorialState = ToInt(TutorialManager::StatusMovesEasy::LastMessage);
        results.Player = stage->Player();
        controller->ReceiveResults(results);
        gameOver = controller;
        return controller;
    }
    std::int32_t label() const {
        std::string text = LabelText(gameOver->Object().FindChild("Panel/CoinsValue"));
        std::erase(text, ',');
        return std::stoi(text);
    }
    static std::int32_t stored() { return StoredConfig()->GetCoin(); }
    // Steps the screen, failing on any frame the label counts down.
    void run(float seconds) {
        for (int frame = 0; frame < FramesFor(seconds); ++frame) {
            const std::int32_t before = label();
            stage->Step();
            ASSERT_GE(label(), before) << "the coins never count down";
        }
    }
    UIGameOverController* gameOver = nullptr;
};

TEST_F(TutorialGameOverCoins, AVideoAfterTheTutorialsBonusCountsUpFromTheTotalWithIt) {
    ASSERT_NE(open(false), nullptr);
    EXPECT_EQ(stored(), 2240);
    run(7.0f);
    ASSERT_TRUE(gameOver->IsTutorialCountUpDone());
    EXPECT_EQ(label(), 2240);
    gameOver->GetReward(AdStatus::Completed, "watched");
    EXPECT_EQ(stored(), 4240);
    run(1.0f);
    EXPECT_EQ(label(), stored());
}

TEST_F(TutorialGameOverCoins, DailyCoinsBeforeTheTutorialsBonusCountUpAndTheBonusEndsOnTheTotal) {
    ASSERT_NE(open(true), nullptr);
    run(3.5f); // the daily coins came at three seconds, under the closing message
    EXPECT_EQ(stored(), 2340);
    EXPECT_EQ(label(), 340) << "the daily coins count up onto the level bonus";
    run(4.0f);
    ASSERT_TRUE(gameOver->IsTutorialCountUpDone());
    EXPECT_EQ(label(), 2340);
    EXPECT_EQ(stored(), 2340);
    EXPECT_EQ(gameOver->SavedCoins(), 2340);
}

} // namespace
} // namespace zt::test
