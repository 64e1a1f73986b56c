#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdl/SdlBackend.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace zt::engine::sdl {
namespace {

// Keeps the touch as the game saw it on every frame.
class InputRecorder : public Component {
public:
    void Update() override {
        frames.push_back(World().Input());
        backKeys += World().BackKeyDown() ? 1 : 0;
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
    std::vector<TouchState> frames;
    int backKeys = 0;
};

TEST(Window, OpensRunsFramesTakesADragAsTouchesAndClosesOnQuit) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "DISPLAY is not set: the window test needs an X server (make test runs "
                        "the suite under xvfb-run)";
    }
    // SDL's own software renderer in the window: the test is about the window and its events,
    // and needs no graphics driver of the X server.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    auto backend = SdlBackend::Open({320, 568}, "Zentarow window test");
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_NE(backend, nullptr);
    backend->KeepLastFrame(true);
    {
        World world;
        SceneObject& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.SetLocalPosition({0, 0, -10});
        camera.AddComponent<Camera>().backgroundColor = {0.1f, 0.2f, 0.3f, 1};
        world.CreateObject("Dot").AddComponent<MeshRenderer>().material->color = {1, 0.5f, 0, 1};
        auto& recorder = world.CreateObject("Recorder").AddComponent<InputRecorder>();

        EXPECT_EQ(RunFrames(world, *backend, 3).frames, 3);
        const ScreenSize screen = backend->Screen();
        ASSERT_GT(screen.width, 0);
        const float scale = static_cast<float>(screen.width) / 320.0f;
        // The frame was really drawn: the dot in the middle, the background around it.
        const PixelImage frame = backend->LastFrame();
        ASSERT_FALSE(frame.Empty());
        EXPECT_EQ(frame.At(frame.width / 2, frame.height / 2), (Pixel{255, 128, 0, 255}));
        EXPECT_EQ(frame.At(2, 2), (Pixel{26, 51, 77, 255}));

        // The X server takes part too: it may move the focus away in the middle of the drag (SDL
        // then lets go of the button by itself), or report where its own pointer stands (the
        // window's centre) between the pushed events. An attempt it interfered with is made
        // again; what it must show is checked below.
        const auto asPushed = [&] {
            const auto& f = recorder.frames;
            return recorder.pauses.empty() && f.size() == 4 && f[0].began && f[0].held &&
                   f[0].position.x == 50 * scale && f[0].position.y == 100 * scale && f[1].held &&
                   !f[1].began && f[1].position.x == 120 * scale && f[2].ended && !f[2].held &&
                   f[2].position.x == 200 * scale && !f[3].held && !f[3].ended;
        };
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (world.IsPaused()) {
                backend->PushMinimised(false);
                RunFrames(world, *backend, 1);
            }
            recorder.frames.clear();
            recorder.pauses.clear();
            backend->PushMouse(SdlBackend::MouseAction::Down, {50, 100});
            RunFrames(world, *backend, 1);
            backend->PushMouse(SdlBackend::MouseAction::Move, {120, 110});
            RunFrames(world, *backend, 1);
            backend->PushMouse(SdlBackend::MouseAction::Move, {200, 120});
            backend->PushMouse(SdlBackend::MouseAction::Up, {200, 120});
            RunFrames(world, *backend, 1);
            RunFrames(world, *backend, 1);
            if (asPushed()) {
                break;
            }
        }

        ASSERT_EQ(recorder.frames.size(), 4u);
        const TouchState& down = recorder.frames[0];
        EXPECT_TRUE(down.began);
        EXPECT_TRUE(down.held);
        EXPECT_FLOAT_EQ(down.position.x, 50 * scale);
        EXPECT_FLOAT_EQ(down.position.y, 100 * scale);
        const TouchState& drag = recorder.frames[1];
        EXPECT_TRUE(drag.held);
        EXPECT_FALSE(drag.began);
        EXPECT_FLOAT_EQ(drag.position.x, 120 * scale);
        const TouchState& up = recorder.frames[2];
        EXPECT_TRUE(up.ended);
        EXPECT_FALSE(up.held);
        EXPECT_FLOAT_EQ(up.position.x, 200 * scale);
        EXPECT_FALSE(recorder.frames[3].held);
        EXPECT_FALSE(recorder.frames[3].ended);

