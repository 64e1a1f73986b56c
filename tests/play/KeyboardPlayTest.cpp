// Playing the board from the keyboard: the cursor's finger traces exactly as a real one, steps
// back with Backspace, and gives way to the mouse.

#include "GameStage.h"
#include "play/KeyboardCursor.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

using engine::Key;

class KeyboardPlay : public ::testing::Test {
protected:
    void SetUp() override {
        stage.Open();
        stage.SetBoard(RedPathBoard);
        cursor = stage.world.FindComponent<KeyboardCursor>();
        ASSERT_NE(cursor, nullptr);
    }
    void keys(std::initializer_list<Key> presses) {
        for (Key key : presses) {
            stage.PressKey(key);
        }
        stage.Step(); // the finger follows a frame later
    }
    // Waits out the refill of a resolved path.
    std::int32_t scoreAfterTheTurn() {
        stage.Step(FramesFor(1.0f));
        return stage.Player()->CurrentScore();
    }

    GameStage stage{PlayType::Easy, PlayMode::MovesMode};
    KeyboardCursor* cursor = nullptr;
};

TEST_F(KeyboardPlay, TheFirstKeyShowsTheCursorAndTheArrowsTraceARedPath) {
    EXPECT_FALSE(cursor->Visible());
    keys({Key::Down});
    EXPECT_TRUE(cursor->Visible());
    EXPECT_EQ(std::pair(cursor->Row(), cursor->Col()), std::pair(4, 3)); // shown, not moved
    keys({Key::Down, Key::DownLeft, Key::Left, Key::Space, Key::Right, Key::Right});
    EXPECT_TRUE(cursor->Tracing());
    EXPECT_EQ(stage.Player()->GetTracedList().size(), 3u);
    keys({Key::Enter});
    EXPECT_FALSE(cursor->Tracing());
    EXPECT_EQ(scoreAfterTheTurn(), 6);
}

TEST_F(KeyboardPlay, BackspaceStepsBackAndOnTheFirstCellDropsTheTrace) {
    keys({Key::Down, Key::Down, Key::Down, Key::Left, Key::Left, Key::Space, Key::Right, Key::Right,
          Key::Backspace});
    EXPECT_EQ(stage.Player()->GetTracedList().size(), 2u);
    EXPECT_EQ(std::pair(cursor->Row(), cursor->Col()), std::pair(6, 2));
    keys({Key::Right, Key::Space}); // extended again, then resolved
    EXPECT_EQ(scoreAfterTheTurn(), 6);

    stage.SetBoard(RedPathBoard);
    keys({Key::Left, Key::Left, Key::Space, Key::Backspace});
    stage.Step(2);
    EXPECT_FALSE(cursor->Tracing());
    EXPECT_TRUE(stage.Player()->GetTracedList().empty());
    EXPECT_EQ(scoreAfterTheTurn(), 6); // nothing more was scored
}

TEST_F(KeyboardPlay, TheMouseKeepsWorkingAlongsideAndHidesTheCursor) {
    keys({Key::Up});
    ASSERT_TRUE(cursor->Visible());
    stage.Drag(RedPath);
    EXPECT_FALSE(cursor->Visible());
    EXPECT_EQ(scoreAfterTheTurn(), 6);
}

} // namespace
} // namespace zt::test
