#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "engine/StillFrames.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdl/SdlBackend.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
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

// SDL's own software renderer in the window: the tests are about the window and its events,
// and need no graphics driver of the X server.
std::unique_ptr<SdlBackend> openSoftwareWindow(const char* title) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    auto backend = SdlBackend::Open({320, 568}, title);
    unsetenv("SDL_RENDER_DRIVER");
    if (backend) {
        backend->KeepLastFrame(true);
    }
    return backend;
}

// A window showing an orange dot on a dark blue background, with the touch recorded.
class WindowRun : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "DISPLAY is not set: the window test needs an X server (make test "
                            "runs the suite under xvfb-run)";
        }
        backend_ = openSoftwareWindow("Zentarow window test");
        ASSERT_NE(backend_, nullptr);
        world_ = std::make_unique<World>();
        SceneObject& camera = world_->CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.SetLocalPosition({0, 0, -10});
        camera.AddComponent<Camera>().backgroundColor = {0.1f, 0.2f, 0.3f, 1};
        world_->CreateObject("Dot").AddComponent<MeshRenderer>().material->color = {1, 0.5f, 0, 1};
        recorder_ = &world_->CreateObject("Recorder").AddComponent<InputRecorder>();
        EXPECT_EQ(run(3).frames, 3);
    }
    void TearDown() override {
        if (world_) {
            world_->Shutdown();
        }
        world_.reset();
        backend_.reset();
    }

    RunResult run(std::int64_t frames) { return RunFrames(*world_, *backend_, frames); }
    // The X server may have taken the focus away by itself on a busy machine: start from a
    // running app.
    void resumeIfPaused() {
        if (world_->IsPaused()) {
            backend_->PushMinimised(false);
            run(1);
        }
    }

    std::unique_ptr<SdlBackend> backend_;
    std::unique_ptr<World> world_;
    InputRecorder* recorder_ = nullptr;
};

TEST_F(WindowRun, DrawsTheFrame) {
    // The dot in the middle, the background around it.
    const PixelImage frame = backend_->LastFrame();
    ASSERT_FALSE(frame.Empty());
    EXPECT_EQ(frame.At(frame.width / 2, frame.height / 2), (Pixel{255, 128, 0, 255}));
    EXPECT_EQ(frame.At(2, 2), (Pixel{26, 51, 77, 255}));
}

TEST_F(WindowRun, TakesADragAsTouches) {
    const ScreenSize screen = backend_->Screen();
    ASSERT_GT(screen.width, 0);
    const float scale = static_cast<float>(screen.width) / 320.0f;
    // The X server takes part too: it may move the focus away in the middle of the drag (SDL
    // then lets go of the button by itself), or report where its own pointer stands (the
    // window's centre) between the pushed events. An attempt it interfered with is made
    // again; what it must show is checked below.
    const auto asPushed = [&] {
        const auto& f = recorder_->frames;
        return recorder_->pauses.empty() && f.size() == 4 && f[0].began && f[0].held &&
               f[0].position.x == 50 * scale && f[0].position.y == 100 * scale && f[1].held &&
               !f[1].began && f[1].position.x == 120 * scale && f[2].ended && !f[2].held &&
               f[2].position.x == 200 * scale && !f[3].held && !f[3].ended;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        resumeIfPaused();
        recorder_->frames.clear();
        recorder_->pauses.clear();
        backend_->PushMouse(SdlBackend::MouseAction::Down, {50, 100});
        run(1);
        backend_->PushMouse(SdlBackend::MouseAction::Move, {120, 110});
        run(1);
        backend_->PushMouse(SdlBackend::MouseAction::Move, {200, 120});
        backend_->PushMouse(SdlBackend::MouseAction::Up, {200, 120});
        run(1);
        run(1);
        if (asPushed()) {
            break;
        }
    }

    const std::vector<TouchState>& frames = recorder_->frames;
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_TRUE(frames[0].began);
    EXPECT_TRUE(frames[0].held);
    EXPECT_FLOAT_EQ(frames[0].position.x, 50 * scale);
    EXPECT_FLOAT_EQ(frames[0].position.y, 100 * scale);
    EXPECT_TRUE(frames[1].held);
    EXPECT_FALSE(frames[1].began);
    EXPECT_FLOAT_EQ(frames[1].position.x, 120 * scale);
    EXPECT_TRUE(frames[2].ended);
    EXPECT_FALSE(frames[2].held);
    EXPECT_FLOAT_EQ(frames[2].position.x, 200 * scale);
    EXPECT_FALSE(frames[3].held);
    EXPECT_FALSE(frames[3].ended);
}

