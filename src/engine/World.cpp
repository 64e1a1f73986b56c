#include "engine/World.h"

#include "engine/Templates.h"
#include "platform/Log.h"

#include <algorithm>

namespace zt::engine {
namespace {

// OnDestroy may destroy more objects, which are released in the same frame, and Start may add
// components that start in the same frame; a chain longer than this is a fault in the game,
// not a reason to hang.
constexpr int kMaxPasses = 16;

// Appends the components of a tree, an object's own before its children's. With activeOnly an
// inactive object hides its whole subtree, so an active child below it is left out too.
void collectComponents(SceneObject& object, bool activeOnly, std::vector<Component*>& out) {
    if (activeOnly && !object.ActiveSelf()) {
        return;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        out.push_back(&object.ComponentAt(i));
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        collectComponents(object.Child(i), activeOnly, out);
    }
}

} // namespace

// Members are built in the order the header declares them, so the persistent scene exists before
// the template library receives its reference to this world.
World::World(std::filesystem::path assetsDir)
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      templates_(std::make_unique<TemplateLibrary>(*this, std::move(assetsDir))) {}

const std::filesystem::path& World::AssetsDir() const {
    return templates_->AssetsDir();
}

SceneObject* World::Instantiate(std::string_view path, SceneObject* parent,
                                bool keepWorldPosition) {
    return templates_->Instantiate(path, parent, keepWorldPosition);
}

World::~World() {
    for (auto& scene : scenes_) {
        scene->unloading_ = true;
        treeChanged();
        destructionMarked();
    }
    persistent_->unloading_ = true;
    treeChanged();
    destructionMarked();
    flushDestroyed();
}

// --- objects ---

SceneObject& World::CreateObject(std::string name, SceneObject* parent, bool keepWorldPosition) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    // Taken before the pointer moves into its owner's list; moving a unique_ptr leaves the object
    // where it is, so the reference stays good.
    SceneObject& created = *object;
    adopt(std::move(object), parent, parent ? parent->scene_ : &sceneForNewRoots());
    if (keepWorldPosition && parent != nullptr) {
        created.SetWorldPosition({});
        // The local scale is the inverse of the parent's world scale: a parent at (2, 4, 1) gives
        // (0.5, 0.25, 1), which multiplies back to 1 on each axis. A zero axis cannot be undone,
        // so it gets 1 instead of a division by zero.
        const Vec3 s = parent->WorldScale();
        auto inverse = [](float v) { return v == 0.0f ? 1.0f : 1.0f / v; };
        created.SetLocalScale({inverse(s.x), inverse(s.y), inverse(s.z)});
    }
    return created;
}

SceneObject* World::Find(std::string_view name) const {
    const auto slash = name.find('/');
    // For "UICanvas/Panel" this is "UICanvas" and FindChild gets "Panel". Without a slash, substr
    // up to npos is the whole name, and an object at any depth may match.
    const std::string_view first = name.substr(0, slash);
    SceneObject* found = nullptr;
    forEachFindable([&](SceneObject& object) {
        if (object.Name() != first || (slash != std::string_view::npos && object.Parent())) {
            return false;
        }
        if (slash == std::string_view::npos) {
            found = &object;
            return true;
        }
        SceneObject* child = object.FindChild(name.substr(slash + 1));
        // The walk has checked the root alone, so the child found below it is checked here. If it
        // fails, the search goes on to the next root of the same name.
        if (child != nullptr && child->ActiveInHierarchy() && !child->IsBeingDestroyed()) {
            found = child;
            return true;
        }
        return false;
    });
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachFindable([&](SceneObject& object) {
        if (object.Tag() == tag) {
            found = &object;
        }
        return found != nullptr;
    });
    return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    forEachFindable([&](SceneObject& object) {
        if (object.Tag() == tag) {
            found.push_back(&object);
        }
        // Returning false keeps the walk going, so that later matches are gathered as well.
        return false;
    });
    return found;
}

// The whole tree moves, since a child cannot outlive the parent that owns it. A tree that is
// already persistent keeps its place in the order.
void World::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    if (root->scene_ == persistent_.get()) {
        return;
    }
    adopt(detach(*root), nullptr, persistent_.get());
}

std::unique_ptr<SceneObject> World::detach(SceneObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& candidate) { return candidate.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    treeChanged();
    object.parent_ = nullptr;
    return owned;
}

void World::adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene* scene) {
    auto assignScene = [scene](auto& self, SceneObject& o) -> void {
        o.scene_ = scene;
        for (auto& child : o.children_) {
            self(self, *child);
        }
    };
    assignScene(assignScene, *object);
    object->parent_ = parent;
    treeChanged();
    if (parent != nullptr) {
        parent->children_.push_back(std::move(object));
    } else {
        scene->roots_.push_back(std::move(object));
    }
}

