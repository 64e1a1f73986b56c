#include "presentation/SceneParts.h"
#include "presentation/Stage.h"
#include "screens/UILevelUpController.h"
#include "services/UiServices.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zt {
namespace {

using test::Stage;

class LevelUpWindow : public ::testing::Test {
protected:
    LevelUpWindow() {
        UiServices services;
        services.playSound = [this](UiSound s) { sounds.push_back(s); };
        // SetUiServices hands back the services it replaces, kept here for the destructor.
        previous = SetUiServices(services);
    }
    // The services go back before the members are destroyed, since the playSound set above writes
    // to sounds through this fixture.
    ~LevelUpWindow() override { SetUiServices(previous); }

    void open(const char* path, PlayMode mode, int bonus, int level, engine::Vec3 at) {
        window = stage.Make(path, stage.canvas);
        window->SetLocalPosition(at);
        // Comes after the place is set, because the motion is laid out around that place; its
        // positions can be read as soon as open() returns.
        window->GetComponent<UILevelUpController>()->Initialize(mode, bonus, level);
        handle = engine::MakeHandle(*window);
    }

    using posStatus = UILevelUpController::posStatus;
    struct Sample {
        float y;
        std::string bonus;
        posStatus status;
    };

    // Runs the window to its end, one sample per frame.
    std::vector<Sample> run() {
        std::vector<Sample> samples;
        stage.FramesUntil([&] {
            // Checked before anything else: once the window has destroyed itself, the plain window
            // pointer must not be touched, and only the handle can tell.
            if (!handle) {
                return true;
            }
            samples.push_back({window->LocalPosition().y,
                               LabelText(window->FindChild("LevelUp_ScoreValue")),
                               window->GetComponent<UILevelUpController>()->WindowStatus()});
            return false;
        });
        return samples;
    }