TEST_F(WindowRun, PacesFramesToTheTargetRate) {
    // Six frames at 25 per second take at least five periods (a lower bound only, so a busy
    // machine cannot fail it).
    world_->SetTargetFrameRate(25);
    run(1);
    const auto start = std::chrono::steady_clock::now();
    run(6);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took.count(), 5.0 / 25.0 - 0.005);
}

// Moves its object a little every frame while on.
class Mover : public Component {
public:
    void Update() override {
        if (on) {
            Object().SetLocalPosition(Object().LocalPosition() + Vec3{0.01f, 0, 0});
        }
    }
    bool on = false;
};

// A window whose picture stands still stops presenting and waits for events; a touch wakes it at
// once, and a world that moves is shown every frame.
TEST_F(WindowRun, AStillPictureIsNotPresentedAgainAndATouchWakesTheLoop) {
    resumeIfPaused();
    world_->SetTargetFrameRate(25);
    run(2);
    const std::int64_t shown = backend_->ShownFrames();
    const PixelImage picture = backend_->LastFrame();
    run(StillFrames::RestAfterFrames + 2);
    EXPECT_EQ(backend_->ShownFrames(), shown) << "the same picture is not presented again";
    EXPECT_TRUE(backend_->Resting());
    EXPECT_EQ(backend_->LastFrame().pixels, picture.pixels);

    // At rest the loop waits for an event rather than a frame's period; a pushed touch ends the
    // wait at once (well within the resting period) and the frame takes it.
    backend_->PushMouse(SdlBackend::MouseAction::Down, {50, 100});
    const auto start = std::chrono::steady_clock::now();
    backend_->WaitForNextFrame(world_->TargetFrameRate());
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited.count(), StillFrames::RestingPeriod * 0.75);
    recorder_->frames.clear();
    run(1);
    EXPECT_FALSE(backend_->Resting()) << "a frame with input ends the rest";
    ASSERT_FALSE(recorder_->frames.empty());
    EXPECT_TRUE(recorder_->frames.front().began);
    backend_->PushMouse(SdlBackend::MouseAction::Up, {50, 100});
    run(1);

    Mover& mover = world_->Find("Dot")->AddComponent<Mover>();
    mover.on = true;
    const std::int64_t before = backend_->ShownFrames();
    run(6);
    EXPECT_EQ(backend_->ShownFrames(), before + 6) << "every frame of a moving world is shown";
    EXPECT_FALSE(backend_->Resting());
    mover.on = false;
    run(StillFrames::RestAfterFrames + 1);
    EXPECT_TRUE(backend_->Resting());
}

TEST_F(WindowRun, TakesTheBackKey) {
    EXPECT_EQ(recorder_->backKeys, 0);
    backend_->PushBackKey();
    run(1);
    EXPECT_EQ(recorder_->backKeys, 1);
}

TEST_F(WindowRun, MinimisingPausesOnceAndRestoringResumes) {
    resumeIfPaused();
    recorder_->pauses.clear();
    backend_->PushMinimised(true);
    backend_->PushMinimised(true);
    run(1);
    EXPECT_TRUE(world_->IsPaused());
    backend_->PushMinimised(false);
    run(1);
    EXPECT_FALSE(world_->IsPaused());
    EXPECT_EQ(recorder_->pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowRun, ClosesOnQuit) {
    backend_->PushQuit();
    const RunResult result = run(100);
    EXPECT_TRUE(result.quit);
    EXPECT_EQ(result.frames, 1);
}

// A blur covers only a paused game, and a window makes a new one every other frame: the frame
// between shows the last one again, and never a blur older than that.
TEST(Window, ABlurIsMadeAnewEveryOtherFrame) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "DISPLAY is not set: the window test needs an X server";
    }
    auto backend = openSoftwareWindow("Zentarow blur test");
    ASSERT_NE(backend, nullptr);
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
