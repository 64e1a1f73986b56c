#include "engine/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt::engine {
namespace {

// A listener interface of the kind the game defines; the engine knows nothing of it.
class IReceiveStatus {
public:
    virtual ~IReceiveStatus() = default;
    virtual void OnReceiveStatus(int status) = 0;
};

class IOther {
public:
    virtual ~IOther() = default;
    virtual void OnOther(const std::string& text) = 0;
};

// One record for several listeners: calls keeps the order across all of them, and status holds
// what the last Listener received.
struct Shared {
    std::vector<std::string> calls;
    int status = 0;
};

class Listener : public Component, public IReceiveStatus {
public:
    Listener(Shared& shared, std::string name) : shared_(shared), name_(std::move(name)) {}
    void OnReceiveStatus(int status) override {
        shared_.calls.push_back(name_ + ":" + std::to_string(status));
        shared_.status = status;
    }

private:
    Shared& shared_;
    std::string name_;
};

// Has no listener interface, so a broadcast must pass over it without counting it.
class NotAListener : public Component {};

// Relays what it hears to another object, the way a scene controller passes a status on.
class Relay : public Component, public IReceiveStatus {
public:
    explicit Relay(SceneObject& next) : next_(next) {}
    void OnReceiveStatus(int status) override {
        next_.Broadcast(&IReceiveStatus::OnReceiveStatus, status + 1);
    }

private:
    SceneObject& next_;
};

// Adds a listener while a broadcast runs, and destroys a sibling.
class Meddler : public Component, public IReceiveStatus {
public:
    Meddler(Shared& shared, Component* victim) : shared_(shared), victim_(victim) {}
    void OnReceiveStatus(int) override {
        Object().AddComponent<Listener>(shared_, "late");
        if (victim_) {
            victim_->Destroy();
        }
    }

private:
    Shared& shared_;
    Component* victim_;
};

class Both : public Component, public IReceiveStatus, public IOther {
public:
    explicit Both(Shared& shared) : shared_(shared) {}
    void OnReceiveStatus(int s) override { shared_.calls.push_back("both:" + std::to_string(s)); }
    void OnOther(const std::string& text) override { shared_.calls.push_back("other:" + text); }

private:
    Shared& shared_;
};

TEST(Broadcast, ReachesListenersInAttachmentOrderBeforeTheSenderGoesOn) {
    World world;
    Shared shared;
    SceneObject& object = world.CreateObject("GameController");
    object.AddComponent<Listener>(shared, "a");
    object.AddComponent<NotAListener>();
    object.AddComponent<Listener>(shared, "b");
    object.AddComponent<Both>(shared);

    const std::size_t called = object.Broadcast(&IReceiveStatus::OnReceiveStatus, 3);
    // Synchronous: the listeners' change is visible to the very next statement.
    EXPECT_EQ(shared.status, 3);
    EXPECT_EQ(called, 3u);
    EXPECT_EQ(shared.calls, (std::vector<std::string>{"a:3", "b:3", "both:3"}));

    shared.calls.clear();
    EXPECT_EQ(object.Broadcast(&IOther::OnOther, std::string("x")), 1u);
    EXPECT_EQ(shared.calls, std::vector<std::string>{"other:x"});
}

TEST(Broadcast, OnlyTheTargetObjectHearsIt) {
    World world;
    Shared shared;
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& child = world.CreateObject("Child", &parent);
    parent.AddComponent<Listener>(shared, "parent");
    child.AddComponent<Listener>(shared, "child");
    EXPECT_EQ(child.Broadcast(&IReceiveStatus::OnReceiveStatus, 1), 1u);
    EXPECT_EQ(shared.calls, std::vector<std::string>{"child:1"});
    SceneObject& empty = world.CreateObject("Empty");
    EXPECT_EQ(empty.Broadcast(&IReceiveStatus::OnReceiveStatus, 1), 0u);
}

TEST(Broadcast, RelaysNestSynchronously) {
    World world;
    Shared shared;
    SceneObject& player = world.CreateObject("PlayerObj");
    player.AddComponent<Listener>(shared, "player");
    SceneObject& controller = world.CreateObject("GameController");
    controller.AddComponent<Relay>(player);
    controller.AddComponent<Listener>(shared, "controller");
    controller.Broadcast(&IReceiveStatus::OnReceiveStatus, 5);
    // The relay's whole chain ran before the controller's second listener.
    EXPECT_EQ(shared.calls, (std::vector<std::string>{"player:6", "controller:5"}));
}

TEST(Broadcast, ComponentsAddedOrDestroyedDuringItAreLeftOut) {
    World world;
    Shared shared;
    SceneObject& object = world.CreateObject("Object");
    auto& doomed = object.AddComponent<Listener>(shared, "doomed");
    object.AddComponent<Meddler>(shared, &doomed);
    object.AddComponent<Listener>(shared, "after");

    object.Broadcast(&IReceiveStatus::OnReceiveStatus, 1);
    // "doomed" heard it before the meddler destroyed it; "late" was added meanwhile.
    EXPECT_EQ(shared.calls, (std::vector<std::string>{"doomed:1", "after:1"}));
    EXPECT_EQ(object.ComponentCount(), 4u);

    shared.calls.clear();
    object.Broadcast(&IReceiveStatus::OnReceiveStatus, 2);
    // Destroyed but not yet released: skipped.
    EXPECT_EQ(shared.calls, (std::vector<std::string>{"after:2", "late:2"}));
}

} // namespace
} // namespace zt::engine
