// The game status: pause and resume, the back key and its lock, requests refused outside play,
// the click of an accepted request, the add-moves item, the tap-here hint and the shared spin
// angle.

#include "GameStage.h"
#include "engine/render/Button.h"
#include "play/InputController.h"
#include "presentation/UIMovesController.h"
#include "screens/UIPauseController.h"
#include "services/UiServices.h"

namespace zt::test {
namespace {

// Each test gets its own Easy moves game, opened in SetUp before player() and controller()
// dereference the stage's pointers. Tests act through the back key, a touch or a direct controller
// call, then step frames and look at the status that results.
class Status : public ::testing::Test {
protected:
    void SetUp() override { stage.Open(); }
    PlayerData& player() { return *stage.Player(); }
    GameController& controller() { return *stage.Controller(); }
    // The controller, the player and the input controller each report a status. All three must
    // agree, so a change that reaches only one of them fails here.
    void expectStatus(GameStatus status) {
        EXPECT_EQ(controller().GetGameStatus(), status);
        EXPECT_EQ(player().GetGameStatus(), status);
        EXPECT_EQ(player().GetInputController()->GameStatus, status);
    }
    GameStage stage{PlayType::Easy, PlayMode::MovesMode};
};

TEST_F(Status, TheBackKeyPausesAndTheResumeControlReturnsToPlay) {
    stage.PressBackKey();
    stage.Step();
    expectStatus(GameStatus::Pause);
    ASSERT_TRUE(controller().IsPauseScreenOpen());

    // The pause screen's resume slides its buttons away before the game plays again.
    auto* pause = stage.world.FindComponent<UIPauseController>();
    ASSERT_NE(pause, nullptr);
    pause->TapResumeButton();
    ASSERT_GT(stage.StepUntil([&] { return controller().GetGameStatus() == GameStatus::Playing; }),
              0);
    expectStatus(GameStatus::Playing);
    // The screen is looked at one frame after play returns, not in the same frame.
    stage.Step();
    EXPECT_FALSE(controller().IsPauseScreenOpen());
    EXPECT_EQ(stage.world.FindWithTag("UIPause"), nullptr);
}

TEST_F(Status, TheBackKeyLockHoldsUntilASecondAfterItIsReleased) {
    player().LockBackKey();
    // A press during the lock is dropped: the status is still Playing after the step.
    stage.PressBackKey();
    stage.Step();
    expectStatus(GameStatus::Playing);

    player().UnLockBackKey();
    // Stops one frame short of the full second, so the two checks pin the exact frame in which the
    // lock ends.
    stage.Step(FramesFor(1.0f) - 1);
    EXPECT_TRUE(player().IsLockedBackKey());
    stage.Step();
    EXPECT_FALSE(player().IsLockedBackKey());
    stage.PressBackKey();
    stage.Step();
    expectStatus(GameStatus::Pause);
}

TEST_F(Status, RequestsAreRefusedOutsidePlay) {
    controller().OnReceiveGameStatus(GameStatus::LevelUp);
    for (void (GameController::*request)() :
         {&GameController::TapPauseButton, &GameController::TapRemoveElementButton,
          &GameController::TapAddMovesButton, &GameController::TapHintButton}) {
        (controller().*request)();
        expectStatus(GameStatus::LevelUp);
    }
    EXPECT_FALSE(controller().IsPauseScreenOpen());
    EXPECT_EQ(player().LevelControl().MovesCount(), 20);
}

TEST(StatusRequests, AnAcceptedRequestClicksAndARefusedOneIsSilent) {
    for (void (GameController::*request)() :
         {&GameController::TapPauseButton, &GameController::TapRemoveElementButton,
          &GameController::TapAddMovesButton, &GameController::TapHintButton}) {
        GameStage stage{PlayType::Easy, PlayMode::MovesMode};
        stage.Open();
        std::vector<UiSound> sounds;
        UiServices services = SetUiServices({});
        const UiServices game = services;
        services.playSound = [&](UiSound sound) { sounds.push_back(sound); };
        SetUiServices(services);

        GameController& controller = *stage.Controller();
        (controller.*request)();
        EXPECT_EQ(sounds, std::vector<UiSound>{UiSound::System});
        controller.OnReceiveGameStatus(GameStatus::LevelUp);
        (controller.*request)();
        EXPECT_EQ(sounds.size(), 1u);
        SetUiServices(game);
    }
}

TEST_F(Status, AddMovesGivesTwoMovesAndReturnsToPlay) {
    player().LevelControl().SetMovesCount(3);
    controller().TapAddMovesButton();
    expectStatus(GameStatus::Playing);
    EXPECT_EQ(player().LevelControl().MovesCount(), 5);
    // The player's count is 5 at once, 3 + 2, while the moves display catches up only after its
    // delay.
    stage.Step(FramesFor(UIMovesController::kItemAddMovesDelay));
    EXPECT_EQ(stage.FindTagged<UIMovesController>("UIMoves")->MovesLeft(), 5);
}

TEST_F(Status, TheTapHereHintFollowsTenSecondsWithoutATrace) {
    engine::SceneObject* marker = player().TapHereMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->ActiveSelf());
    // Rows and columns count from 1, so 0 stands for no known start cell. The hint needs a real
    // one.
    ASSERT_GT(player().SelectableRow(), 0);

    // The 400 only caps the wait. The real check is the elapsed time, allowed to be two frames
    // off.
    const int frames = stage.StepUntil([&] { return marker->ActiveSelf(); }, 400);
    EXPECT_NEAR(static_cast<float>(frames) * FrameTime, PlayerData::NoSwipeHintSeconds,
                2 * FrameTime);
    EXPECT_EQ(player().GetNoSwipeStatus(), PlayerData::NoSwipeStatus::Showing);
    const Point3 cell =
        PositionInfo::GetPositionRowCol(player().SelectableRow(), player().SelectableCol());
    // The pulsing ring shows on the cell, as the camera sees it.
    const Point3 at = PositionInfo::GetTapHereRowCol(cell);
    const engine::SceneObject* ring = marker->FindChild("Effect");
    ASSERT_NE(ring, nullptr);
    // Both points are projected to the screen first, so a difference in depth along the camera's
    // line of sight does not count.
    const engine::Vec2 seen = stage.ScreenPointOf(ring->WorldPosition());
    const engine::Vec2 target = stage.ScreenPointOf({at.x, at.y, at.z});
    EXPECT_NEAR(seen.x, target.x, 0.5f);
    EXPECT_NEAR(seen.y, target.y, 0.5f);

    // A touch on a piece hides it and starts the count again.
    stage.Hold(stage.ScreenPointOfCell(1, 1));
    stage.Step();
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_EQ(player().GetNoSwipeStatus(), PlayerData::NoSwipeStatus::Wait);
    stage.Lift();
    stage.Step();

    // Without a known start cell the hint never shows.
    player().SetSelectable(0, 0);
    // Twelve seconds is well past the ten-second wait, so only the missing cell can keep the
    // marker hidden.
    stage.Step(FramesFor(12.0f));
    EXPECT_FALSE(marker->ActiveSelf());
}

TEST_F(Status, TheSharedSpinAngleWrapsAt360) {
    for (int i = 0; i < 400; ++i) {
        // The angle is read before each step, so the starting value is checked too. Exactly 360
        // must already have become 0.
        const float angle = player().RotationSpeed();
        ASSERT_GE(angle, 0.0f);
        ASSERT_LT(angle, 360.0f);
        stage.Step();
    }
}

} // namespace
} // namespace zt::test
