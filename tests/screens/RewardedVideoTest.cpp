// The rewarded video: which network shows it, how each way it ends reaches the listeners, and
// the film the desktop's networks play.

#include "board/Random.h"
#include "engine/SceneObject.h"
#include "engine/render/Label.h"
#include "persistence/ConfigDataController.h"
#include "presentation/SceneParts.h"
#include "presentation/Stage.h"
#include "screens/ScreenServices.h"
#include "screens/UIRewardVideo.h"
#include "services/AdController.h"
#include "services/Lang.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt {
namespace {

using Priority = AdController::AdPriorityType;
using test::Stage;

// A seed whose next priority draw gives the wanted network first (C stands for A first).
std::uint64_t seedFor(Priority wanted) {
    for (std::uint64_t seed = 1;; ++seed) {
        Random draw(seed);
        if ((draw.Range(0, 8) < 2 ? Priority::C : Priority::B) == wanted) {
            return seed;
        }
    }
}

class RewardedVideo : public ::testing::Test {
protected:
    void SetUp() override {
        AdController::SetVideosReady(true);
        ads = AdController::get(stage.world);
        ASSERT_NE(ads, nullptr);
        stage.Frame();
        AdController::SetRewardAction(&first, [this](AdStatus status, const std::string&) {
            heard.push_back("first " + std::string(AdStatusName(status)));
        });
    }
    void TearDown() override {
        AdController::RemoveRewardAction(&first);
        AdController::RemoveRewardAction(&second);
        AdController::SetVideosReady(true);
    }
    UIRewardVideo* film() { return UIRewardVideo::Current(stage.world); }
    // Plays the film until it is gone: watched out, or closed at `closeAt` seconds.
    void watch(float closeAt = UIRewardVideo::kSeconds + 1.0f) {
        ASSERT_NE(film(), nullptr);
        while (UIRewardVideo* playing = film()) {
            if (playing->Elapsed() >= closeAt) {
                playing->TapClose();
            }
            stage.Frame();
            ASSERT_LT(stage.world.TimeSinceStart(), 60.0) << "the film never ended";
        }
    }

