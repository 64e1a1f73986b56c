#include "engine/FrameLoop.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zt::engine {
namespace {

struct Harness {
    World world;
    HeadlessBackend backend{{320, 568}};
    void Frame() { RunOneFrame(world, backend); }
};

struct Marker : Component {
    std::vector<std::string>* log = nullptr;
    // The log is optional: a marker without one is destroyed silently.
    void OnDestroy() override {
        if (log) {
            log->push_back(Object().Name() + " gone");
        }
    }
};

// Only stores the builders; nothing is built until a load asks for it. They hold the log by
// reference, so it has to live as long as the world.
void RegisterScenes(World& world, std::vector<std::string>& log) {
    for (const char* name : {"Menu", "Game"}) {
        world.RegisterScene(name, [&log, name](World& w) {
            SceneObject& root = w.CreateObject(std::string(name) + "Root");
            root.SetTag("SceneRoot");
            root.AddComponent<Marker>().log = &log;
            log.push_back(std::string(name) + " built");
        });
    }
}

TEST(Scene, BackgroundLoadHoldsActivationUntilAllowed) {
    std::vector<std::string> log; // outlives the world, whose end it records
    Harness h;
    RegisterScenes(h.world, log);
    ASSERT_TRUE(h.world.LoadScene("Menu"));
    h.Frame(); // frame 0

    const std::shared_ptr<SceneLoad> load = h.world.LoadSceneAsync("Game");
    ASSERT_NE(load, nullptr);
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    // Several frames in a row show that the load really holds: progress stops at 0.9, and the old
    // scene stays active until the load is allowed to go on.
    for (int i = 0; i < 5; ++i) {
        h.Frame();
        EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
        EXPECT_FALSE(load->IsDone());
        EXPECT_EQ(h.world.ActiveScene()->Name(), "Menu");
    }
    // The new scene's builder has not run either, so the wait at 0.9 comes before any of its
    // objects exist.
    EXPECT_EQ(log, std::vector<std::string>{"Menu built"});

    load->AllowActivation();
    h.Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(h.world.ActiveScene()->Name(), "Game");
    EXPECT_EQ(h.world.RunningScenes().size(), 1u);
    EXPECT_EQ(h.world.FindWithTag("SceneRoot")->Name(), "GameRoot");
    // The new scene is built before the old one is torn down, so for a moment the objects of both
    // exist.
    EXPECT_EQ(log, (std::vector<std::string>{"Menu built", "Game built", "MenuRoot gone"}));
    // The game's own "unload the previous scene" step finds it already gone.
    EXPECT_FALSE(h.world.UnloadScene("Menu"));
}

TEST(Scene, ALoadAllowedFromTheStartActivatesInTheNextFrame) {
    std::vector<std::string> log; // outlives the world, whose end it records
    Harness h;
    RegisterScenes(h.world, log);
    ASSERT_TRUE(h.world.LoadScene("Menu"));
    h.Frame();
    auto load = h.world.LoadSceneAsync("Game");
    load->AllowActivation();
    h.Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(h.world.ActiveScene()->Name(), "Game");
}

TEST(Scene, LoadingRoutineInTheOldSceneDrivesTheSwitch) {
    // The start-up scene's way of switching: poll the load once per frame from a routine.
    struct Loader : Component {
        std::shared_ptr<SceneLoad> load;
        std::vector<float> seen;
        void Start() override { StartRoutine(LoadGame()); }
        Routine LoadGame() {
            load = World().LoadSceneAsync("Game");
            while (!load->IsDone()) {
                seen.push_back(load->Progress());
                if (load->Progress() >= 0.9f) {
                    load->AllowActivation();
                }
                co_await NextFrame();
            }
        }
    };
    std::vector<std::string> log; // outlives the world, whose end it records
    Harness h;
    RegisterScenes(h.world, log);
    Loader* loader = nullptr;
    h.world.RegisterScene("SceneControl", [&](World& w) {
        loader = &w.CreateObject("SceneController").AddComponent<Loader>();
    });
    ASSERT_TRUE(h.world.LoadScene("SceneControl"));
    const auto loaderHandle = MakeHandle(*loader);
    for (int i = 0; i < 4; ++i) {
        h.Frame();
    }
    EXPECT_EQ(h.world.ActiveScene()->Name(), "Game");
    EXPECT_FALSE(loaderHandle); // unloaded with its scene, its routine with it
    EXPECT_EQ(h.world.Routines().RunningCount(), 0u);
}

TEST(Scene, PersistentObjectsSurviveSceneChanges) {
    std::vector<std::string> log; // outlives the world, whose end it records
    Harness h;
    RegisterScenes(h.world, log);
    ASSERT_TRUE(h.world.LoadScene("Menu"));
    SceneObject& sound = h.world.CreateObject("SoundController");
    SceneObject& child = h.world.CreateObject("Source", &sound);
    h.world.DontDestroyOnLoad(child); // takes the whole tree
    const auto soundHandle = MakeHandle(sound);
    ASSERT_TRUE(h.world.LoadScene("Game"));
    h.Frame();
    EXPECT_TRUE(soundHandle);
    EXPECT_EQ(h.world.Find("SoundController"), &sound);
    EXPECT_EQ(h.world.Find("MenuRoot"), nullptr);
}

TEST(Scene, UnknownScenesAreLoggedNotFatal) {
    test::LogCapture log;
    World world;
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_EQ(world.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(world.UnloadScene("Nowhere"));
    // Three calls but two lines: both loads log the unknown name, while unloading a scene that is
    // not running just returns false.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST(Scene, ObjectsMadeWithoutASceneGoToAnUntitledOneThatALoadReplaces) {
    std::vector<std::string> log; // outlives the world, whose end it records
    Harness h;
    RegisterScenes(h.world, log);
    h.world.CreateObject("Loose");
    EXPECT_EQ(h.world.ActiveScene()->Name(), "Untitled");
    ASSERT_TRUE(h.world.LoadScene("Menu"));
    EXPECT_EQ(h.world.Find("Loose"), nullptr);
    EXPECT_EQ(h.world.RunningScenes().size(), 1u);
}

} // namespace
} // namespace zt::engine
