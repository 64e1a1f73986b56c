#include "screens/MessageWindow.h"

#include "presentation/SceneParts.h"
#include "presentation/Stage.h"
#include "services/UiServices.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace zt {
namespace {

using test::Stage;

// Runs a window to its end; returns the seconds it was on screen.
float runToEnd(Stage& stage, engine::SceneObject& window) {
    // The window is destroyed while the frames run, so the condition asks the handle and not the
    // reference.
    auto handle = engine::MakeHandle(window);
    const int frames = stage.FramesUntil([&] { return !handle; });
    return static_cast<float>(frames) * Stage::kFrame;
}

TEST(MessageWindows, GameOverMessageHoldsTwoSecondsThenStartsTheBonusCount) {
    Stage stage;
    auto* window = stage.Make("Themes/0/UI/GameOverMessage", stage.canvas);
    window->SetLocalPosition({0, 40, 0});
    int started = 0;
    window->GetComponent<UIGameOverMessageController>()->StartAddingTutorialCoins = [&] {
        ++started;
    };
    stage.Frame();
    EXPECT_EQ(LabelText(window->FindChild("GameOver_MessageLabel")),
              RemoveBackSlashEscapeString(BuiltInEnglishText("TM_LastMessage")));
    // After one frame the window must still be below -460, though it was placed at 40.
    EXPECT_LT(window->LocalPosition().y, 40 - 500) << "rises from 1000 below";
    EXPECT_NEAR(runToEnd(stage, *window), 2.8f, 0.1f);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(stage.status->received.empty()) << "a message does not change the game status";
}

TEST(MessageWindows, GameOverMessageWithoutItsScreenLeavesQuietly) {
    Stage stage;
    auto* window = stage.Make("Themes/0/UI/GameOverMessage", stage.canvas);
    // StartAddingTutorialCoins stays unset here, and the window must still run its full time.
    EXPECT_NEAR(runToEnd(stage, *window), 2.8f, 0.1f);
}

TEST(MessageWindows, NotificationShowsTheCoinsNoticeAndGoesAway) {
    Stage stage;
    auto* window = stage.Make("Themes/0/UI/NotificationMessage", stage.canvas);
    stage.Frame();
    EXPECT_EQ(LabelText(window->FindChild("NotificationMessage")),
              RemoveBackSlashEscapeString(BuiltInEnglishText("NF_Message_GotCoins")));
    EXPECT_NEAR(runToEnd(stage, *window), 2.8f, 0.1f);
}

// The game-over screen's banner: drawn with its text from the frame it is built, above where it
// settles, never below it (the buttons under the card stay clear).
TEST(MessageWindows, CoinsBannerDropsInWithItsTextOnOneLine) {
    Stage stage;
    auto* window = stage.Make("Themes/0/UI/CoinsBanner", stage.canvas);
    EXPECT_EQ(LabelText(window->FindChild("NotificationMessage")),
              JoinedLines(RemoveBackSlashEscapeString(BuiltInEnglishText("NF_Message_GotCoins"))));
    const float settled = 263.0f;
    float lowest = window->LocalPosition().y;
    EXPECT_GT(lowest, settled + 100.0f) << "starts above";
    auto handle = engine::MakeHandle(*window);
    stage.FramesUntil([&] {
        if (handle) {
            lowest = std::min(lowest, window->LocalPosition().y);
        }
        return !handle;
    });
    EXPECT_GE(lowest, settled - 10.0f);
}

TEST(MessageWindows, JoinedLinesKeepsTheLanguagesOwnSpacing) {
    const std::pair<const char*, const char*> cases[] = {
        {"You got coins\nfor coming back!", "You got coins for coming back!"},
        {"おかえりなさい！\nコインをどうぞ！", "おかえりなさい！コインをどうぞ！"},
        {"欢迎回来，\n送你金币！", "欢迎回来，送你金币！"},
        {"돌아오신 기념으로\n코인을 드려요!", "돌아오신 기념으로 코인을 드려요!"},
        {"one line", "one line"},
        {"", ""},
    };
    for (const auto& [text, joined] : cases) {
        EXPECT_EQ(JoinedLines(RemoveBackSlashEscapeString(text)), joined) << text;
    }
}

} // namespace
} // namespace zt