Scene& World::sceneForNewRoots() {
    if (Scene* active = ActiveScene()) {
        return *active;
    }
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    treeChanged();
    return *scenes_.back();
}

// --- time ---

void World::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond < 1 || framesPerSecond > 240) {
        platform::Log("World: ignored a target frame rate of " + std::to_string(framesPerSecond));
        return;
    }
    targetFrameRate_ = framesPerSecond;
}

// --- scenes ---

void World::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    builders_[std::move(name)] = std::move(builder);
}

bool World::LoadScene(std::string_view name) {
    const auto it = builders_.find(name);
    if (it == builders_.end()) {
        platform::Log("World: no scene named '" + std::string(name) + "'");
        return false;
    }
    activate(it->first);
    if (!inFrame_) {
        flushDestroyed();
    }
    return true;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
    if (builders_.find(name) == builders_.end()) {
        platform::Log("World: no scene named '" + std::string(name) + "' to load");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>(std::string(name));
    // Ready in the next frame to run, whether asked from inside a frame or between frames.
    load->readyFrame_ = (firstFrame_ && !inFrame_) ? 0 : clock_.frameCount + 1;
    loads_.push_back(load);
    return load;
}

bool World::UnloadScene(std::string_view name) {
    Scene* scene = FindScene(name);
    if (scene == nullptr) {
        return false;
    }
    scene->unloading_ = true;
    treeChanged();
    destructionMarked();
    if (!inFrame_) {
        flushDestroyed();
    }
    return true;
}

Scene* World::ActiveScene() const {
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        if (!(*it)->unloading_) {
            return it->get();
        }
    }
    return nullptr;
}

