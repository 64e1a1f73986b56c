// The tutorial inside a game, frame by frame: the forced moves on when moves run short, the coin
// top-up for the item lesson, the hard tutorial's board without cubes, and the time bar standing
// still between the time tutorial's steps.

#include "GameStage.h"
#include "autotrace/AutoTraceController.h"
#include "autotrace/TutorialBoardShade.h"
#include "autotrace/TutorialManager.h"
#include "autotrace/TutorialPlacement.h"
#include "autotrace/UITapHere.h"
#include "autotrace/UITutorialLineRect.h"
#include "autotrace/UITutorialMessageController.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "play/TimeBarController.h"
#include "play/UICoinsController.h"
#include "play/UIPlayConfirm.h"
#include "presentation/CountDownController.h"
#include "services/UiServices.h"

#include <algorithm>

namespace zt::test {
namespace {

using Step = TutorialManager::StatusMovesEasy;

constexpr int step(Step s) {
    return static_cast<int>(s);
}

// The stored progress of one way of playing before the game scene opens.
void storeTutorial(PlayType type, PlayMode mode, std::int32_t state, std::int32_t completed,
                   std::int32_t coins = 0) {
    ConfigDataController& config = ConfigDataController::Instance();
    config.SetTutorialStatus(type, mode, state, completed);
    config.SetCoin(coins);
    ASSERT_TRUE(config.SaveData());
    ConfigDataController::ResetInstance();
}

std::string messageOf(PlayTypeMode mode, std::int32_t state, bool notFound = false) {
    return RemoveBackSlashEscapeString(UiText(TutorialMessageKey(mode, state, notFound)));
}

class EasyTutorial : public ::testing::Test {
protected:
    // Opens at `state` and lets the tutorial's first second pass.
    void open(std::int32_t state, std::int32_t coins = 0) {
        storeTutorial(PlayType::Easy, PlayMode::MovesMode, state, state - 1, coins);
        stage.Open();
        ASSERT_EQ(player().TutorialState(), state);
        stage.Step(FramesFor(1.0f) + 1);
    }
    // One resolved path of three dots without a combo, with `movesBefore` moves left before it.
    void resolveQuietPath(std::int32_t movesBefore) {
        player().LevelControl().SetMovesCount(movesBefore);
        stage.SetBoard(RedPathBoard);
        stage.Drag(RedPath);
        stage.Step(FramesFor(PlayerData::RefillDelay) + 1);
    }
    PlayerData& player() { return *stage.Player(); }
    UITutorialMessageController& message() { return *player().TutorialMessage(); }
    GameStage stage{PlayType::Easy, PlayMode::MovesMode, GameStage::Tutorials::New};
};

TEST_F(EasyTutorial, APlayerWhoNeverMakesTwoCombosIsMovedOnAtEightMovesAndTheItemsFollow) {
    open(step(Step::Combo2Dot), 1000);
    resolveQuietPath(10); // 9 moves left: still waiting for the double combo
    EXPECT_EQ(player().TutorialState(), step(Step::Combo2Dot));
    resolveQuietPath(9); // 8 left
    EXPECT_EQ(player().CompletedTutorialState(), step(Step::Combo2Dot));
    EXPECT_EQ(player().TutorialState(), step(Step::ItemRemoveElement));
    engine::SceneObject* marker = player().GetTutorialManager()->TapHereMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->ActiveSelf());
    stage.Step(FramesFor(0.4f));
    EXPECT_EQ(message().Message(), messageOf(PlayTypeMode::MovesEasy, 3));
    EXPECT_TRUE(message().IsShown());

    // Still ignoring the item at 6 moves: the lesson is skipped and the level-up is explained,
    // with the rectangle around the goals drawn a second later.
    resolveQuietPath(7);
    EXPECT_EQ(player().CompletedTutorialState(), step(Step::ItemRemoveTapElement));
    EXPECT_EQ(player().TutorialState(), step(Step::ExplainLevelUp));
    EXPECT_FALSE(marker->ActiveSelf());
    engine::SceneObject* rect = player().GetTutorialManager()->LineRectObject();
    ASSERT_NE(rect, nullptr);
    EXPECT_FALSE(rect->GetComponent<UITutorialLineRect>()->IsDrawing());
    stage.Step(FramesFor(1.0f));
    EXPECT_TRUE(rect->GetComponent<UITutorialLineRect>()->IsDrawing());
    EXPECT_EQ(player().LevelControl().ElementRateStatus(), LevelController::ElementRate::Normal);
}

TEST_F(EasyTutorial, TheItemLessonTopsTheCoinsUpTo300ButNeverTakesAny) {
    struct Case {
        std::int32_t coins;
        std::int32_t after;
    };
    for (const Case c : {Case{450, 450}, Case{120, 300}, Case{0, 300}}) {
        SCOPED_TRACE(c.coins);
        GameStage fresh{PlayType::Easy, PlayMode::MovesMode, GameStage::Tutorials::New};
        storeTutorial(PlayType::Easy, PlayMode::MovesMode, step(Step::Combo2Dot), 1, c.coins);
        fresh.Open();
        fresh.Step(FramesFor(1.0f) + 1);
        fresh.Player()->LevelControl().SetMovesCount(9);
        fresh.SetBoard(RedPathBoard);
        fresh.Drag(RedPath);
        ASSERT_EQ(fresh.Player()->TutorialState(), step(Step::ItemRemoveElement));
        auto* coins = fresh.FindTagged<UICoinsController>("UICoins");
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->CurrentCoins(), c.after);
        EXPECT_EQ(coins->ShownCoins(), c.after);
        EXPECT_TRUE(coins->IsAvailable(UICoinsController::ItemType::Remove));
    }
}