    Stage stage;
    AdController* ads = nullptr;
    int first = 0;
    int second = 0;
    std::vector<std::string> heard;
};

TEST_F(RewardedVideo, NetworkBFirstWatchedOutIsCompletedForEveryListenerInTheirOrder) {
    AdController::SetRewardAction(&second, [this](AdStatus status, const std::string&) {
        heard.push_back("second " + std::string(AdStatusName(status)));
    });
    ASSERT_TRUE(ads->IsRewardVideoReady());
    ads->SeedPriority(seedFor(Priority::B));
    ASSERT_TRUE(ads->ShowBestRewardedVideo());
    EXPECT_EQ(ads->AdPriority, Priority::B);
    EXPECT_EQ(ads->LastShownBy(), Priority::B);
    EXPECT_TRUE(heard.empty()) << "nothing is told before the film ends";
    watch();
    EXPECT_EQ(heard, (std::vector<std::string>{"first Completed", "second Completed"}));

    // A listener that left hears nothing of the next video.
    heard.clear();
    AdController::RemoveRewardAction(&second);
    ads->SeedPriority(seedFor(Priority::B));
    ASSERT_TRUE(ads->ShowBestRewardedVideo());
    watch(UIRewardVideo::kSkippableAfter + 0.5f);
    EXPECT_EQ(heard, std::vector<std::string>{"first Skipped"});
}

// With network C drawn, network A is asked first. It has no video until one was asked of it,
// so the first request falls through to network B; the next one comes from A, and a video A
// shows pays only when watched out.
TEST_F(RewardedVideo, NetworkAFirstLoadsOnceThenShowsAndRewardsOnlyAVideoWatchedOut) {
    ads->SeedPriority(seedFor(Priority::C));
    ASSERT_TRUE(ads->ShowBestRewardedVideo());
    EXPECT_EQ(ads->AdPriority, Priority::C);
    EXPECT_EQ(ads->LastShownBy(), Priority::B);
    watch();

    struct Case {
        float closeAt;
        const char* heard;
    };
    for (const Case c : {Case{UIRewardVideo::kSkippableAfter + 0.2f, "first Skipped"},
                         Case{UIRewardVideo::kSeconds + 1.0f, "first Completed"}}) {
        SCOPED_TRACE(c.heard);
        heard.clear();
        ads->SeedPriority(seedFor(Priority::C));
        ASSERT_TRUE(ads->ShowBestRewardedVideo());
        EXPECT_EQ(ads->LastShownBy(), Priority::A);
        watch(c.closeAt);
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
    }
}

TEST_F(RewardedVideo, WithNoVideoReadyNothingIsShownOrTold) {
    AdController::SetVideosReady(false);
    EXPECT_FALSE(ads->IsRewardVideoReady());
    for (Priority first : {Priority::B, Priority::C}) {
        ads->SeedPriority(seedFor(first));
        EXPECT_FALSE(ads->ShowBestRewardedVideo());
    }
    stage.Frame();
    EXPECT_EQ(film(), nullptr);
    EXPECT_TRUE(heard.empty());
}

TEST_F(RewardedVideo, TheFilmCountsDownFifteenSecondsAndMayBeClosedFromTheFifth) {
    ASSERT_TRUE(ads->ShowBestRewardedVideo());
    stage.Frame();
    UIRewardVideo* playing = film();
    ASSERT_NE(playing, nullptr);
    auto countdown = [&] { return LabelText(playing->Object().FindChild("Countdown/Label")); };
    auto closeShown = [&] { return playing->Object().FindChild("Close")->ActiveSelf(); };
    EXPECT_EQ(countdown(), "Reward in 15 s");
    EXPECT_FALSE(closeShown());

    // Before the fifth second neither the button nor the back key ends it.
    stage.Seconds(4.5f);
    EXPECT_EQ(countdown(), "Reward in 11 s");
    playing->TapClose();
    stage.world.StepFrame({.backKeyDown = true}, Stage::kFrame, {320, 568});
    ASSERT_EQ(film(), playing);
    EXPECT_FALSE(closeShown());

    stage.Seconds(0.6f);
    EXPECT_TRUE(closeShown());
    EXPECT_EQ(countdown(), "Reward in 10 s");
    stage.world.StepFrame({.backKeyDown = true}, Stage::kFrame, {320, 568});
    stage.Frame();
    EXPECT_EQ(film(), nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"first Skipped"});
}

TEST_F(RewardedVideo, TheFilmSpeaksThePlayersLanguageAndNamesTheCoinsItPays) {
    struct Case {
        Lang::LangType language;
        const char* reward;
        const char* countdown;
        const char* skip;
    };
    for (const Case c :
         {Case{Lang::LangType::En, "Watch to the end for 2,000 coins", "Reward in 15 s", "Skip"},
          Case{Lang::LangType::Ja, "最後まで見ると2,000コイン", "報酬まで15秒", "スキップ"}}) {
        ConfigDataController::Instance().SetLangId(static_cast<std::int32_t>(c.language));
        ASSERT_TRUE(ConfigDataController::Instance().SaveData());
        LoadScreenTexts(stage.world);
        ASSERT_TRUE(UIRewardVideo::Play(stage.world, nullptr));
        stage.Frame();
        UIRewardVideo* playing = film();
        ASSERT_NE(playing, nullptr);
        engine::SceneObject& root = playing->Object();
        EXPECT_EQ(LabelText(root.FindChild("Reward")), c.reward);
        EXPECT_EQ(LabelText(root.FindChild("Countdown/Label")), c.countdown);
        EXPECT_EQ(LabelText(root.FindChild("Close/Label")), c.skip);
        EXPECT_FALSE(LabelText(root.FindChild("Tagline")).empty());
        root.Destroy();
        stage.Frame();
    }
}

} // namespace
} // namespace zt