    Stage stage;
    std::vector<UiSound> sounds;
    UiServices previous;
    engine::SceneObject* window = nullptr;
    engine::Handle<engine::SceneObject> handle;
};

TEST_F(LevelUpWindow, MovesModeRisesOvershootsCountsWaitsAndLeavesUpwards) {
    open("Themes/0/UI/LevelUp", PlayMode::MovesMode, 150, 3, {0, 20, 0});
    const auto samples = run();
    ASSERT_FALSE(samples.empty());
    ASSERT_FALSE(handle) << "the window destroys itself";

    // In from below, 100 units past its place, then settled on it, then up and away.
    EXPECT_LT(samples.front().y, 20 - 700);
    // Lower than any real height, so the first CenterUp sample replaces it; if that phase never
    // came, the check for 120 would fail.
    float highestOnTheWayIn = -1e9f;
    for (const auto& s : samples) {
        if (s.status == posStatus::CenterUp) {
            highestOnTheWayIn = std::max(highestOnTheWayIn, s.y);
        }
        if (s.status == posStatus::Update || s.status == posStatus::Wait) {
            EXPECT_FLOAT_EQ(s.y, 20.0f);
        }
    }
    // 120 is the place, 20, plus the 100 units of overshoot. One sample per frame can miss the
    // very top, hence the wide tolerance.
    EXPECT_NEAR(highestOnTheWayIn, 120.0f, 25.0f);
    EXPECT_GT(samples.back().y, 20 + 700);

    // The bonus counts up behind a plus sign and ends on the full bonus.
    std::vector<std::string> counted;
    for (const auto& s : samples) {
        // Skips the empty text from before the count and each repeat, so what is left is the steps
        // of the count; three or more show that it did not jump to the end.
        if (!s.bonus.empty() && (counted.empty() || counted.back() != s.bonus)) {
            counted.push_back(s.bonus);
        }
    }
    ASSERT_GE(counted.size(), 3u);
    EXPECT_EQ(counted.back(), "+150");

    // About 1.3 seconds on screen, then the game returns to play.
    ASSERT_EQ(stage.status->received, std::vector<GameStatus>{GameStatus::Playing});
    EXPECT_NEAR(static_cast<float>(stage.status->frames.back()) * Stage::kFrame, 1.3f, 0.1f);
    EXPECT_EQ(sounds, (std::vector<UiSound>{UiSound::PopUp, UiSound::Coin, UiSound::PopUp}));
}

TEST_F(LevelUpWindow, LabelsShowTheLevelAndTheLanguageTexts) {
    open("Themes/0/UI/LevelUp", PlayMode::MovesMode, 10, 12, {0, 0, 0});
    stage.Frame();
    EXPECT_EQ(LabelText(window->FindChild("LevelUp_LevelLabel")), "Level");
    EXPECT_EQ(LabelText(window->FindChild("LevelUp_LevelValue")), "12");
    EXPECT_EQ(LabelText(window->FindChild("LevelUp_ScoreLabel")), "Score");
    // After one frame the count has not begun, so the label is empty and not yet "+0".
    EXPECT_EQ(LabelText(window->FindChild("LevelUp_ScoreValue")), "");
}

TEST_F(LevelUpWindow, ABonusOfZeroCountsPlusZeroWithoutTheCoinSound) {
    open("Themes/0/UI/LevelUp", PlayMode::MovesMode, 0, 2, {0, 0, 0});
    const auto samples = run();
    // Without this flag a run that never reached Update or Wait would pass with nothing checked.
    bool counted = false;
    for (const auto& s : samples) {
        if (s.status == posStatus::Update || s.status == posStatus::Wait) {
            EXPECT_EQ(s.bonus, "+0");
            counted = true;
        }
    }
    EXPECT_TRUE(counted);
    EXPECT_EQ(sounds, (std::vector<UiSound>{UiSound::PopUp, UiSound::PopUp}));
}

TEST_F(LevelUpWindow, TimeModeDropsByItsHeightAboveTheBottomEdge) {
    // In the middle of a 568-high interface: 284 above the bottom edge, so r = 0.5.
    open("Themes/0/UI/LevelUpTime", PlayMode::TimeMode, 40, 5, {0, 0, 0});
    // Read before run(), since the controller is gone with the window afterwards. The window
    // starts and ends at 500, and its lowest position is the third, 175.
    const auto& positions = window->GetComponent<UILevelUpController>()->Motion().Positions();
    EXPECT_FLOAT_EQ(positions[0].y, 500.0f);
    EXPECT_FLOAT_EQ(positions[1].y, 225.0f);
    EXPECT_FLOAT_EQ(positions[2].y, 175.0f);
    EXPECT_FLOAT_EQ(positions[3].y, 500.0f);

    const auto samples = run();
    EXPECT_GT(samples.front().y, 175.0f);
    EXPECT_EQ(stage.status->received, std::vector<GameStatus>{GameStatus::Playing});
}

TEST(LevelUpPop, GrowsPastItsSizeAndSettlesOnItAsTheSlideDoes) {
    EXPECT_FLOAT_EQ(UILevelUpController::PopInScale(0.0f), UILevelUpController::kPopStartScale);
    float largest = 0.0f;
    float previous = 0.0f;
    bool grows = true;
    for (float t = 0.0f; t < 0.6f * UILevelUpController::kPopSeconds; t += 0.01f) {
        const float scale = UILevelUpController::PopInScale(t);
        grows = grows && scale > previous;
        previous = scale;
    }
    for (float t = 0.0f; t <= UILevelUpController::kPopSeconds; t += 0.01f) {
        largest = std::max(largest, UILevelUpController::PopInScale(t));
    }
    EXPECT_TRUE(grows);
    EXPECT_GT(largest, 1.02f);
    EXPECT_LT(largest, 1.1f);
    EXPECT_FLOAT_EQ(UILevelUpController::PopInScale(UILevelUpController::kPopSeconds), 1.0f);
    EXPECT_FLOAT_EQ(UILevelUpController::PopInScale(10.0f), 1.0f);
}

// Every theme's window, in both ways of playing: it pops in, and bursts once as it settles, the
// burst over before the window leaves.
TEST_F(LevelUpWindow, ItPopsInAndCelebratesOnceAsItSettles) {
    for (const char* path : {"Themes/0/UI/LevelUp", "Themes/1/UI/LevelUpTime", "Common/UI/LevelUp",
                             "Themes/2/UI/LevelUp", "Themes/2/UI/LevelUpTime"}) {
        SCOPED_TRACE(path);
        const bool time = std::string_view(path).ends_with("Time");
        open(path, time ? PlayMode::TimeMode : PlayMode::MovesMode, 100, 2, {0, 0, 0});
        auto* controller = window->GetComponent<UILevelUpController>();
        engine::SceneObject* burst = window->FindChild("Burst");
        ASSERT_NE(burst, nullptr);
        int playedFrames = 0;
        int starts = 0;
        bool wasPlaying = false;
        bool settledAtSize = false;
        stage.FramesUntil([&] {
            if (!handle) {
                return true;
            }
            const bool playing = controller->IsCelebrating();
            starts += playing && !wasPlaying ? 1 : 0;
            playedFrames += playing ? 1 : 0;
            wasPlaying = playing;
            if (controller->WindowStatus() == posStatus::Update) {
                settledAtSize = settledAtSize || std::abs(window->LocalScale().x - 1.0f) < 1e-5f;
                EXPECT_TRUE(playing || playedFrames > 0) << "settled without a burst";
            }
            if (controller->WindowStatus() == posStatus::Center) {
                EXPECT_FALSE(playing) << "still bursting as it leaves";
            }
            return false;
        });
        EXPECT_EQ(starts, 1);
        EXPECT_NEAR(static_cast<float>(playedFrames) * Stage::kFrame, CelebrationLook::kSeconds,
                    2.0f * Stage::kFrame);
        EXPECT_TRUE(settledAtSize);
    }
}

TEST_F(LevelUpWindow, WithoutAGameControllerItStillLeavesAndSaysWhy) {
    test::LogCapture log;
    stage.world.FindWithTag("GameController")->Destroy();
    // Lets the destroyed controller leave the world before the window is opened.
    stage.Frame();
    open("Themes/0/UI/LevelUp", PlayMode::MovesMode, 5, 2, {0, 0, 0});
    run();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains("no object tagged GameController"));
}

} // namespace
} // namespace zt
