// Tracing in a real window with the X server's own pointer events (xdotool drives the pointer,
// as a person would): a press whose first move comes in the same frame, and a swipe over four
// cells inside one frame, score exactly what the same trace scores a cell a frame.

#include "engine/FrameLoop.h"
#include "engine/sdl/SdlBackend.h"
#include "play/GameStage.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace zt::test {
namespace {

constexpr const char* kTitle = "Zentarow window trace test";

// Four blues along the top row score 1 + 2 + 3 + 1; nothing else of a colour touches.
const std::vector<std::string> FourBluesBoard = {
    "b1 b2 b3 b1 g1 y1", //
    "g1 y1 g1 y1 r1 g1", //
    "r1 g1 r1 g1 y1 r1", //
    "g1 y1 g1 y1 r1 g1", //
    "r1 g1 r1 g1 y1 r1", //
    "y1 r1 y1 r1 g1 y1", //
};

std::string run(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        pclose(pipe);
    }
    return output;
}

struct Traced {
    std::int32_t score = 0;
    std::int32_t moves = 0;
    std::size_t pathLength = 0;
};

class WindowTrace : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "DISPLAY is not set: the window test needs an X server";
        }
        if (run("command -v xdotool").empty()) {
            GTEST_SKIP() << "xdotool is not installed: it drives the X server's pointer";
        }
    }

    // Opens the window and the game on the four blues; the strokes are lists of xdotool
    // pointer commands (cells named by row and column), each list sent while the game waits,
    // so that it all reaches the game in one frame.
    Traced trace(const std::vector<std::vector<std::string>>& strokes) {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        auto backend = engine::sdl::SdlBackend::Open({320, 568}, kTitle);
        unsetenv("SDL_RENDER_DRIVER");
        EXPECT_NE(backend, nullptr);
        if (backend == nullptr) {
            return {};
        }
        GameStage stage{PlayType::Easy, PlayMode::MovesMode};
        stage.screen = backend->Screen();
        stage.Open();
        stage.SetBoard(FourBluesBoard);
        frames(stage, *backend, 5);
        const std::string window =
            run("xdotool search --sync --name '^" + std::string(kTitle) + "$' | head -n 1");
        EXPECT_FALSE(window.empty());
        const std::string id = window.substr(0, window.find('\n'));
        run("xdotool windowfocus --sync " + id + " 2>/dev/null");
        frames(stage, *backend, 3);
        for (const std::vector<std::string>& stroke : strokes) {
            std::string command = "xdotool";
            for (const std::string& step : stroke) {
                command += " " + pointer(stage, id, step);
            }
            run(command);
            // The X server has the events; give them time to reach the window's queue.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            frames(stage, *backend, 1);
            frames(stage, *backend, 2);
        }
        EXPECT_FALSE(stage.world.IsPaused()) << "the window lost the focus during the trace";
        Traced traced;
        traced.pathLength = stage.Player()->Matrix().SnapShotTracedElementList.size();
        frames(stage, *backend, FramesFor(PlayerData::RefillDelay) + 2);
        traced.score = stage.Player()->CurrentScore();
        traced.moves = stage.Player()->LevelControl().MovesCount();
        stage.world.Shutdown();
        return traced;
    }

    static void frames(GameStage& stage, engine::Backend& backend, int count) {
        for (int i = 0; i < count; ++i) {
            engine::RunOneFrame(stage.world, backend);
        }
    }

    // "down 1 1", "move 1 4" or "up": an xdotool command on the window's point of that cell.
    static std::string pointer(GameStage& stage, const std::string& id, const std::string& step) {
        if (step == "up") {
            return "mouseup 1";
        }
        int row = 0;
        int col = 0;
        char verb[8] = {};
        std::sscanf(step.c_str(), "%7s %d %d", verb, &row, &col);
        const engine::Vec2 at = stage.ScreenPointOfCell(row, col);
        const std::string move = "mousemove --window " + id + " " +
                                 std::to_string(static_cast<int>(at.x)) + " " +
                                 std::to_string(static_cast<int>(at.y));
        return std::string(verb) == "down" ? move + " mousedown 1" : move;
    }
};

TEST_F(WindowTrace, AQuickFingerScoresWhatTheSlowTraceScores) {
    const Traced slow = trace({{"down 1 1"}, {"move 1 2"}, {"move 1 3"}, {"move 1 4"}, {"up"}});
    ASSERT_EQ(slow.pathLength, 4u);
    EXPECT_EQ(slow.score, 7);
    EXPECT_EQ(slow.moves, 19);

    const struct {
        const char* what;
        std::vector<std::vector<std::string>> strokes;
    } cases[] = {
        {"pressed and moved in one frame",
         {{"down 1 1", "move 1 2"}, {"move 1 3"}, {"move 1 4"}, {"up"}}},
        {"four cells inside one frame", {{"down 1 1", "move 1 4", "up"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Traced quick = trace(c.strokes);
        EXPECT_EQ(quick.pathLength, slow.pathLength);
        EXPECT_EQ(quick.score, slow.score);
        EXPECT_EQ(quick.moves, slow.moves);
    }
}

} // namespace
} // namespace zt::test
