#include "engine/FrameLoop.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/LogCapture.h"
#include "support/SwallowedExceptions.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace zt::engine {
namespace {

// Records the frame on which each of its routines got past its wait.
class Waiter : public Component {
public:
    std::vector<std::int64_t> fired;

    Routine WaitSecondsThenMark(float seconds) {
        co_await WaitSeconds(seconds);
        fired.push_back(World().FrameCount());
    }
    Routine NextFrameThenMark() {
        co_await NextFrame();
        fired.push_back(World().FrameCount());
    }
    Routine UntilThenMark(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        fired.push_back(World().FrameCount());
    }
    Routine Ticker(int times) {
        for (int i = 0; i < times; ++i) {
            co_await NextFrame();
            fired.push_back(World().FrameCount());
        }
    }
    Routine Inner(float seconds, int mark) {
        co_await WaitSeconds(seconds);
        fired.push_back(mark * 100 + World().FrameCount());
    }
    Routine Outer() {
        co_await Inner(0.1f, 1); // 3 frames at 30 fps: frame 3
        co_await Inner(0.0f, 2); // the next frame
        Routine kept = Inner(0.1f, 3);
        co_await kept;
        co_await kept; // already finished: straight on
        fired.push_back(World().FrameCount());
    }
    Routine Immediate() { co_return; }
    Routine OuterOfImmediate() {
        co_await Immediate();
        fired.push_back(-1); // in the same step as the start
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine ThrowsSomethingElse() {
        co_await NextFrame();
        throw 7;
    }
};

// Runs the world for frames frames in a headless backend, calling onFrame before each.
struct Harness {
    World world;
    HeadlessBackend backend{{320, 568}};
    void Run(std::int64_t frames) { RunFrames(world, backend, frames); }
    // Runs up to and including the given frame, and does nothing if that frame has passed. With -1
    // it runs nothing, as the first upcoming frame is 0.
    void RunUntilFrame(std::int64_t frame) {
        while (world.UpcomingFrame() <= frame) {
            RunOneFrame(world, backend);
        }
    }
};

TEST(Routine, WaitSecondsResumesOnTheDocumentedFrame) {
    struct Case {
        int fps;
        float seconds;
        std::int64_t startFrame;
        std::int64_t expected;
    };
    // The wait is seconds times the rate, rounded up, and at least one frame. 0.5 s at 25 fps from
    // frame 7 is 12.5, so 13 frames, ending on 20; 0.01 s is a quarter of a frame and still takes
    // one, from 3 to 4.
    const Case cases[] = {
        {25, 0.5f, 0, 13}, // 12.5 frames round up
        {25, 1.0f, 0, 25}, // exactly on a frame: float rounding must not push it to 26
        {30, 0.5f, 0, 15}, {25, 0.5f, 7, 20},  {25, 0.0f, 3, 4}, // never in the frame it began
        {25, 0.01f, 3, 4}, {30, 2.0f, 10, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fps << " fps, " << c.seconds << " s from frame " << c.startFrame);
        Harness h;
        h.world.SetTargetFrameRate(c.fps);
        auto& waiter = h.world.CreateObject("Waiter").AddComponent<Waiter>();
        // Stops one frame short, so that the starter, created below, takes part in frame
        // startFrame from its beginning.
        h.RunUntilFrame(c.startFrame - 1);
        // Started from inside frame startFrame, as a component's Update would.
        struct Starter : Component {
            Waiter* target = nullptr;
            float seconds = 0;
            std::int64_t at = 0;
            void Update() override {
                // Update runs on every frame, so this test on the number keeps the routine from
                // being started more than once.
                if (World().FrameCount() == at) {
                    target->StartRoutine(target->WaitSecondsThenMark(seconds));
                }
            }
        };
        auto& starter = h.world.CreateObject("Starter").AddComponent<Starter>();
        starter.target = &waiter;
        starter.seconds = c.seconds;
        starter.at = c.startFrame;
        // The five extra frames would reveal a routine that fired a second time.
        h.RunUntilFrame(c.expected + 5);
        EXPECT_EQ(waiter.fired, std::vector<std::int64_t>{c.expected});
    }
}

TEST(Routine, NextFrameAndWaitUntilResumeOnLaterFrames) {
    Harness h;
    auto& waiter = h.world.CreateObject("Waiter").AddComponent<Waiter>();
    bool flag = true; // already true: still not in the frame the wait began
    h.RunUntilFrame(2);
    waiter.StartRoutine(waiter.NextFrameThenMark());
    waiter.StartRoutine(waiter.UntilThenMark(&flag));
    h.RunUntilFrame(3);
    // Both were started between frames 2 and 3. Frame 2 counts as the one where the waits began,
    // so 3 is the earliest they can end.
    EXPECT_EQ(waiter.fired, (std::vector<std::int64_t>{3, 3}));

    waiter.fired.clear();
    flag = false;
    waiter.StartRoutine(waiter.UntilThenMark(&flag));
    h.RunUntilFrame(6);
    EXPECT_TRUE(waiter.fired.empty());
    // Set between frames 6 and 7, so the condition is first found true on frame 7.
    flag = true;
    h.RunUntilFrame(7);
    EXPECT_EQ(waiter.fired, std::vector<std::int64_t>{7});
}

TEST(Routine, StoppedRoutineNeverFiresAndItsHandleReadsStopped) {
    Harness h;
    auto& waiter = h.world.CreateObject("Waiter").AddComponent<Waiter>();
    const RoutineHandle kept = waiter.StartRoutine(waiter.WaitSecondsThenMark(0.1f));
    // An identical routine that is not stopped shows that StopRoutine ends the one named by the
    // handle and leaves others of the same component running.
    const RoutineHandle other = waiter.StartRoutine(waiter.WaitSecondsThenMark(0.1f));
    EXPECT_TRUE(kept.IsRunning());
    waiter.StopRoutine(kept);
    EXPECT_FALSE(kept.IsRunning());
    h.Run(20);
    EXPECT_EQ(waiter.fired.size(), 1u); // only the other one
    EXPECT_FALSE(other.IsRunning());    // finished
    EXPECT_EQ(h.world.Routines().RunningCount(), 0u);
}

TEST(Routine, StopAllRoutinesEndsOnlyThatComponentsRoutines) {
    Harness h;
    auto& stopped = h.world.CreateObject("Stopped").AddComponent<Waiter>();
    auto& other = h.world.CreateObject("Other").AddComponent<Waiter>();
    const RoutineHandle ticker = stopped.StartRoutine(stopped.Ticker(100));
    const RoutineHandle outer = stopped.StartRoutine(stopped.Outer());
    other.StartRoutine(other.Ticker(3));
    h.Run(2);
    stopped.StopAllRoutines();
    EXPECT_FALSE(ticker.IsRunning());
    EXPECT_FALSE(outer.IsRunning());
    h.Run(10);
    EXPECT_EQ(stopped.fired, std::vector<std::int64_t>{1}); // the ticker's first frame only
    EXPECT_EQ(other.fired, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(h.world.Routines().RunningCount(), 0u);
}

TEST(Routine, RoutineEndsWithItsOwnerAndNeverFiresAfterDestroy) {
    Harness h;
    SceneObject& object = h.world.CreateObject("Waiter");
    auto& waiter = object.AddComponent<Waiter>();
    // With 100 ticks the routine cannot finish by itself within the few frames run here, so its
    // end must come from its owner.
    const RoutineHandle handle = waiter.StartRoutine(waiter.Ticker(100));
    h.Run(3);
    // Three frames have run, 0 to 2. A routine started before frame 0 treats that frame as the one
    // its wait began in, so it first ticks on frame 1.
    ASSERT_EQ(waiter.fired.size(), 2u); // frames 1 and 2
    object.Destroy();
    // Destroyed between frames: the next frame must not resume it, even though the object is
    // still there until that frame ends.
    h.Run(1);
    // From here on the test asks the handle and the world, not the waiter, which goes away with
    // its object.
    EXPECT_FALSE(handle.IsRunning());
    h.Run(5);
    EXPECT_EQ(h.world.Routines().RunningCount(), 0u);
}

TEST(Routine, EndOfFrameResumesAfterTheFrameWasDrawn) {
    struct Photographer : Component {
        std::vector<std::string>* events = nullptr;
        void Update() override {
            // The routine starts in Update, which comes before drawing, so its first wait can
            // still end within frame 2.
            if (World().FrameCount() == 2) {
                StartRoutine(Photograph());
            }
        }
        Routine Photograph() {
            co_await WaitForEndOfFrame();
            events->push_back("photo@" + std::to_string(World().FrameCount()));
            co_await WaitForEndOfFrame(); // begun at the end of a frame: the next one's end
            events->push_back("photo@" + std::to_string(World().FrameCount()));
        }
    };
    struct Drawer : FrameDrawer {
        std::vector<std::string>* events = nullptr;
        void Draw(World& world, ScreenSize) override {
            events->push_back("draw@" + std::to_string(world.FrameCount()));
        }
    };
    std::vector<std::string> events;
    Drawer drawer;
    drawer.events = &events;
    Harness h;
    h.backend.SetDrawer(&drawer);
    h.world.CreateObject("Camera").AddComponent<Photographer>().events = &events;
    h.Run(5);
    // Each photo entry directly follows the draw entry of its frame. The second wait begins after
    // frame 2 was drawn and so lasts until frame 3 is drawn.
    EXPECT_EQ(events, (std::vector<std::string>{"draw@0", "draw@1", "draw@2", "photo@2", "draw@3",
                                                "photo@3", "draw@4"}));
}

TEST(Routine, ARoutineAwaitsAnotherAndGoesOnWhenItEnds) {
    Harness h;
    auto& waiter = h.world.CreateObject("Waiter").AddComponent<Waiter>();
    h.RunUntilFrame(0);
    const RoutineHandle outer = waiter.StartRoutine(waiter.Outer());
    waiter.StartRoutine(waiter.OuterOfImmediate());
    // Starting a routine runs it at once up to its first real wait. Awaiting one that finishes
    // immediately is no such wait, so the mark is there before another frame has run.
    EXPECT_EQ(waiter.fired, std::vector<std::int64_t>{-1});
    h.RunUntilFrame(20);
    // Started after frame 0: 3 frames give 103, the zero wait one more and 204, and 3 further
    // frames 307. The outer routine goes on in the same frame 7, as its second await of the
    // finished routine costs nothing.
    EXPECT_EQ(waiter.fired, (std::vector<std::int64_t>{-1, 103, 204, 307, 7}));
    EXPECT_FALSE(outer.IsRunning());
    EXPECT_EQ(h.world.Routines().RunningCount(), 0u);
}

TEST(Routine, StoppingTheOuterRoutineEndsTheInnerOne) {
    Harness h;
    auto& waiter = h.world.CreateObject("Waiter").AddComponent<Waiter>();
    h.RunUntilFrame(0);
    const RoutineHandle outer = waiter.StartRoutine(waiter.Outer());
    h.RunUntilFrame(1);
    // The outer routine is stopped while the first inner one is still in its three-frame wait. Had
    // the inner one lived on, it would have marked 103 on frame 3.
    waiter.StopRoutine(outer);
    h.RunUntilFrame(20);
    EXPECT_TRUE(waiter.fired.empty());
}

TEST(Routine, SeveralRunAtOnceInStartOrder) {
    Harness h;
    auto& waiter = h.world.CreateObject("Waiter").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Ticker(3));
    waiter.StartRoutine(waiter.Ticker(2));
    h.Run(5);
    // The two take turns frame by frame instead of one after the other; the final 3 belongs to the
    // longer one, after the shorter has ended.
    EXPECT_EQ(waiter.fired, (std::vector<std::int64_t>{1, 1, 2, 2, 3}));
}

TEST(Routine, AnExceptionEndsOnlyThatRoutineWithALogLine) {
    test::ExpectSwallowedExceptions expected;
    test::LogCapture log;
    Harness h;
    auto& waiter = h.world.CreateObject("Waiter").AddComponent<Waiter>();
    const RoutineHandle bad = waiter.StartRoutine(waiter.Throws());
    const RoutineHandle odd = waiter.StartRoutine(waiter.ThrowsSomethingElse());
    waiter.StartRoutine(waiter.Ticker(3));
    h.Run(5);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_FALSE(odd.IsRunning());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Routine: ended by an exception: boom",
                                                     "Routine: ended by an unknown exception"}));
    EXPECT_EQ(expected.Lines(), log.Lines());
    EXPECT_EQ(waiter.fired.size(), 3u);
}

// The test programs fail a test whose routine threw unless the test expected it. The report
// the listener makes after each test is made here early, inside the failure check.
TEST(Routine, AnUnexpectedExceptionFailsTheTestItRanIn) {
    test::LogCapture log;
    Harness h;
    auto& waiter = h.world.CreateObject("Waiter").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Throws());
    h.Run(3);
    EXPECT_NONFATAL_FAILURE(test::ReportSwallowedExceptions(),
                            "Routine: ended by an exception: boom");
}

TEST(Routine, AnExpectationOfAnExceptionFailsWhenNoneCame) {
    EXPECT_NONFATAL_FAILURE({ test::ExpectSwallowedExceptions expected; },
                            "expected to end by an exception, and none did");
}

} // namespace
} // namespace zt::engine