TEST_F(EasyTutorial, CompletingAStepOtherThanTheOneShownChangesNothing) {
    open(step(Step::Combo1Dot));
    player().DidCompletedTutorial(step(Step::ItemRemoveElement));
    player().TutorialNextStep();
    EXPECT_EQ(player().TutorialState(), step(Step::Combo1Dot));
    // A path without a combo does not complete the combo step either.
    resolveQuietPath(15);
    EXPECT_EQ(player().TutorialState(), step(Step::Combo1Dot));
    EXPECT_EQ(player().CompletedTutorialState(), step(Step::SameColor3Dot));
}

// The double combo's own example is not on this board (its one group is three reds): the
// board's best path is drawn instead, with the spotlight on it, so there is always something
// shown to trace; the step still waits for its double combo.
TEST_F(EasyTutorial, AStepWhoseOwnExampleIsNotOnTheBoardShowsTheBestPathToTrace) {
    storeTutorial(PlayType::Easy, PlayMode::MovesMode, step(Step::Combo2Dot),
                  step(Step::Combo2Dot) - 1);
    stage.Open();
    stage.SetBoard(RedPathBoard);
    stage.Step(FramesFor(1.0f) + 1);
    ASSERT_EQ(player().TutorialState(), step(Step::Combo2Dot));
    std::vector<std::pair<int, int>> shown;
    for (const PathElement& cell : player().Matrix().TutorialPath.PathList) {
        shown.emplace_back(cell.Row, cell.Col);
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, RedPath);
    const AutoTraceController& tracer = *player().GetAutoTraceController();
    EXPECT_EQ(tracer.TraceMode, AutoTraceController::AutoTraceMode::Tutorial);
    EXPECT_TRUE(tracer.Shade()->IsShown());
    EXPECT_FALSE(tracer.Shade()->IsDimmed(6, 2));
    EXPECT_TRUE(tracer.Shade()->IsDimmed(1, 1));
    EXPECT_EQ(player().CompletedTutorialState(), step(Step::Combo2Dot) - 1);
}

TEST_F(EasyTutorial, TheExampleStepsAsideWhenTheFingerGoesDownAndComesBackAfterALetGo) {
    open(step(Step::SameColor3Dot));
    AutoTraceController& tracer = *player().GetAutoTraceController();
    ASSERT_EQ(tracer.TraceMode, AutoTraceController::AutoTraceMode::Tutorial);
    // The board outside the example is dimmed, the example's cells are lit instead.
    const TutorialBoardShade& shade = *tracer.Shade();
    EXPECT_TRUE(shade.IsShown());
    int dimmed = 0;
    for (int row = 1; row <= RowMax; ++row) {
        for (int col = 1; col <= ColMax; ++col) {
            dimmed += shade.IsDimmed(row, col) ? 1 : 0;
        }
    }
    const std::vector<PathElement>& example = player().Matrix().TutorialPath.PathList;
    EXPECT_EQ(dimmed, RowMax * ColMax - static_cast<int>(example.size()));
    for (const PathElement& cell : example) {
        EXPECT_FALSE(shade.IsDimmed(cell.Row, cell.Col));
        EXPECT_TRUE(shade.IsLit(cell.Row, cell.Col));
    }
    // The finger goes down while the example is still being drawn: the example goes, and the
    // message it was drawn for shows at once.
    stage.Hold(stage.ScreenPointOfCell(1, 1));
    stage.Step();
    EXPECT_NE(tracer.TraceMode, AutoTraceController::AutoTraceMode::Tutorial);
    EXPECT_TRUE(tracer.Line()->positions.empty());
    EXPECT_FALSE(tracer.FingerObject()->ActiveSelf());
    EXPECT_FALSE(shade.IsShown());
    EXPECT_FALSE(shade.IsDimmed(6, 6));
    EXPECT_FALSE(shade.IsLit(example.front().Row, example.front().Col));
    EXPECT_TRUE(message().IsSliding() || message().IsShown());

    // Let go without a path: the example is drawn again, under the message that stays.
    stage.Lift();
    stage.Step();
    EXPECT_EQ(tracer.TraceMode, AutoTraceController::AutoTraceMode::Tutorial);
    ASSERT_GT(stage.StepUntil(
                  [&] { return tracer.CurrentStep() == AutoTraceController::Step::Idle; }, 200),
              0);
    EXPECT_FALSE(tracer.Line()->positions.empty());
    EXPECT_TRUE(message().IsShown());
    EXPECT_EQ(message().Message(), messageOf(PlayTypeMode::MovesEasy, 0));

    // Once drawn, a touch takes it away too.
    stage.Hold(stage.ScreenPointOfCell(1, 1));
    stage.Step();
    EXPECT_TRUE(tracer.Line()->positions.empty());
    EXPECT_TRUE(message().IsShown());
}