// Among running scenes of the same name the earliest loaded wins. The persistent scene is not in
// scenes_, so it is not found here.
Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (!scene->unloading_ && scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> World::RunningScenes() const {
    std::vector<Scene*> running;
    for (const auto& scene : scenes_) {
        if (!scene->unloading_) {
            running.push_back(scene.get());
        }
    }
    return running;
}

void World::activate(const std::string& name) {
    // The old scenes go first, so that the new scene's objects, as they awake, cannot find
    // objects that are about to disappear.
    for (auto& scene : scenes_) {
        scene->unloading_ = true;
        treeChanged();
        destructionMarked();
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    treeChanged();
    const SceneBuilder builder = builders_.at(name); // a copy: the builder may register scenes
    builder(*this);
}

bool World::BuildsSceneNextFrame(std::string_view name) const {
    const std::int64_t next = UpcomingFrame();
    return std::any_of(loads_.begin(), loads_.end(), [&](const auto& load) {
        return !load->done_ && load->activationAllowed_ && next >= load->readyFrame_ &&
               load->sceneName_ == name;
    });
}

// A load asked for during frame 5 is ready in frame 6. It then shows 0.9 and waits there until
// activation is allowed, and reaches 1 once its scene is built. If two activate in one frame, the
// second marks the first one's scene as unloading.
void World::advanceLoads() {
    const auto loads = loads_; // activating may start other loads
    for (const auto& load : loads) {
        if (load->done_ || clock_.frameCount < load->readyFrame_) {
            continue;
        }
        load->progress_ = std::max(load->progress_, 0.9f);
        if (load->activationAllowed_) {
            activate(load->sceneName_);
            load->progress_ = 1.0f;
            load->done_ = true;
        }
    }
    std::erase_if(loads_, [](const auto& load) { return load->done_; });
}

// --- the frame ---

std::vector<Component*> World::snapshotComponents(bool activeOnly) const {
    if (activeOnly && activeSnapshotVersion_ == treeVersion_) {
        return activeSnapshot_;
    }
    std::vector<Component*> components;
    auto addScene = [&](const Scene& scene) {
        if (scene.unloading_) {
            return;
        }
        for (const auto& root : scene.roots_) {
            collectComponents(*root, activeOnly, components);
        }
    };
    addScene(*persistent_);
    for (const auto& scene : scenes_) {
        addScene(*scene);
    }
    if (activeOnly) {
        activeSnapshot_ = components;
        activeSnapshotVersion_ = treeVersion_;
    }
    return components;
}

void World::StepFrame(const FrameInput& input, float deltaTime, ScreenSize screen) {
    inFrame_ = true;
    if (!(deltaTime >= 0.0f)) {
        deltaTime = 0.0f; // a backend's clock going backwards (or NaN) must not rewind ours
    }
    if (firstFrame_) {
        firstFrame_ = false;
        clock_.frameCount = 0;
        clock_.timeSinceStart = 0.0;
    } else {
        ++clock_.frameCount;
        clock_.timeSinceStart += static_cast<double>(deltaTime);
    }
    clock_.deltaTime = deltaTime;
    screen_ = screen;
    applyTouch(input.touches);
    applyVirtualFinger();
    backKeyDown_ = input.backKeyDown;
    keys_ = input.keysDown;
    if (HasInput(input) || touch_.held) {
        NoteMotion();
    }

    for (AppEvent event : input.events) {
        deliver(event);
    }
    advanceLoads();
    startComponents();
    updateComponents();
    resumeRoutines();
    flushDestroyed();
    inFrame_ = false;
}

void World::applyTouch(const std::vector<TouchSample>& samples) {
    realTouch_.began = false;
    realTouch_.ended = false;
    realTouch_.samples.clear();
    for (TouchSample sample : samples) {
        using Kind = TouchSample::Kind;
        if (sample.kind == Kind::Down && realTouch_.held) {
            sample.kind = Kind::Move; // a second down without a lift: the finger is still there
        }
        if (sample.kind != Kind::Down && !realTouch_.held) {
            continue; // a hovering mouse, or a lift already taken by a pause
        }
        realTouch_.held = sample.kind != Kind::Up;
        realTouch_.began = realTouch_.began || sample.kind == Kind::Down;
        realTouch_.ended = realTouch_.ended || sample.kind == Kind::Up;
        realTouch_.position = sample.position;
        realTouch_.samples.push_back(sample);
    }
    touch_ = realTouch_;
}

void World::applyVirtualFinger() {
    touchIsVirtual_ = false;
    const bool realTouchInUse = touch_.held || touch_.began || touch_.ended;
    if (realTouchInUse) {
        virtualFinger_.reset();
        virtualFingerWasHeld_ = false;
        return;
    }
    const bool held = virtualFinger_.has_value();
    if (!held && !virtualFingerWasHeld_) {
        return;
    }
    touchIsVirtual_ = true;
    touch_.samples.clear();
    if (held && !virtualFingerWasHeld_) {
        touch_.samples.push_back({TouchSample::Kind::Down, *virtualFinger_});
    } else if (held && *virtualFinger_ != virtualFingerLast_) {
        touch_.samples.push_back({TouchSample::Kind::Move, *virtualFinger_});
    } else if (!held) {
        // A lift happens where the finger last was.
        touch_.samples.push_back({TouchSample::Kind::Up, virtualFingerLast_});
    }
    if (held) {
        virtualFingerLast_ = *virtualFinger_;
    }
    touch_.position = virtualFingerLast_;
    touch_.held = held;
    touch_.began = held && !virtualFingerWasHeld_;
    touch_.ended = !held && virtualFingerWasHeld_;
    virtualFingerWasHeld_ = held;
}

bool World::KeyDown(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

bool World::TakeKey(Key key) {
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) {
        return false;
    }
    keys_.erase(found);
    return true;
}

void World::FinishFrame() {
    // Routines resumed here count as inside a frame, so a scene they load or unload is released by
    // the flush below and not under their feet.
    inFrame_ = true;
    // The routine runner holds a reference to this clock, so the flag tells it that this call is
    // the end of the frame. It has to be cleared before the next StepFrame resumes routines.
    clock_.atEndOfFrame = true;
    resumeRoutines();
    clock_.atEndOfFrame = false;
    flushDestroyed();
    inFrame_ = false;
}

void World::resumeRoutines() {
    // The owner is an untyped pointer cast straight back to Component, so routines must be
    // registered under the Component pointer itself, the same one finishComponent passes to
    // StopAllOf.
    routines_.ResumeDue([](const void* owner) {
        return !static_cast<const Component*>(owner)->IsBeingDestroyed();
    });
}

void World::deliver(AppEvent event) {
    switch (event) {
    case AppEvent::Pause:
    case AppEvent::Resume: {
        const bool pause = event == AppEvent::Pause;
        if (paused_ == pause) {
            return; // a second pause (or a resume without a pause) changes nothing
        }
        paused_ = pause;
        for (Component* component : snapshotComponents(true)) {
            if (!component->IsBeingDestroyed()) {
                component->OnApplicationPause(pause);
            }
        }
        return;
    }
    case AppEvent::Quit:
        // Set on each quit event, even a repeated one, while OnApplicationQuit goes out once per
        // run.
        quitRequested_ = true;
        if (quitDelivered_) {
            return;
        }
        quitDelivered_ = true;
        for (Component* component : snapshotComponents(true)) {
            if (!component->IsBeingDestroyed()) {
                component->OnApplicationQuit();
            }
        }
        return;
    }
}

void World::startComponents() {
    // Components added by a Start start in the same pass, before any Update of the frame.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        bool startedAny = false;
        for (Component* component : snapshotComponents(true)) {
            // A disabled component is passed over without being marked, so its Start comes in the
            // first frame that finds it enabled on an active object.
            if (component->started_ || !component->enabled_ || component->IsBeingDestroyed()) {
                continue;
            }
            // Marked before the call, so that a later pass does not start it again. Components
            // still waiting when the passes run out start in the next frame, and updateComponents
            // skips them until then.
            component->started_ = true;
            startedAny = true;
            component->Start();
        }
        if (!startedAny) {
            return;
        }
    }
}

bool World::liveAndActive(const Component& component) {
    if (component.destroying_) {
        return false;
    }
    const SceneObject* object = component.object_;
    for (const SceneObject* o = object; o != nullptr; o = o->parent_) {
        if (o->destroying_ || !o->activeSelf_) {
            return false;
        }
    }
    return object->scene_ == nullptr || !object->scene_->IsUnloading();
}

void World::updateComponents() {
    const std::vector<Component*> components = snapshotComponents(true);
    // The walk took only active objects, and after a flush with nothing marked since none is
    // being destroyed: until the tree changes or something is marked, each one is still live.
    const std::uint64_t walked = treeVersion_;
    for (Component* component : components) {
        // Re-checked one by one once an earlier Update may have switched this one off.
        const bool unchanged = treeVersion_ == walked && !destructionPending_;
        if (component->started_ && component->enabled_ &&
            (unchanged || liveAndActive(*component))) {
            component->Update();
        }
    }
}

void World::Shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    deliver(AppEvent::Quit);
    for (auto& scene : scenes_) {
        scene->unloading_ = true;
        treeChanged();
        destructionMarked();
    }
    persistent_->unloading_ = true;
    treeChanged();
    destructionMarked();
    flushDestroyed();
}

