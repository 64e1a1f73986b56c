#include "screens/MessageWindow.h"

#include "presentation/SceneParts.h"
#include "presentation/Stage.h"
#include "services/UiServices.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::Stage;

// Runs a window to its end; returns the seconds it was on screen.
float runToEnd(Stage& stage, engine::SceneObject& window) {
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
    EXPECT_LT(window->LocalPosition().y, 40 - 500) << "rises from 1000 below";
    EXPECT_NEAR(runToEnd(stage, *window), 2.8f, 0.1f);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(stage.status->received.empty()) << "a message does not change the game status";
}

TEST(MessageWindows, GameOverMessageWithoutItsScreenLeavesQuietly) {
    Stage stage;
    auto* window = stage.Make("Themes/0/UI/GameOverMessage", stage.canvas);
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

} // namespace
} // namespace zt