// RedPathBoard and what its refill brings hold no two combos: the step cannot be done there.
TEST_F(EasyTutorial, AStepTheBoardCannotGiveIsPassedWithinThreeMoves) {
    open(step(Step::Combo2Dot), 1000);
    resolveQuietPath(15);
    EXPECT_EQ(player().TutorialState(), step(Step::Combo2Dot)) << "one move is not yet three";
    EXPECT_TRUE(player().Matrix().TutorialPath.PathList.empty());
    for (const std::int32_t moves : {14, 13, 12}) {
        if (player().TutorialState() != step(Step::Combo2Dot)) {
            break;
        }
        resolveQuietPath(moves);
    }
    EXPECT_EQ(player().CompletedTutorialState(), step(Step::Combo2Dot));
    EXPECT_EQ(player().TutorialState(), step(Step::ItemRemoveElement));
    EXPECT_GT(player().LevelControl().MovesCount(), 8) << "passed long before moves run short";
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The tap-here marker, shown, leaves the words of the control at tag (and child) readable:
// neither the ring at its widest nor the finger overlaps them.
void expectClearOfWords(GameStage& stage, std::string_view tag, std::string_view child) {
    SCOPED_TRACE(tag);
    engine::SceneObject* marker = stage.Player()->GetTutorialManager()->TapHereMarker();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->ActiveInHierarchy());
    engine::Canvas* canvas = GuidanceCanvas(stage.world);
    engine::SceneObject* target = stage.world.FindWithTag(tag);
    ASSERT_NE(target, nullptr);
    if (!child.empty()) {
        target = target->FindChild(child);
        ASSERT_NE(target, nullptr);
    }
    const std::optional<engine::Rect> words = TextRectOnCanvas(stage.world, *canvas, *target);
    ASSERT_TRUE(words.has_value());
    auto* tap = marker->GetComponent<UITapHere>();
    const float reach = tap->PulseEndSize() * 0.5f *
                        tap->EffectObject()->GetComponent<engine::Image>()->size.x *
                        marker->LocalScale().x;
    const engine::Vec3 at = marker->LocalPosition();
    EXPECT_GT(reach, 0.0f);
    EXPECT_FALSE(overlaps({at.x - reach, at.y - reach, 2 * reach, 2 * reach}, *words));
    if (tap->FingerObject()->ActiveInHierarchy()) {
        stage.Step(8); // the finger half way through its press
        const auto finger = SpriteRectOnCanvas(stage.world, *canvas, *tap->FingerObject());
        ASSERT_TRUE(finger.has_value());
        EXPECT_FALSE(overlaps(*finger, *words));
    }
}

TEST_F(EasyTutorial, TheItemLessonsMarkersLeaveThePriceAndOkReadable) {
    open(step(Step::ItemRemoveElement), 1000);
    expectClearOfWords(stage, "UICoins", "RemoveButton");
    auto* confirm = stage.world.FindComponent<UIPlayConfirm>();
    ASSERT_NE(confirm, nullptr);
    confirm->TapRemoveElementButton();
    stage.Step(FramesFor(0.5f));
    ASSERT_EQ(player().TutorialState(), step(Step::ItemRemoveConfirm));
    expectClearOfWords(stage, "UIPlayConfirm", "OkButton");
}

TEST_F(EasyTutorial, TheLevelUpBonusMarkerLeavesTheMovesReadable) {
    open(step(Step::ExplainLevelUpBonus));
    expectClearOfWords(stage, "UIMoves", "");
}