// --- destruction ---

void World::finishComponent(Component& component) {
    if (component.destroyed_) {
        return;
    }
    component.destroyed_ = true;
    component.destroying_ = true;
    routines_.StopAllOf(&component);
    component.OnDestroy();
}

void World::finishTree(SceneObject& object) {
    // Fresh snapshots until nothing is left: an OnDestroy may add children to a dying object.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // Inactive objects are included: they are released too, so their components need OnDestroy
        // as well.
        std::vector<Component*> components;
        collectComponents(object, false, components);
        bool ranAny = false;
        for (Component* component : components) {
            if (!component->destroyed_) {
                ranAny = true;
                finishComponent(*component);
            }
        }
        if (!ranAny) {
            return;
        }
    }
}

void World::flushDestroyed() {
    // Nothing has been marked since the last flush ended: the walk would find nothing to end.
    if (!destructionPending_) {
        return;
    }
    destructionPending_ = false;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        auto collect = [&](auto& self, SceneObject& object, bool dying) -> void {
            if (dying || object.destroying_) {
                objects.push_back(&object);
                return;
            }
            for (const auto& component : object.components_) {
                if (component->destroying_) {
                    components.push_back(component.get());
                }
            }
            for (const auto& child : object.children_) {
                self(self, *child, false);
            }
        };
        auto collectScene = [&](Scene& scene) {
            for (const auto& root : scene.roots_) {
                collect(collect, *root, scene.unloading_);
            }
        };
        collectScene(*persistent_);
        for (auto& scene : scenes_) {
            collectScene(*scene);
        }
        if (objects.empty() && components.empty()) {
            break;
        }
        if (pass + 1 == kMaxPasses) {
            platform::Log("World: objects kept destroying others at the end of the frame");
            destructionMarked(); // what is left is looked for again next time
        }
        for (Component* component : components) {
            finishComponent(*component);
        }
        for (SceneObject* object : objects) {
            finishTree(*object);
        }
        for (Component* component : components) {
            auto& owned = component->object_->components_;
            std::erase_if(owned, [&](const auto& c) { return c.get() == component; });
            treeChanged();
        }
        // Handles, because an OnDestroy may have moved one dying object under another.
        std::vector<Handle<SceneObject>> doomed;
        for (SceneObject* object : objects) {
            doomed.push_back(MakeHandle(*object));
        }
        for (const auto& object : doomed) {
            if (SceneObject* alive = object.Get()) {
                detach(*alive); // released here
            }
        }
    }
    std::erase_if(scenes_,
                  [](const auto& scene) { return scene->unloading_ && scene->roots_.empty(); });
}

} // namespace zt::engine
