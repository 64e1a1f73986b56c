// The pause screen: opening and resuming, the back key, retry and menu with the saved game
// removed, one way out only, the language arrows, the volumes, the colour-blind signs, the
// light quality and the tutorial progress kept when leaving for the menu.

#include "engine/Templates.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Camera.h"
#include "engine/render/Slider.h"
#include "engine/render/Toggle.h"
#include "play/GameStage.h"
#include "play/IChangeColorblind.h"
#include "play/IChangeLightQuality.h"
#include "presentation/CircleSliderController.h"
#include "screens/MenuScene.h"
#include "screens/MenuStage.h"
#include "screens/SceneController.h"
#include "screens/ScreenServices.h"
#include "screens/UIMenuController.h"
#include "screens/UIPauseController.h"
#include "services/Lang.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace zt::test {
namespace {

// Stands in for the board's listeners on the player object.
class SettingsRecorder : public engine::Component,
                         public IChangeColorblind,
                         public IChangeLightQuality {
public:
    // Both callbacks append instead of keeping the last value, so a test can also see a change
    // that was sent twice or not at all.
    void OnChangeColorblind(bool isOn) override { colorblind.push_back(isOn); }
    void OnChangeLightQuality(LightQuality quality) override { quality_.push_back(quality); }
    std::vector<bool> colorblind;
    std::vector<LightQuality> quality_;
};

// Starts each test with a Moves Easy game already paused: SetUp opens the stage, taps the pause
// button and steps once, and asserts that the screen exists. That one step counts towards the
// opening slide, which matters to a test that measures positions.
class Pause : public ::testing::Test {
protected:
    void SetUp() override {
        Lang::ResetInstance(); // no language browsed by an earlier test
        // The menu scene is registered up front so that the tests that leave for the menu have a
        // scene of that name to load.
        stage.world.RegisterScene(MenuSceneName, BuildMenuScene);
        stage.Open();
        controller().TapPauseButton();
        stage.Step();
        ASSERT_NE(pause(), nullptr);
    }
    void TearDown() override { Lang::ResetInstance(); }
    GameController& controller() { return *stage.Controller(); }
    // Searches the world on each call instead of keeping a pointer, so it gives null once the
    // screen is gone. Tests use that to see that the screen has closed.
    UIPauseController* pause() { return stage.world.FindComponent<UIPauseController>(); }
    // Looks for the named object below the pause object first, then below each child of the panel
    // tagged PanelPauseFame, stopping at the first hit. The result is null when the name is not
    // found or the object has no T, so callers assert on it before use. Call it while the panel is
    // still there, because the second search goes through the panel's children.
    template <typename T> T* control(const char* name) {
        engine::SceneObject* object = pause()->Object().FindChild(name);
        if (object == nullptr) {
            for (engine::SceneObject* row : stage.world.FindWithTag("PanelPauseFame")->Children()) {
                if ((object = row->FindChild(name)) != nullptr) {
                    break;
                }
            }
        }
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    bool blurOn() { return engine::Camera::Main(stage.world)->BlurOn(); }
    void writeSavedGameFile() {
        std::ofstream(GameDataController::Instance().FilePath) << "a game left in the middle";
    }
    GameStage stage{PlayType::Easy, PlayMode::MovesMode};
};

TEST_F(Pause, ItOpensOverABlurAndResumingSlidesAwayBeforeThePlayGoesOn) {
    EXPECT_TRUE(blurOn());
    engine::SceneObject* panel = stage.world.FindWithTag("PanelPauseFame");
    ASSERT_NE(panel, nullptr);
    // Each child comes up to where the template puts it: 600 units below, 200 a frame.
    const auto tree = stage.world.Templates().Resolve("Themes/0/UI/UIPause");
    ASSERT_TRUE(tree.has_value());
    // Collects the resting heights in template order, so rest[i] belongs to panel child i. They
    // come from the template and not from the live panel, whose children are still moving at this
    // point.
    std::vector<float> rest;
    for (const auto& node : (*tree)["children"]) {
        if (node.value("tag", "") == "PanelPauseFame") {
            for (const auto& child : node["children"]) {
                rest.push_back(child["position"][1].get<float>());
            }
        }
    }
    // The comparisons below go by index, so they mean something only if the template and the live
    // panel have the same number of children.
    ASSERT_EQ(rest.size(), panel->ChildCount());
    // One step in SetUp and two here make three, and 3 x 200 covers the 600 units, so child 0 is
    // at rest. The last child starts later and must still be below its place.
    stage.Step(2); // child 0 was already one step up
    EXPECT_FLOAT_EQ(panel->Child(0).LocalPosition().y, rest[0]);
    EXPECT_LT(panel->Child(panel->ChildCount() - 1).LocalPosition().y, rest.back());
    // Long enough for the last child to arrive as well; from here the whole panel and the
    // background are compared with their final values.
    stage.Step(25);
    EXPECT_FLOAT_EQ(pause()->BackgroundAlpha(), UIPauseController::goalShowingAlphaColor);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        EXPECT_FLOAT_EQ(panel->Child(i).LocalPosition().y, rest[i]) << i;
    }

