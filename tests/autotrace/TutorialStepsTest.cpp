// The order of the tutorial steps and their messages, one row per case.

#include "autotrace/TutorialManager.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Kept as a plain 32-bit integer so that the tables can hold it beside ordinary step numbers.
constexpr std::int32_t End = static_cast<std::int32_t>(TutorialStatus::End);

// A step moves on just when the completed step equals the one shown. With 3 shown, completing 2
// returns 3; with 2 shown, completing the later step 5 still returns 2, so a report can neither
// rewind the tutorial nor skip ahead.
TEST(TutorialSteps, ACompletedStepLeadsToItsSuccessorAndAnyOtherKeepsTheStep) {
    struct Case {
        PlayTypeMode mode;
        std::int32_t shown;
        std::int32_t completed;
        std::int32_t next;
    };
    // Successors need not be consecutive: the hard moves tutorial jumps from 2 to 10. End as the
    // shown and completed step must give End again, so a finished tutorial stays finished.
    const Case cases[] = {
        {PlayTypeMode::MovesEasy, 0, 0, 1},     {PlayTypeMode::MovesEasy, 5, 5, 6},
        {PlayTypeMode::MovesEasy, 9, 9, 10},    {PlayTypeMode::MovesEasy, 10, 10, End},
        {PlayTypeMode::MovesEasy, 11, 11, End}, // past the tenth step: no tutorial
        {PlayTypeMode::MovesEasy, 3, 2, 3},     {PlayTypeMode::MovesEasy, 1, -1, 1},
        {PlayTypeMode::MovesEasy, 2, 5, 2},     {PlayTypeMode::MovesHard, 0, 0, 1},
        {PlayTypeMode::MovesHard, 1, 1, 2},     {PlayTypeMode::MovesHard, 2, 2, 10},
        {PlayTypeMode::MovesHard, 3, 3, End},   {PlayTypeMode::MovesHard, 10, 10, End},
        {PlayTypeMode::MovesHard, 1, 0, 1},     {PlayTypeMode::Time, 0, 0, 1},
        {PlayTypeMode::Time, 4, 4, 5},          {PlayTypeMode::Time, 5, 5, End},
        {PlayTypeMode::Time, 2, 1, 2},          {PlayTypeMode::MovesEasy, End, End, End},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " shown " << c.shown
                                        << " completed " << c.completed);
        // The fourth argument is part of the outcome. With 10, completing step 11 ends the easy
        // tutorial; with 12, the same completion leads to step 12, as checked below the loop.
        EXPECT_EQ(TutorialStepAfter(c.mode, c.shown, c.completed, 10), c.next);
    }
    // The easy tutorial's coin and video steps lead back to its last message.
    EXPECT_EQ(TutorialStepAfter(PlayTypeMode::MovesEasy, 11, 11, 12), 12);
    EXPECT_EQ(TutorialStepAfter(PlayTypeMode::MovesEasy, 12, 12, 12), 10);
}

// An empty key means that the step has no text. The not-found flag picks another key in the hard
// row for step 1, while the easy row for step 1 still expects its combo text with the flag set.
TEST(TutorialSteps, EachStepShowsItsOwnMessageAndTheItemStepsNone) {
    struct Case {
        PlayTypeMode mode;
        std::int32_t step;
        bool notFound;
        const char* key;
    };
    const Case cases[] = {
        {PlayTypeMode::MovesEasy, 0, false, "TM_SameColor3Dot"},
        {PlayTypeMode::MovesEasy, 3, false, "TM_ItemRemoveElement"},
        {PlayTypeMode::MovesEasy, 4, false, ""},
        {PlayTypeMode::MovesEasy, 5, false, ""},
        {PlayTypeMode::MovesEasy, 8, false, "TM_ExplainGameOver"},
        {PlayTypeMode::MovesEasy, 10, false, "TM_LastMessage"},
        {PlayTypeMode::MovesEasy, 12, false, "TM_SeeAds"},
        {PlayTypeMode::MovesEasy, 1, true, "TM_Combo1Dot"},
        {PlayTypeMode::MovesHard, 1, false, "TM_SameColor3Cube"},
        {PlayTypeMode::MovesHard, 1, true, "TM_SameColor3CubeNo"},
        {PlayTypeMode::MovesHard, 10, false, ""},
        {PlayTypeMode::Time, 0, false, "TM_Time_TimeLimit"},
        {PlayTypeMode::Time, 4, false, "TM_GetHighestScore"},
        {PlayTypeMode::Time, 5, false, ""},
        {PlayTypeMode::None, 0, false, ""},
    };
    for (const Case& c : cases) {
        // All rows fail on the same source line, so the trace has to tell which mode and step
        // broke.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " step " << c.step);
        EXPECT_EQ(TutorialMessageKey(c.mode, c.step, c.notFound), c.key);
    }
}

TEST(TutorialSteps, ReadingTheHardMessageClearsItsNoCubesFlag) {
    TutorialManager hard;
    hard.Init(PlayType::Hard, PlayMode::MovesMode, 1);
    hard.SetNotFoundPath(true);
    // Called for its side effect alone; the returned text does not matter here.
    hard.GetMessage();
    EXPECT_FALSE(hard.IsNotFoundPath());

    TutorialManager past;
    past.Init(PlayType::Easy, PlayMode::MovesMode, 11);
    EXPECT_EQ(past.GetMessage(), "") << "past the last step there is nothing to say";
    // Step 5 is not the one shown, so the manager stays at 11 instead of ending.
    EXPECT_EQ(past.CompleteTutorial(5), 11);
}

} // namespace
} // namespace zt
