#pragma once

// A headless run of the app's scenes for the screen and scene-flow tests: the game's templates,
// the records in a temporary folder, 25 frames per second, and the back key and app events
// driven frame by frame. Start() builds the start-up scene the way the app does.

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "persistence/RankingDataController.h"
#include "persistence/SaveFileKey.h"
#include "persistence/ScoreDataController.h"
#include "platform/DataFolder.h"
#include "play/GameScene.h"
#include "screens/GameSceneRegistration.h"
#include "screens/MenuScene.h"
#include "screens/SceneController.h"
#include "services/Lang.h"
#include "services/SceneParameter.h"
#include "support/SteppedFinger.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace zt::test {

inline constexpr float MenuFrameTime = 0.04f;

// The settings as the file holds them, read apart from the game's own record (which the running
// screens keep using).
inline std::unique_ptr<ConfigDataController> StoredConfig() {
    auto stored =
        std::make_unique<ConfigDataController>(platform::DataFolder(), std::string(SaveFileKey()));
    (void)stored->LoadData();
    return stored;
}

class MenuStage {
public:
    explicit MenuStage(bool openGameDirectly = false) : world(ZT_TEST_ASSETS_DIR) {
        platform::SetDataFolder(folder.Path());
        resetRecords();
        SceneParameter::Instance().Reset();
        SceneParameter::Instance().RandomSeed(20261222);
        world.SetTargetFrameRate(25);
        RegisterGameScene(world);
        world.RegisterScene(SceneControlSceneName, [openGameDirectly](engine::World& w) {
            BuildSceneControlScene(w, openGameDirectly);
        });
        world.RegisterScene(MenuSceneName, BuildMenuScene);
    }
    ~MenuStage() {
        world.Shutdown();
        SceneParameter::Instance().Reset();
        resetRecords();
    }

    static void resetRecords() {
        Lang::ResetInstance();
        ConfigDataController::ResetInstance();
        GameDataController::ResetInstance();
        ScoreDataController::ResetInstance();
        RankingDataController::ResetInstance();
    }

    void Start(const char* scene = SceneControlSceneName) {
        Step();
        ASSERT_TRUE(world.LoadScene(scene));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::FrameInput input;
            input.touches = finger.NextFrame(held, touch);
            input.backKeyDown = backKey;
            input.events = events;
            input.keysDown = keys;
            backKey = false;
            events.clear();
            keys.clear();
            world.StepFrame(input, MenuFrameTime, {640, 1136});
        }
    }
    // Frames until the condition holds (at most limit); -1 when it never does.
    template <typename Condition> int StepUntil(Condition condition, int limit = 500) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (condition()) {
                return i;
            }
        }
        return -1;
    }
    // Frames until the named scene is the one running.
    int StepUntilScene(const std::string& name, int limit = 500) {
        return StepUntil([&] { return RunningScene() == name; }, limit);
    }
    std::string RunningScene() const {
        const engine::Scene* scene = world.ActiveScene();
        return scene != nullptr ? scene->Name() : std::string();
    }
    void PressBackKey() { backKey = true; }
    void PressKey(engine::Key key) { keys.push_back(key); }
    // The one finger, in screen pixels, for the next frames.
    void Hold(engine::Vec2 at) {
        held = true;
        touch = at;
    }
    void Lift() { held = false; }

    template <typename T> T* Find() const { return world.FindComponent<T>(); }

    TemporaryDataFolder folder;
    engine::World world;
    bool backKey = false;
    bool held = false;
    SteppedFinger finger;
    engine::Vec2 touch;
    std::vector<engine::AppEvent> events;
    std::vector<engine::Key> keys;
};

} // namespace zt::test