    pause()->TapResumeButton();
    // Counted after the tap, while the screen still exists, because the wait below depends on it.
    // With 10 children, for example, the longest delay would be 0.5 seconds.
    const int n = static_cast<int>(pause()->PanelChildCount());
    // The longest down delay (child 0's, 0.05 n seconds) decides when the game plays again.
    stage.Step(FramesFor(PanelSlide::ChildDelay * static_cast<float>(n)) - 1);
    // Checked one step before the delay ends and again one step later, which pins the change to a
    // single frame instead of accepting an early resume.
    EXPECT_EQ(controller().GetGameStatus(), GameStatus::Pause);
    stage.Step();
    EXPECT_EQ(controller().GetGameStatus(), GameStatus::Playing);
    EXPECT_FALSE(blurOn());
    // The screen outlives the change to Playing by a step, so its removal is checked separately
    // from the status.
    stage.Step();
    EXPECT_EQ(pause(), nullptr);
    EXPECT_FALSE(controller().IsPauseScreenOpen());
}

TEST(PauseTemplates, EveryPartThePauseScreenNamesIsInEachThemesTemplate) {
    for (const int theme : {0, 1, 2}) {
        SCOPED_TRACE(theme);
        GameStage stage{PlayType::Easy, PlayMode::MovesMode};
        // The skin is chosen and saved before the stage opens, so that the game starts with the
        // theme under test.
        ConfigDataController::Instance().SetSkinId(theme);
        ASSERT_TRUE(ConfigDataController::Instance().SaveData());
        stage.Open();
        // Capturing starts after the stage has opened, so the lines searched below come from
        // opening the pause screen. A line that names UIPauseController fails the test and is
        // printed with it.
        LogCapture log;
        stage.Controller()->TapPauseButton();
        stage.Step();
        ASSERT_NE(stage.world.FindComponent<UIPauseController>(), nullptr);
        for (const std::string& line : log.Lines()) {
            EXPECT_EQ(line.find("UIPauseController"), std::string::npos) << line;
        }
    }
}

TEST_F(Pause, PressingTheBackKeyTwiceResumesOnce) {
    stage.PressBackKey();
    stage.Step();
    // This press lands while the first one's resume is still under way, since the game plays again
    // only after the panel's delay.
    stage.PressBackKey();
    stage.Step();
    ASSERT_GT(
        stage.StepUntil([&] { return controller().GetGameStatus() == GameStatus::Playing; }, 50),
        0);
    // Gives a second resume or a reopened pause screen time to show up before the final check.
    stage.Step(10);
    EXPECT_EQ(controller().GetGameStatus(), GameStatus::Playing);
    EXPECT_FALSE(controller().IsPauseScreenOpen());
}

TEST(PauseLeaving, RetryAndMenuEndTheGameRemoveTheSavedGameAndLoadTheirScene) {
    struct Case {
        bool retry;
        const char* scene;
    };
    for (const Case c : {Case{true, GameSceneName}, Case{false, MenuSceneName}}) {
        SCOPED_TRACE(c.scene);
        // Hard is used so that the retry case can tell a kept play type from the Easy that most
        // tests here start with.
        GameStage stage{PlayType::Hard, PlayMode::MovesMode};
        stage.world.RegisterScene(MenuSceneName, BuildMenuScene);
        stage.Open();
        GameController* before = stage.Controller();
        // Retry loads a scene with the same name as the one it leaves, so the name alone would
        // match at once. Comparing with this pointer makes the wait below end only when another
        // scene is active.
        const engine::Scene* original = stage.world.ActiveScene();
        before->TapPauseButton();
        stage.Step();
        auto* pause = stage.world.FindComponent<UIPauseController>();
        ASSERT_NE(pause, nullptr);
        const std::string file = GameDataController::Instance().FilePath;
        // Puts a file in place first; otherwise its absence later would prove nothing.
        std::ofstream(file) << "a game left in the middle";

        c.retry ? pause->TapRetryButton() : pause->TapMenuButton();
        EXPECT_EQ(before->GetGameStatus(), GameStatus::GameEnd);
        // Checked without a step in between: the panel must be out of reach of the tag search as
        // soon as the tap returns.
        EXPECT_FALSE(stage.world.FindWithTag("PanelPauseFame") != nullptr);
        // Only one way out: the others are ignored once one has begun.
        pause->TapResumeButton();
        // Taps the opposite exit. Had it been obeyed, the other scene could load and the wait for
        // c.scene would fail.
        c.retry ? pause->TapMenuButton() : pause->TapRetryButton();

        stage.Step(2);
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_GT(stage.StepUntil(
                      [&] {
                          return stage.world.ActiveScene() != original &&
                                 stage.world.ActiveScene()->Name() == c.scene;
                      },
                      100),
                  0);
        // One more step after the switch, and the old scene must no longer be running beside the
        // new one.
        stage.Step();
        EXPECT_EQ(stage.world.RunningScenes().size(), 1u);
        if (c.retry) {
            ASSERT_NE(stage.Controller(), nullptr);
            EXPECT_NE(stage.Controller(), before);
            EXPECT_EQ(stage.Controller()->GetPlayType(), PlayType::Hard);
            EXPECT_EQ(stage.Controller()->GetGameStatus(), GameStatus::Playing);
        } else {
            EXPECT_NE(stage.world.FindComponent<UIMenuController>(), nullptr);
        }
    }
}

TEST_F(Pause, TheLanguageArrowsStopAtTheFirstAndLastLanguageAndTheChoiceIsStored) {
    EXPECT_EQ(pause()->LangId(), 0);
    pause()->TapLangLeftButton();
    EXPECT_EQ(pause()->LangId(), 0);
    // From 0, LanguageCount - 1 taps reach the last language, so the last four taps of this loop
    // must change nothing.
    for (int i = 0; i < LanguageCount + 3; ++i) {
        pause()->TapLangRightButton();
    }
    EXPECT_EQ(pause()->LangId(), LanguageCount - 1);
    pause()->TapResumeButton();
    // Read back right after the tap, with no step between, so the choice has to be stored by then
    // and not when the screen goes.
    const auto stored = StoredConfig();
    EXPECT_EQ(stored->GetLangId(), LanguageCount - 1);
}

TEST_F(Pause, TheVolumesChangeAtOnceAndAreStoredWhenLeavingByRetry) {
    auto* sfx = control<engine::Slider>("Pause_SfxSlider");
    auto* music = control<engine::Slider>("Pause_MusicSlider");
    ASSERT_NE(sfx, nullptr);
    ASSERT_NE(music, nullptr);
    sfx->SetValue(-40.0f);
    music->SetValue(-100.0f); // the slider keeps to its range
    float value = 0.0f;
    ASSERT_TRUE(engine::AudioMixer::Instance().GetFloat(engine::AudioMixer::kSfxVolume, value));
    EXPECT_FLOAT_EQ(value, -40.0f);
    ASSERT_TRUE(engine::AudioMixer::Instance().GetFloat(engine::AudioMixer::kMusicVolume, value));
    EXPECT_FLOAT_EQ(value, -80.0f);

    // What is stored must be the value the slider settled on, -80, and not the -100 it was given.
    pause()->TapRetryButton();
    const auto stored = StoredConfig();
    EXPECT_FLOAT_EQ(stored->GetVolumeSfx(), -40.0f);
    EXPECT_FLOAT_EQ(stored->GetVolumeBgm(), -80.0f);
}

TEST_F(Pause, TheColourBlindSignsAndTheLightQualityReachTheBoardAtOnce) {
    auto& recorder = stage.world.Find("PlayerObj")->AddComponent<SettingsRecorder>();
    auto* signs = control<engine::Toggle>("Pause_ColorblindToggle");
    ASSERT_NE(signs, nullptr);
    // The starting value is read, not assumed, so the test holds whichever way the setting begins.
    const bool before = signs->IsOn();
    signs->SetIsOn(!before);
    EXPECT_EQ(recorder.colorblind, std::vector<bool>{!before});
    EXPECT_EQ(ConfigDataController::Instance().GetSign(), !before);

    auto* low = control<engine::Toggle>("Pause_QualityLow");
    auto* mid = control<engine::Toggle>("Pause_QualityMid");
    ASSERT_NE(low, nullptr);
    ASSERT_NE(mid, nullptr);
    // Picks whichever of the two is not chosen yet, since tapping the chosen one sends nothing. If
    // Low is on, for example, Mid is tapped and Mid is the quality expected.
    const bool lowFirst = low->IsOn();
    engine::Toggle* other = lowFirst ? mid : low;
    engine::Toggle* chosen = lowFirst ? low : mid;
    other->SetIsOn(true);
    const LightQuality picked = lowFirst ? LightQuality::Mid : LightQuality::Low;
    // Exactly one entry: the toggle that goes off as a result must not report a change of its own.
    EXPECT_EQ(recorder.quality_, std::vector<LightQuality>{picked});
    EXPECT_FALSE(chosen->IsOn()) << "the qualities are one choice";
    EXPECT_EQ(ConfigDataController::Instance().GetLightQuality(0), ToInt(picked));
    // Tapping the chosen one again keeps it chosen and sends nothing.
    other->SetIsOn(false);
    EXPECT_TRUE(other->IsOn());
    EXPECT_EQ(recorder.quality_.size(), 1u);
}

TEST_F(Pause, TheColourBlindSwitchChangesThePiecesOnTheBoardAndTheGoalSliders) {
    auto* signs = control<engine::Toggle>("Pause_ColorblindToggle");
    ASSERT_NE(signs, nullptr);
    PlayerData& player = *stage.Player();
    // Both values are worked out before the first pass, so the second is the original setting.
    // With the signs off at first, the loop runs with true and then false, and each pass is a real
    // change.
    for (const bool on : {!signs->IsOn(), signs->IsOn()}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        signs->SetIsOn(on);
        std::size_t withSign = 0;
        for (const auto& entry : player.ElementPool().ListElementObject()) {
            // Pool entries without a sign are passed over, so the count after the loop is needed
            // to show that the check ran on enough pieces.
            if (entry.ElementObjectRef.SignRef != nullptr) {
                ++withSign;
                EXPECT_EQ(entry.ElementObjectRef.SignRef->ActiveSelf(), on);
            }
        }
        EXPECT_GE(withSign, 36u) << "every piece on the board";
        for (int c = 0; c < ColorInfo::ColorCount; ++c) {
            CircleSliderController* slider =
                player.GoalSlider(static_cast<ColorInfo::ColorType>(c));
            ASSERT_NE(slider, nullptr);
            EXPECT_EQ(slider->ShowSign(), on) << "slider " << c;
        }
    }
}

TEST(PauseTutorial, LeavingInTheRemoveItemLessonStartsTheLessonAgain) {
    struct Case {
        PlayTypeMode mode;
        std::int32_t state, completed;
        TutorialProgress stored;
    };
    // In Moves Easy, states 3, 4 and 5 all go back to 3 with 2 completed, while 2 and 6 on either
    // side are stored as they are. The last row shows that Moves Hard keeps state 4, so the mode
    // has to be part of the decision.
    for (const Case c : {
             Case{PlayTypeMode::MovesEasy, 4, 3, {3, 2}},
             Case{PlayTypeMode::MovesEasy, 3, 2, {3, 2}},
             Case{PlayTypeMode::MovesEasy, 5, 4, {3, 2}},
             Case{PlayTypeMode::MovesEasy, 6, 5, {6, 5}},
             Case{PlayTypeMode::MovesEasy, 2, 1, {2, 1}},
             Case{PlayTypeMode::MovesHard, 4, 3, {4, 3}},
         }) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(TutorialProgressToStore(c.mode, c.state, c.completed), c.stored);
    }
}

TEST_F(Pause, LeavingForTheMenuKeepsTheTutorialProgressTheGameDidNotRun) {
    // The stored progress of a tutorial this game did not run survives the way out.
    ConfigDataController& config = ConfigDataController::Instance();
    // State 4 in Moves Easy is one that TutorialProgressToStore would turn into 3. Reading 4 back
    // therefore shows that the stored progress was left alone, and the assertion below makes sure
    // no tutorial is running.
    config.SetTutorialStatus(PlayType::Easy, PlayMode::MovesMode, 4, 3);
    ASSERT_FALSE(stage.Player()->IsTutorialRunning());
    pause()->TapMenuButton();
    const auto stored = StoredConfig();
    EXPECT_EQ(stored->GetTutorialStatus(PlayType::Easy, PlayMode::MovesMode), 4);
}

} // namespace
} // namespace zt::test
