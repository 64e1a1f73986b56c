#pragma once

// Scenes: the named sets of root objects the game switches between ("SceneControl", "Menu",
// "Game"). A scene is registered with a builder, code that creates its objects (directly or
// from templates); loading it runs the builder.
//
// LoadSceneAsync models a background load with activation held back, the way the game's
// loading screens expect: the returned SceneLoad reports Progress() 0 when asked, 0.9 from
// the next frame on (the load is ready), and stays there until AllowActivation(). In the
// first frame after both (or in the frame it becomes ready, when activation was allowed
// beforehand) the scene is built at the start of the frame, before any Start or Update, every
// other running scene is unloaded (its objects destroyed at the end of that frame), and
// Progress() reads 1 and IsDone() true. Objects kept with World::DontDestroyOnLoad survive.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zt::engine {

class SceneObject;
class World;

using SceneBuilder = std::function<void(World& world)>;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const { return *roots_.at(index); }
    bool IsUnloading() const { return unloading_; }

private:
    friend class World;
    friend class SceneObject;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    bool unloading_ = false;
};

// The caller's view of one background load; keep the shared pointer and poll it each frame.
class SceneLoad {
public:
    explicit SceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    float Progress() const { return progress_; }
    void AllowActivation() { activationAllowed_ = true; }
    bool IsDone() const { return done_; }

private:
    friend class World;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool activationAllowed_ = false;
    bool done_ = false;
    std::int64_t readyFrame_ = 0;
};

} // namespace zt::engine
