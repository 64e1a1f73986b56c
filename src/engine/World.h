#pragma once

// The World is the running game as the engine sees it: the scenes and the objects that live
// across them, the frame clock, this frame's input, the screen size and the templates. There
// is one per run; every scene object and component can reach it (Object().World()).
//
// One frame (StepFrame, driven by the frame loop in engine/FrameLoop.h):
//   1. the clock advances (frame 0 has time 0) and this frame's input and screen size apply;
//   2. application events (pause, resume, quit) reach the components of active objects;
//   3. background scene loads progress; a load allowed to activate builds its scene now;
//   4. Start runs for every component running for the first time;
//   5. Update runs for every enabled component of every active object, in tree order
//      (persistent objects first, then the scenes in load order; parents before children,
//      siblings and components in the order they were added);
//   6. routines whose wait is over resume (see engine/Routine.h);
//   7. destroyed components and objects run OnDestroy and are released; unloaded scenes go.
// The backend then draws the frame, and FinishFrame resumes the routines waiting for the end
// of the frame (and releases what they destroyed).
//
// Finding objects. Find, FindWithTag and FindAllWithTag look through the running scenes and
// the persistent objects, in the same tree order, at objects active in the hierarchy and not
// being destroyed. Controllers find their partners once, when they awake or start, and keep
// them (as a Handle where the partner may go first).

#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::engine {

class TemplateLibrary;

