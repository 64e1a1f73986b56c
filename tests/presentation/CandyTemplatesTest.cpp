#include "presentation/Stage.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Every Candy template of the board presentation builds cleanly: known component types, well
// formed properties, every part its components look for. A typo in a theme file shows up here
// instead of as a silently missing look.
TEST(CandyTemplates, EachBuildsWithoutALogLine) {
    const char* paths[] = {
        "Themes/0/Element",
        "Themes/0/ColorManager",
        "Themes/0/UI/CircleSlider",
        "Themes/0/UI/CountDown",
        "Themes/0/UI/UIPlay",
        "Themes/0/UI/UIPlay_Time",
        "Themes/0/UI/LevelUp",
        "Themes/0/UI/LevelUpTime",
        "Themes/0/UI/GameOverMessage",
        "Themes/0/UI/NotificationMessage",
    };
    for (const char* path : paths) {
        test::Stage stage;
        test::LogCapture log;
        EXPECT_NE(stage.world.Instantiate(path, stage.canvas), nullptr) << path;
        stage.Frames(2);
        EXPECT_TRUE(log.Lines().empty()) << path << ": " << log.Lines().front();
    }
}

} // namespace
} // namespace zt
