#include "engine/render/Camera.h"
#include "presentation/CountDownController.h"
#include "presentation/SceneParts.h"
#include "presentation/Stage.h"
#include "services/UiServices.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::Stage;

class CountDown : public ::testing::Test {
protected:
    // The tagged camera has to exist before the count-down runs, as the blur is checked on it. The
    // sound callback writes to this fixture's own list.
    CountDown() {
        auto& cameraObject = stage.world.CreateObject("MainCamera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        UiServices services;
        services.playSound = [this](UiSound s) { sounds.push_back(s); };
        previous = SetUiServices(services);
    }
    // Puts the earlier services back, so that no callback pointing into this fixture outlives it.
    ~CountDown() override { SetUiServices(previous); }

    // Adds the plays to the shared configuration and saves them. Call it before make(), because
    // the hint comes from this count.
    void playedTimeGames(int count) {
        auto& config = ConfigDataController::Instance();
        for (int i = 0; i < count; ++i) {
            config.AddCountPlay(ToInt(PlayTypeMode::Time));
        }
        ASSERT_TRUE(config.SaveData());
    }
    // May be called again within a test: the pointers and the handle then refer to the new object.
    void make() {
        object = stage.Make("Themes/0/UI/CountDown", stage.canvas);
        countDown = object->GetComponent<CountDownController>();
        // The count-down destroys itself, after which the plain pointers must not be used. The
        // handle reads as empty from then on.
        handle = engine::MakeHandle(*object);
    }
    std::string number() const { return LabelText(object->FindChild("Number")); }
    std::string message() const { return LabelText(object->FindChild("Message")); }
    std::string start() const { return LabelText(object->FindChild("StartMessage")); }

    Stage stage;
    engine::Camera* camera = nullptr;
    std::vector<UiSound> sounds;
    UiServices previous;
    engine::SceneObject* object = nullptr;
    CountDownController* countDown = nullptr;
    engine::Handle<engine::SceneObject> handle;
};

TEST_F(CountDown, HintFollowsTheTimeModePlayCount) {
    // The hints repeat every four plays, so 4 gives the same key as 0 and 5 the same as 1.
    // Negative counts all give the first hint; a plain remainder would not do this, as -3 % 4 is
    // -3 in C++.
    const struct {
        int count;
        const char* key;
    } cases[] = {{0, "TM_Time_TimeLimit"},  {1, "TM_Time_MakeCombos"}, {2, "TM_Time_LevelUp1"},
                 {3, "TM_Time_LevelUp2"},   {4, "TM_Time_TimeLimit"},  {5, "TM_Time_MakeCombos"},
                 {-3, "TM_Time_TimeLimit"}, {-1, "TM_Time_TimeLimit"}};
    for (const auto& c : cases) {
        // Compares the characters, not the pointers, of the two keys.
        EXPECT_STREQ(CountDownController::HintKeyForPlayCount(c.count), c.key) << c.count;
    }
}

TEST_F(CountDown, TheFifthTimeGameShowsTheTimeLimitHintAgain) {
    // Four games already played make the next one the fifth, and 4 wraps round to the first hint.
    playedTimeGames(4);
    make();
    EXPECT_EQ(message(), RemoveBackSlashEscapeString(BuiltInEnglishText("TM_Time_TimeLimit")));
    EXPECT_NE(message().find('\n'), std::string::npos) << "backslash-n becomes a line break";
}

TEST_F(CountDown, TwoRingsCountThreeTwoOneStartInAboutThreePointSixSeconds) {
    playedTimeGames(1);
    make();
    // The broadcast and the blur belong to the first frame, so neither can be checked right after
    // make().
    stage.Frame();
    ASSERT_EQ(stage.status->received, std::vector<GameStatus>{GameStatus::Pause});
    EXPECT_TRUE(camera->BlurOn());
    EXPECT_EQ(number(), "3");
    EXPECT_EQ(message(), RemoveBackSlashEscapeString(BuiltInEnglishText("TM_Time_MakeCombos")));

    // What the labels show after each full turn of the rings.
    struct Shown {
        std::string number, message, start;
    };
    std::vector<Shown> turns;
    std::vector<std::int64_t> turnFrames;
    // The number of sounds already handled. A longer list means that a turn has just ended.
    std::size_t heard = 0;
    const int frames = stage.FramesUntil([&] {
        if (sounds.size() > heard) {
            heard = sounds.size();
            turnFrames.push_back(stage.world.FrameCount());
            // Labels can be read only while the object lives. The fourth turn ends with its
            // removal, so that turn adds a frame number but no labels.
            if (handle) {
                turns.push_back({number(), message(), start()});
            }
        }
        // An empty handle ends the run, whatever the labels showed.
        return !handle;
    });
    ASSERT_GT(frames, 0);

    // The last broadcast is Playing, so its frame marks the end of the count: four turns of 0.9
    // seconds make 3.6.
    const float seconds = static_cast<float>(stage.status->frames.back()) * Stage::kFrame;
    EXPECT_NEAR(seconds, 3.6f, 0.1f);
    EXPECT_EQ(stage.status->received,
              (std::vector<GameStatus>{GameStatus::Pause, GameStatus::Playing}));
    EXPECT_FALSE(camera->BlurOn());
    // One sound for each of the four turns, and no other sound.
    EXPECT_EQ(sounds, std::vector<UiSound>(4, UiSound::TraceLine));
    ASSERT_EQ(turnFrames.size(), 4u);
    for (std::size_t i = 1; i < turnFrames.size(); ++i) {
        // The margin of 0.05 seconds leaves room for one frame of 0.04.
        EXPECT_NEAR((turnFrames[i] - turnFrames[i - 1]) * Stage::kFrame, 0.9f, 0.05f);
    }
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(turns[0].number, "2");
    EXPECT_EQ(turns[1].number, "1");
    EXPECT_EQ(turns[1].message,
              RemoveBackSlashEscapeString(BuiltInEnglishText("TM_GetHighestScore")));
    // After the third turn the number is cleared and the start message takes its place for the
    // last turn.
    EXPECT_EQ(turns[2].number, "");
    EXPECT_EQ(turns[2].start, "Start!");
}

TEST_F(CountDown, RingsTurnInOppositeDirections) {
    make();
    stage.Frames(5);
    // The shared angle moves on once per ring: ring 0 is turned before ring 1's step.
    const float a = countDown->Angle();
    // The angle added for one ring in one frame.
    const float step = CountDownController::kDegreesPerSecondPerRing * Stage::kFrame;
    // Ring 0 is set to the angle before the last step, which is a - step. The step then brings the
    // angle to a, and ring 1 is set to its negative.
    EXPECT_FLOAT_EQ(object->FindChild("Ring0")->LocalEulerAngles().z, a - step);
    EXPECT_FLOAT_EQ(object->FindChild("Ring1")->LocalEulerAngles().z, -a);
}

TEST_F(CountDown, RemovedByThePlayControllerItBroadcastsNothing) {
    make();
    // Removed before its first frame, it has not yet sent Pause, so the list of broadcasts stays
    // empty.
    countDown->Remove();
    // 120 frames are 4.8 seconds, well beyond the 3.6 a full count takes, so a late Playing would
    // be noticed.
    stage.Frames(120);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(stage.status->received.empty());
    EXPECT_FALSE(camera->BlurOn());

    // Removed while it runs: the blur it switched on goes off again, and no Playing follows.
    make();
    stage.Frame();
    ASSERT_TRUE(camera->BlurOn());
    countDown->Remove();
    stage.Frames(120);
    EXPECT_FALSE(camera->BlurOn());
    // The single Pause comes from the second count-down; the first one added nothing.
    EXPECT_EQ(stage.status->received, std::vector<GameStatus>{GameStatus::Pause});
}

} // namespace
} // namespace zt