        // The loop is paced to the target frame rate: six frames at 25 per second take at
        // least five periods (a lower bound only, so a busy machine cannot fail it).
        world.SetTargetFrameRate(25);
        RunFrames(world, *backend, 1);
        const auto start = std::chrono::steady_clock::now();
        RunFrames(world, *backend, 6);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_GE(took.count(), 5.0 / 25.0 - 0.005);

        EXPECT_EQ(recorder.backKeys, 0);
        backend->PushBackKey();
        RunFrames(world, *backend, 1);
        EXPECT_EQ(recorder.backKeys, 1);

        // Minimising pauses the app, once; restoring resumes it. The X server may have taken
        // the focus away by itself on a busy machine: start from a running app.
        if (world.IsPaused()) {
            backend->PushMinimised(false);
            RunFrames(world, *backend, 1);
        }
        recorder.pauses.clear();
        backend->PushMinimised(true);
        backend->PushMinimised(true);
        RunFrames(world, *backend, 1);
        EXPECT_TRUE(world.IsPaused());
        backend->PushMinimised(false);
        RunFrames(world, *backend, 1);
        EXPECT_FALSE(world.IsPaused());
        EXPECT_EQ(recorder.pauses, (std::vector<bool>{true, false}));
        backend->PushQuit();
        const RunResult result = RunFrames(world, *backend, 100);
        EXPECT_TRUE(result.quit);
        EXPECT_EQ(result.frames, 1);
        world.Shutdown();
    }
    backend.reset();
}

// A blur covers only a paused game, and a window makes a new one every other frame: the frame
// between shows the last one again, and never a blur older than that.
TEST(Window, ABlurIsMadeAnewEveryOtherFrame) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "DISPLAY is not set: the window test needs an X server";
    }
    setenv("SDL_RENDER_DRIVER", "software", 1);
    auto backend = SdlBackend::Open({320, 568}, "Zentarow blur test");
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_NE(backend, nullptr);
    backend->KeepLastFrame(true);
    {
        World world;
        SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.SetLocalPosition({0, 0, -10});
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.backgroundColor = {0, 0, 0, 1};
        camera.SetBlur(true);
        SceneObject& dot = world.CreateObject("Dot");
        dot.SetLocalScale({4, 4, 1});
        Color& color = dot.AddComponent<MeshRenderer>().material->color;
        // The blurred centre of each frame, the dot red, blue, green, then blue.
        const Color colors[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        std::vector<Pixel> centres;
        for (const Color& next : colors) {
            color = next;
            RunOneFrame(world, *backend);
            const PixelImage shown = backend->LastFrame();
            ASSERT_FALSE(shown.Empty());
            centres.push_back(shown.At(shown.width / 2, shown.height / 2));
        }
        EXPECT_GT(centres[0].r, centres[0].b);
        EXPECT_EQ(centres[1], centres[0]);     // repeated: the dot turned blue beneath it
        EXPECT_GT(centres[2].g, centres[2].r); // new, of the green dot
        EXPECT_EQ(centres[3], centres[2]);
        // Once the blur is off, the world is drawn as it is.
        camera.SetBlur(false);
        color = {0, 0, 1, 1};
        RunOneFrame(world, *backend);
        const PixelImage sharp = backend->LastFrame();
        EXPECT_EQ(sharp.At(sharp.width / 2, sharp.height / 2), (Pixel{0, 0, 255, 255}));
        world.Shutdown();
    }
}

} // namespace
} // namespace zt::engine::sdl
