#include "engine/FrameLoop.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zt::engine {
namespace {

// What an input controller sees each frame, one line per frame.
class TouchRecorder : public Component {
public:
    std::vector<std::string> frames;
    void Update() override {
        const TouchState& t = World().Input();
        std::ostringstream line;
        line << World().FrameCount() << (t.held ? " held " : " up ") << t.position.x << ","
             << t.position.y << (t.began ? " began" : "") << (t.ended ? " ended" : "")
             << (World().BackKeyDown() ? " back" : "");
        if (!t.samples.empty()) {
            line << " |";
        }
        for (const TouchSample& sample : t.samples) {
            const char* kinds[] = {"down", "move", "up"};
            line << " " << kinds[static_cast<int>(sample.kind)] << " " << sample.position.x << ","
                 << sample.position.y;
        }
        frames.push_back(line.str());
    }
};

class EventRecorder : public Component {
public:
    EventRecorder(std::vector<std::string>& l, std::string n) : log(&l), name(std::move(n)) {}
    // Points to a vector owned by the test, so entries written during shutdown can still be read.
    std::vector<std::string>* log;
    std::string name;
    void OnApplicationPause(bool paused) override {
        log->push_back(name + (paused ? " pause@" : " resume@") +
                       std::to_string(World().FrameCount()));
    }
    void OnApplicationQuit() override {
        log->push_back(name + " quit@" + std::to_string(World().FrameCount()));
    }
};

TEST(Input, ScriptedTouchesReachAComponentFrameByFrameInScriptedOrder) {
    HeadlessScript script;
    // Scripted out of frame order on purpose; within frame 3 the move comes after the down.
    script.TouchMove(4, {120, 210})
        .TouchDown(3, {100, 200})
        .TouchMove(3, {110, 205})
        .TouchUp(6, {130, 220})
        .BackKey(7)
        .Tap(9, {5, 6}, 0); // down and up within one frame
    HeadlessBackend backend({320, 568}, script);
    World world;
    auto& recorder = world.CreateObject("Input").AddComponent<TouchRecorder>();
    RunFrames(world, backend, 10);
    EXPECT_EQ(recorder.frames, (std::vector<std::string>{
                                   "0 up 0,0",
                                   "1 up 0,0",
                                   "2 up 0,0",
                                   "3 held 110,205 began | down 100,200 move 110,205",
                                   "4 held 120,210 | move 120,210",
                                   "5 held 120,210",
                                   "6 up 130,220 ended | up 130,220",
                                   "7 up 130,220 back",
                                   "8 up 130,220",
                                   "9 up 5,6 began ended | down 5,6 up 5,6",
                               }));
    EXPECT_EQ(world.ScreenWidth(), 320);
    EXPECT_EQ(world.ScreenHeight(), 568);
}

// The world keeps one touch whatever a backend sends: a second press without a lift is the
// finger still moving, and a lift or a move with nothing held (a hovering mouse) is no news.
TEST(Input, TheWorldKeepsTheSamplesOfOneTouch) {
    HeadlessScript script;
    script.TouchMove(1, {1, 1})
        .TouchUp(2, {2, 2})
        .TouchDown(3, {30, 30})
        .TouchDown(3, {31, 31})
        .TouchUp(4, {40, 40})
        .TouchDown(4, {41, 41})
        .TouchMove(4, {42, 42})
        .TouchUp(5, {50, 50})
        .TouchUp(5, {51, 51});
    HeadlessBackend backend({320, 568}, script);
    World world;
    auto& recorder = world.CreateObject("Input").AddComponent<TouchRecorder>();
    RunFrames(world, backend, 6);
    EXPECT_EQ(recorder.frames, (std::vector<std::string>{
                                   "0 up 0,0",
                                   "1 up 0,0",
                                   "2 up 0,0",
                                   "3 held 31,31 began | down 30,30 move 31,31",
                                   "4 held 42,42 began ended | up 40,40 down 41,41 move 42,42",
                                   "5 up 50,50 ended | up 50,50",
                               }));
}

// The keyboard's finger reports a sample a frame as a touch would, and the real touch wins.
TEST(Input, TheVirtualFingerReportsItsSamples) {
    HeadlessScript script;
    script.TouchDown(6, {9, 9}).TouchUp(7, {9, 9});
    HeadlessBackend backend({320, 568}, script);
    World world;
    auto& recorder = world.CreateObject("Input").AddComponent<TouchRecorder>();
    const std::optional<Vec2> finger[] = {Vec2{10, 10}, Vec2{10, 10}, Vec2{20, 10},
                                          std::nullopt, std::nullopt, Vec2{30, 30}};
    for (const std::optional<Vec2>& at : finger) {
        world.MoveVirtualFinger(at);
        RunFrames(world, backend, 1);
    }
    RunFrames(world, backend, 2);
    EXPECT_EQ(recorder.frames, (std::vector<std::string>{
                                   "0 held 10,10 began | down 10,10",
                                   "1 held 10,10",
                                   "2 held 20,10 | move 20,10",
                                   "3 up 20,10 ended | up 20,10",
                                   "4 up 0,0",
                                   "5 held 30,30 began | down 30,30",
                                   "6 held 9,9 began | down 9,9",
                                   "7 up 9,9 ended | up 9,9",
                               }));
}

TEST(Input, AppEventsReachActiveComponentsOnTheirFrame) {
    HeadlessScript script;
    script.AppEvent(2, AppEvent::Pause)
        .AppEvent(3, AppEvent::Pause) // a second pause is not news
        .AppEvent(4, AppEvent::Resume)
        .AppEvent(6, AppEvent::Quit);
    HeadlessBackend backend({320, 568}, script);
    std::vector<std::string> log; // outlives the world
    World world;
    world.CreateObject("A").AddComponent<EventRecorder>(log, "a");
    SceneObject& off = world.CreateObject("Off");
    // Set inactive before the component is added; the log must then hold no entry from "off".
    off.SetActive(false);
    off.AddComponent<EventRecorder>(log, "off");

    const RunResult result = RunFrames(world, backend, 100);
    EXPECT_TRUE(result.quit);
    // The quit arrives on frame 6, and that frame is still completed: frames 0 to 6 make 7 of the
    // 100 allowed.
    EXPECT_EQ(result.frames, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a pause@2", "a resume@4", "a quit@6"}));
    world.Shutdown(); // quit already delivered: not again
    EXPECT_EQ(log.size(), 3u);
}

TEST(FrameLoop, ClockFollowsTheTargetFrameRateAndItsChanges) {
    HeadlessBackend backend({320, 568});
    World world;
    world.SetTargetFrameRate(25);
    RunFrames(world, backend, 26); // frames 0..25
    EXPECT_EQ(world.FrameCount(), 25);
    // Frame 0 lies at time 0, so frame 25 lies at 25 * 0.04 = 1 second.
    EXPECT_NEAR(world.TimeSinceStart(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(world.DeltaTime(), 0.04f);
    world.SetTargetFrameRate(30);
    {
        test::LogCapture log;
        // A rate of 0 has no frame length, so it is refused with a log line and the 30 set before
        // stays in force.
        world.SetTargetFrameRate(0);
        EXPECT_TRUE(log.Contains("ignored a target frame rate of 0"));
    }
    EXPECT_EQ(world.TargetFrameRate(), 30);
    RunFrames(world, backend, 30);
    // The 30 new frames add 30 / 30 = 1 second to the first one. Time already passed is not
    // recalculated with the new rate.
    EXPECT_NEAR(world.TimeSinceStart(), 2.0, 1e-5);
}

TEST(FrameLoop, GameQuitStopsTheLoopAfterTheFrame) {
    struct Quitter : Component {
        void Update() override {
            if (World().FrameCount() == 4) {
                World().Quit();
            }
        }
    };
    HeadlessBackend backend({320, 568});
    World world;
    world.CreateObject("Q").AddComponent<Quitter>();
    // No frame limit is given, so the call returns only because the component asks to quit on
    // frame 4, the fifth frame.
    const RunResult result = RunFrames(world, backend, std::nullopt);
    EXPECT_TRUE(result.quit);
    EXPECT_EQ(result.frames, 5);
}

TEST(FrameLoop, TheDrawerSeesEveryPresentedFrame) {
    struct CountingDrawer : FrameDrawer {
        std::vector<std::int64_t> frames;
        void Draw(World& world, ScreenSize screen) override {
            EXPECT_EQ(screen, (ScreenSize{450, 800}));
            frames.push_back(world.FrameCount());
        }
    };
    // Declared before the backend, which is given its address, so it is destroyed after it.
    CountingDrawer drawer;
    HeadlessBackend backend({450, 800});
    backend.SetDrawer(&drawer);
    World world;
    RunFrames(world, backend, 3);
    EXPECT_EQ(drawer.frames, (std::vector<std::int64_t>{0, 1, 2}));
}

} // namespace
} // namespace zt::engine