// A game paused before its step's marker comes up (as one restored into its pause screen is)
// keeps the marker out of sight until play resumes.
TEST_F(EasyTutorial, NoMarkerShowsOverAnOpenPauseScreen) {
    storeTutorial(PlayType::Easy, PlayMode::MovesMode, step(Step::ItemRemoveElement),
                  step(Step::Combo2Dot), 1000);
    stage.Open();
    stage.Controller()->TapPauseButton();
    stage.Step(FramesFor(1.5f));
    ASSERT_TRUE(stage.Controller()->IsPauseScreenOpen());
    TutorialManager& manager = *player().GetTutorialManager();
    ASSERT_NE(manager.TapHereMarker(), nullptr) << "the step's marker was placed";
    EXPECT_FALSE(manager.TapHereMarker()->ActiveInHierarchy());

    stage.Controller()->Object().Broadcast(&IReceiveGameStatus::OnReceiveGameStatus,
                                           GameStatus::Playing);
    stage.Step();
    EXPECT_FALSE(stage.Controller()->IsPauseScreenOpen());
    EXPECT_TRUE(manager.TapHereMarker()->ActiveInHierarchy());
}

// Without three touching cubes the step shows how cubes are made: a path of dots, drawn, and
// the message for a board without cubes.
TEST(HardTutorial, WithoutThreeCubesOfOneColourItShowsADotPathAndSearchesAgainAfterTheRefill) {
    GameStage stage{PlayType::Hard, PlayMode::MovesMode, GameStage::Tutorials::New};
    storeTutorial(PlayType::Hard, PlayMode::MovesMode, 1, 0);
    stage.Open();
    stage.SetBoard(RedPathBoard); // dots only
    stage.Step(FramesFor(1.0f) + 1);
    PlayerData& player = *stage.Player();
    UITutorialMessageController& message = *player.TutorialMessage();
    AutoTraceController& tracer = *player.GetAutoTraceController();
    EXPECT_EQ(tracer.TraceMode, AutoTraceController::AutoTraceMode::Tutorial);
    ASSERT_FALSE(player.Matrix().TutorialPath.PathList.empty());
    EXPECT_LT(player.Matrix().TutorialPath.PathList.front().ElementType, 5) << "a path of dots";
    ASSERT_GT(stage.StepUntil([&] { return message.IsShown(); }, 200), 0);
    EXPECT_EQ(message.Message(), messageOf(PlayTypeMode::MovesHard, 1, true));

    // Three red cubes touching, and the red dots to resolve below them.
    stage.SetBoard({"g1 y1 g1 y1 g1 y1", //
                    "b1 r1 b1 r1 b1 r1", //
                    "g1 y1 g1 y1 g1 y1", //
                    "b1 y1 b1 g1 b1 y1", //
                    "R5 R6 R7 y1 g1 y1", //
                    "r1 r2 r3 b1 g1 b1"});
    stage.Drag(RedPath);
    stage.Step(FramesFor(PlayerData::RefillDelay) + 1);
    EXPECT_EQ(tracer.TraceMode, AutoTraceController::AutoTraceMode::Tutorial);
    ASSERT_FALSE(player.Matrix().TutorialPath.PathList.empty());
    EXPECT_GE(player.Matrix().TutorialPath.PathList.front().ElementType, 5) << "a path of cubes";
    ASSERT_GT(stage.StepUntil([&] { return message.IsShown(); }, 200), 0);
    EXPECT_EQ(message.Message(), messageOf(PlayTypeMode::MovesHard, 1));
}

TEST(TimeTutorial, TheBarStandsStillAfterEachStepUntilTheNextTouch) {
    GameStage stage{PlayType::Easy, PlayMode::TimeMode, GameStage::Tutorials::New};
    stage.Open();
    PlayerData& player = *stage.Player();
    TimeBarController& bar = *player.GetTimeBarController();
    ASSERT_GT(stage.StepUntil([&] {
        return player.GetGameStatus() == GameStatus::Playing &&
               stage.world.FindComponent<CountDownController>() == nullptr;
    }),
              0);
    auto standsStill = [&] {
        const std::int32_t before = bar.GetElapsedTime();
        const float left = bar.TimeLeft();
        stage.Step(50);
        return !bar.IsStarted() && bar.GetElapsedTime() == before && bar.TimeLeft() == left;
    };
    // The count-down has started the bar; the first step ends with the first resolved path.
    EXPECT_TRUE(bar.IsStarted());
    stage.SetBoard(RedPathBoard);
    stage.Drag(RedPath);
    EXPECT_EQ(player.TutorialState(), 1);
    EXPECT_TRUE(standsStill()) << "after a step the bar waits again";
    stage.Hold(stage.ScreenPointOfCell(1, 1));
    stage.Step();
    EXPECT_TRUE(bar.IsStarted());
}

} // namespace
} // namespace zt::test