class World {
public:
    // assetsDir holds the game's resources ("templates/", language files, ...).
    explicit World(std::filesystem::path assetsDir = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ---
    // A new, active, untagged object with an identity transform. Under parent, or at the root
    // of the active scene when parent is nullptr. With keepWorldPosition its world transform is
    // the identity (its local values undo the parent's), otherwise its local one.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr,
                              bool keepWorldPosition = false);
    // By name, or by a path of names from a root object ("UICanvas/Panel").
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // The first component of type T on an active object, in tree order.
    template <typename T> T* FindComponent() const {
        T* found = nullptr;
        forEachFindable([&](SceneObject& object) {
            found = object.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    // Moves a root object (or the root of the object's tree) to the persistent objects, which
    // no scene change unloads: the process-wide single instances live there.
    void DontDestroyOnLoad(SceneObject& object);
    // The persistent objects, as a scene of their own (drawn and touched like the others).
    const Scene& PersistentObjects() const { return *persistent_; }

    // --- time ---
    float DeltaTime() const { return clock_.deltaTime; }
    double TimeSinceStart() const { return clock_.timeSinceStart; }
    std::int64_t FrameCount() const { return clock_.frameCount; }
    // The number the next StepFrame will give its frame (0 before the first frame has run).
    std::int64_t UpcomingFrame() const { return firstFrame_ ? 0 : clock_.frameCount + 1; }
    // Frames per second the loop aims at (the game uses 25 or 30); 30 until set. Values
    // outside 1..240 are logged and ignored. Takes effect from the next frame.
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return targetFrameRate_; }
    // Whether a window backend waits for the display's refresh; off unless set. The game
    // switches it off and paces by the target frame rate.
    void SetVerticalSync(bool on) { verticalSync_ = on; }
    bool VerticalSync() const { return verticalSync_; }
    // Something on screen moves for a reason of its own this frame (play animates, a bar runs):
    // the scene is not at rest. A frame with input (a touch, a key, an application event) counts
    // as motion by itself. Ambient motion (a background's slow turn) reads SecondsSinceMotion and
    // comes to rest once nothing else has moved for a while, so a screen waiting for a touch
    // draws the same picture frame after frame.
    void NoteMotion() { lastMotion_ = clock_.timeSinceStart; }
    double SecondsSinceMotion() const { return clock_.timeSinceStart - lastMotion_; }

    // --- input and screen ---
    const TouchState& Input() const { return touch_; }
    bool BackKeyDown() const { return backKeyDown_; }
    // Whether the key went down this frame and nobody has taken it yet.
    bool KeyDown(Key key) const;
    // Takes the key of this frame, so that later components see it no more (a focused button
    // takes Enter before the board sees it); false when it did not go down or was taken.
    bool TakeKey(Key key);
    // A finger played from the keyboard: held at a screen point from the next frame on, or
    // lifted with nothing. It goes down, moves and lifts exactly as a touch would (began, ended
    // and one sample a frame included) whenever the real touch is not in use; the real touch
    // wins and lifts it. It is set down at points rather than slid: TouchIsVirtual tells.
    void MoveVirtualFinger(std::optional<Vec2> heldAt) { virtualFinger_ = heldAt; }
    // This frame's touch is the virtual finger's (down, held or lifting), not the real one.
    bool TouchIsVirtual() const { return touchIsVirtual_; }
    ScreenSize Screen() const { return screen_; }
    int ScreenWidth() const { return screen_.width; }
    int ScreenHeight() const { return screen_.height; }

    // --- scenes ---
    void RegisterScene(std::string name, SceneBuilder builder);
    // Builds the scene now and unloads the others (their objects go at the end of the frame,
    // or at once when no frame is running). false with one log line for an unknown scene.
    [[nodiscard]] bool LoadScene(std::string_view name);
    // A background load (see engine/Scene.h); nullptr with one log line for an unknown scene.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    // Whether the next StepFrame builds the scene from a background load allowed to activate:
    // a replay that begins with a scene starts at that frame, in the run that records it and in
    // the run that plays it.
    bool BuildsSceneNextFrame(std::string_view name) const;
    // Unloads a running scene; false when no scene of that name runs (already unloaded).
    bool UnloadScene(std::string_view name);
    // The scene new root objects go to: the one loaded last.
    Scene* ActiveScene() const;
    Scene* FindScene(std::string_view name) const;
    std::vector<Scene*> RunningScenes() const;

    // --- templates ---
    TemplateLibrary& Templates() { return *templates_; }
    const std::filesystem::path& AssetsDir() const;
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr,
                             bool keepWorldPosition = false);

    // --- the application ---
    // Asks the frame loop to stop after this frame (the quit dialog's "Yes").
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Between a pause event and the next resume.
    bool IsPaused() const { return paused_; }

    // --- driving the world (the frame loop and tests) ---
    void StepFrame(const FrameInput& input, float deltaTime, ScreenSize screen);
    // After the frame was drawn: routines waiting for the end of the frame.
    void FinishFrame();
    // Ends the run: OnApplicationQuit (unless a quit event already delivered it), then every
    // object is destroyed. The destructor does the same.
    void Shutdown();
    RoutineRunner& Routines() { return routines_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class TemplateLibrary;

    template <typename Visit>
    void forEachFindable(Visit&& visit) const; // visit returns true to stop
    std::vector<Component*> snapshotComponents(bool activeOnly) const;
    Scene& sceneForNewRoots();
    void deliver(AppEvent event);
    void applyTouch(const std::vector<TouchSample>& samples);
    void applyVirtualFinger();
    void advanceLoads();
    void activate(const std::string& name);
    void startComponents();
    void updateComponents();
    void resumeRoutines();
    void flushDestroyed();
    void finishComponent(Component& component);
    void finishTree(SceneObject& object);
    std::unique_ptr<SceneObject> detach(SceneObject& object);
    void adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene* scene);
    // A change to what snapshotComponents(true) would collect: an object or a component added
    // or gone, an object moved or switched on or off, a scene added or unloading.
    void treeChanged() { ++treeVersion_; }
    // Something was marked to go; until then flushDestroyed has nothing to find.
    void destructionMarked() { destructionPending_ = true; }
    // Whether the component's Update runs this frame, as far as its objects and its scene say:
    // every object from its own up is active and none is being destroyed.
    static bool liveAndActive(const Component& component);

    FrameClock clock_;
    bool firstFrame_ = true;
    int targetFrameRate_ = 30;
    bool verticalSync_ = false;
    double lastMotion_ = 0.0;
    TouchState touch_;
    TouchState realTouch_; // the backend's touch, kept across frames
    bool backKeyDown_ = false;
    std::vector<Key> keys_;
    std::optional<Vec2> virtualFinger_;
    bool virtualFingerWasHeld_ = false;
    bool touchIsVirtual_ = false;
    Vec2 virtualFingerLast_;
    ScreenSize screen_;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    bool paused_ = false;
    bool inFrame_ = false;
    bool shutDown_ = false;
    // Each frame walks the tree several times for the components to start and update; the
    // walk's answer is kept until the tree changes, which most frames it does not.
    std::uint64_t treeVersion_ = 0;
    mutable std::uint64_t activeSnapshotVersion_ = ~std::uint64_t{0};
    mutable std::vector<Component*> activeSnapshot_;
    bool destructionPending_ = false;

    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    RoutineRunner routines_{clock_};
    // Held by pointer so that the many files that include this one do not also parse the
    // template library's JSON headers.
    std::unique_ptr<TemplateLibrary> templates_;
};

} // namespace zt::engine

namespace zt::engine {

// Depth first over the findable objects: active in the hierarchy and not being destroyed.
template <typename Visit> void World::forEachFindable(Visit&& visit) const {
    auto walk = [&](auto& self, SceneObject& object) -> bool {
        if (!object.ActiveSelf() || object.destroying_) {
            return false;
        }
        if (visit(object)) {
            return true;
        }
        for (const auto& child : object.children_) {
            if (self(self, *child)) {
                return true;
            }
        }
        return false;
    };
    auto walkScene = [&](const Scene& scene) {
        if (scene.IsUnloading()) {
            return false;
        }
        for (const auto& root : scene.roots_) {
            if (walk(walk, *root)) {
                return true;
            }
        }
        return false;
    };
    if (walkScene(*persistent_)) {
        return;
    }
    for (const auto& scene : scenes_) {
        if (walkScene(*scene)) {
            return;
        }
    }
}

} // namespace zt::engine
