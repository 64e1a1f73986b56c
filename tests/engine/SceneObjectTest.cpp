#include "engine/FrameLoop.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt::engine {
namespace {

// Compares each axis on its own with an absolute tolerance, because sines and cosines of a quarter
// turn are not exact in float and an equality check would fail on rounding.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Writes every step it runs into a shared journal, "name.Step@frame".
class Journal : public Component {
public:
    // Only a reference to the journal is kept, so the vector must outlive the component, including
    // the OnDestroy that runs when the world itself goes.
    Journal(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void Awake() override { note("Awake"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void OnDestroy() override { note("OnDestroy"); }

private:
    // The frame number is read at the moment of the call, so a step that slips into an earlier or
    // later frame changes the text and fails the comparison.
    void note(const char* step) {
        journal_.push_back(name_ + "." + step + "@" + std::to_string(World().FrameCount()));
    }
    std::vector<std::string>& journal_;
    std::string name_;
};

// Each harness has a world of its own, so frame numbers in a test begin at 0. Start, Update and
// end-of-frame destruction happen only through Frame here; Awake needs no frame.
struct Harness {
    World world;
    HeadlessBackend backend{{320, 568}};
    void Frame() { RunOneFrame(world, backend); }
};

TEST(SceneObject, WorldTransformCombinesTheParents) {
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    SceneObject& child = world.CreateObject("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    // Scaled by 2, turned a quarter about z (x goes to y), moved by 10.
    ExpectNear(child.WorldPosition(), {10, 2, 0});
    ExpectNear(child.WorldScale(), {2, 2, 2});

    // Setting a world position undoes the parent's steps in reverse: (10, 4, 0) less 10 in x is
    // (0, 4, 0), turned back a quarter is (4, 0, 0), and halved is (2, 0, 0).
    child.SetWorldPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {2, 0, 0});
    ExpectNear(child.WorldPosition(), {10, 4, 0});
}

// The order matters for the chosen vector: turning about x, then y, then z would give (0, 0, -1)
// instead of (1, 0, 0).
TEST(SceneObject, RotationOrderIsZThenXThenY) {
    // (1, 0, 0) about z by 90 -> (0, 1, 0); then about x by 90 -> (0, 0, 1); then y by 90 ->
    // (1, 0, 0).
    ExpectNear(Mat4::Rotation({90, 90, 90}).TransformPoint({1, 0, 0}), {1, 0, 0});
    // Single turns fix the direction of the x and y axes separately, so that two wrong signs
    // cannot cancel out in the combined case.
    ExpectNear(Mat4::Rotation({90, 0, 0}).TransformPoint({0, 1, 0}), {0, 0, 1});
    ExpectNear(Mat4::Rotation({0, 90, 0}).TransformPoint({0, 0, 1}), {1, 0, 0});
}

TEST(SceneObject, SetParentKeepsWorldOrLocalValues) {
    World world;
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.SetLocalPosition({100, 50, 0});
    canvas.SetLocalScale({0.5f, 0.5f, 1});
    {
        SceneObject& object = world.CreateObject("Kept");
        object.SetLocalPosition({110, 60, 0});
        // Keeping the world values means solving for local ones: (110 - 100) / 0.5 = 20 and (60 -
        // 50) / 0.5 = 20. The local scale must become 2 to keep a world scale of 1.
        ASSERT_TRUE(object.SetParent(&canvas, true));
        ExpectNear(object.WorldPosition(), {110, 60, 0});
        ExpectNear(object.WorldScale(), {1, 1, 1});
        ExpectNear(object.LocalPosition(), {20, 20, 0});
    }
    {
        SceneObject& object = world.CreateObject("Local");
        object.SetLocalPosition({10, 10, 0});
        // Here the local values stay and the world ones follow from them: 100 + 10 * 0.5 = 105 and
        // 50 + 10 * 0.5 = 55.
        ASSERT_TRUE(object.SetParent(&canvas, false));
        ExpectNear(object.LocalPosition(), {10, 10, 0});
        ExpectNear(object.WorldPosition(), {105, 55, 0});
    }
    {
        // The last argument has the same meaning as in SetParent. With true the new object stays
        // at the world origin with scale 1; with false it starts at its parent's own position.
        SceneObject& made = world.CreateObject("MadeKept", &canvas, true);
        ExpectNear(made.WorldPosition(), {0, 0, 0});
        ExpectNear(made.WorldScale(), {1, 1, 1});
        SceneObject& local = world.CreateObject("MadeLocal", &canvas, false);
        ExpectNear(local.WorldPosition(), {100, 50, 0});
    }
}

TEST(SceneObject, RefusesACycleInTheTree) {
    test::LogCapture log;
    World world;
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B", &a);
    // B already hangs under A, so this would close a loop, and the next call is the shortest loop
    // of all. A refusal returns false and leaves both parent links as they were.
    EXPECT_FALSE(a.SetParent(&b, false));
    EXPECT_FALSE(a.SetParent(&a, false));
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_TRUE(log.Contains("under itself"));
}

TEST(SceneObject, FindsByTagAndNameAmongActiveObjectsOnly) {
    World world;
    SceneObject& canvas = world.CreateObject("UICanvas");
    canvas.SetTag("UICanvas");
    SceneObject& panel = world.CreateObject("Panel", &canvas);
    SceneObject& score = world.CreateObject("Score", &panel);
    score.SetTag("UIScore");
    SceneObject& hidden = world.CreateObject("Hidden", &canvas);
    // Shares its tag with two active objects, so a search that forgot to skip inactive ones would
    // return three entries instead of two.
    hidden.SetTag("UIScore");
    hidden.SetActive(false);
    SceneObject& second = world.CreateObject("Score2");
    second.SetTag("UIScore");

    EXPECT_EQ(world.FindWithTag("UICanvas"), &canvas);
    // Of several matches the first in tree order wins: Score lies under the first root, ahead of
    // the root Score2.
    EXPECT_EQ(world.FindWithTag("UIScore"), &score);
    EXPECT_EQ(world.FindAllWithTag("UIScore"), (std::vector<SceneObject*>{&score, &second}));
    EXPECT_EQ(world.FindWithTag("Nothing"), nullptr);
    EXPECT_EQ(world.Find("Panel"), &panel);
    EXPECT_EQ(world.Find("UICanvas/Panel/Score"), &score);
    EXPECT_EQ(world.Find("Panel/Score"), nullptr); // a path starts at a root
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    EXPECT_EQ(canvas.FindChild("Hidden"), &hidden); // children are found even inactive
    EXPECT_EQ(canvas.Children(), (std::vector<SceneObject*>{&panel, &hidden}));
    for (SceneObject* child : canvas.Children()) {
        child->SetParent(nullptr, false); // safe: the loop walks a copy
    }
    EXPECT_EQ(canvas.ChildCount(), 0u);
    // Puts the tree back together, since the checks below need Score to sit under an inactive
    // Panel that is itself part of the canvas.
    panel.SetParent(&canvas, false);
    hidden.SetParent(&canvas, false);

    // Turning off a parent hides everything below it from searches without touching the children's
    // own flags, so Score stays active by itself but not in the hierarchy.
    panel.SetActive(false);
    EXPECT_EQ(world.FindWithTag("UIScore"), &second);
    EXPECT_FALSE(score.ActiveInHierarchy());
    EXPECT_TRUE(score.ActiveSelf());
}

TEST(SceneObject, StepsRunInOrderAndAnInactiveObjectDoesNotUpdate) {
    std::vector<std::string> journal; // outlives the world, whose end it records
    Harness h;
    SceneObject& object = h.world.CreateObject("A");
    object.AddComponent<Journal>(journal, "a");
    SceneObject& off = h.world.CreateObject("Off");
    // Switched off before it gets its component, which shows that Awake runs even on an inactive
    // object while Start and Update are held back.
    off.SetActive(false);
    off.AddComponent<Journal>(journal, "off");
    h.Frame();
    h.Frame();
    // Awake is noted as soon as a component is added, before the first frame, so both Awake
    // entries come ahead of any Start. Start runs once, and only Update repeats in frame 1.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake@0", "off.Awake@0", "a.Start@0",
                                                 "a.Update@0", "a.Update@1"}));
    journal.clear();
    off.SetActive(true); // starts when it first runs
    h.Frame();
    // The late Start comes before the Update of the older object too: pending Starts are handled
    // first, then Updates follow in tree order.
    EXPECT_EQ(journal, (std::vector<std::string>{"off.Start@2", "a.Update@2", "off.Update@2"}));
}

TEST(SceneObject, ADisabledComponentWaitsToStartAndSkipsUpdate) {
    std::vector<std::string> journal; // outlives the world, whose end it records
    Harness h;
    SceneObject& object = h.world.CreateObject("A");
    object.AddComponent<Journal>(journal, "on");
    Journal& off = object.AddComponent<Journal>(journal, "off");
    off.SetEnabled(false);
    h.Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"on.Awake@0", "off.Awake@0", "on.Start@0", "on.Update@0"}));
    journal.clear();
    off.SetEnabled(true); // its Start comes in the first frame it runs
    h.Frame();
    off.SetEnabled(false); // started once: disabling again only stops the updates
    h.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"off.Start@1", "on.Update@1", "off.Update@1",
                                                 "on.Update@2"}));
}

TEST(SceneObject, AComponentAddedDuringUpdateStartsNextFrame) {
    std::vector<std::string> journal; // outlives the world, whose end it records
    Harness h;
    struct Spawner : Component {
        std::vector<std::string>* journal;
        explicit Spawner(std::vector<std::string>& j) : journal(&j) {}
        void Update() override {
            // True only in the second of the three frames, so exactly one object is spawned, in
            // the middle of an Update pass that is already running.
            if (World().FrameCount() == 1) {
                World().CreateObject("Spawned").AddComponent<Journal>(*journal, "s");
            }
        }
    };
    h.world.CreateObject("Spawner").AddComponent<Spawner>(journal);
    for (int i = 0; i < 3; ++i) {
        h.Frame();
    }
    // Awake still happens inside AddComponent, in frame 1. Start and the first Update both wait
    // for frame 2, so the newcomer never updates before it has started.
    EXPECT_EQ(journal, (std::vector<std::string>{"s.Awake@1", "s.Start@2", "s.Update@2"}));
}

TEST(SceneObject, ADestroyedObjectStaysValidUntilTheFrameEnds) {
    struct Destroyer : Component {
        Handle<SceneObject> target;
        // Both flags begin at the opposite of the expected result, so the test also fails if
        // Update never reaches the assignments.
        bool sawValid = false;
        bool foundByTag = true;
        void Update() override {
            // Frame 0 is let through untouched so that the child gets its Start and one Update
            // before its parent is destroyed.
            if (World().FrameCount() != 1) {
                return;
            }
            target->Destroy();
            // Still there for the rest of the frame, but no longer findable.
            sawValid = target.Get() != nullptr && target->Name() == "Parent";
            foundByTag = World().FindWithTag("Screen") != nullptr;
        }
    };
    std::vector<std::string> journal; // outlives the world, whose end it records
    Harness h;
    // First in the tree, so it runs before the doomed object's components.
    auto& destroyer = h.world.CreateObject("Destroyer").AddComponent<Destroyer>();
    SceneObject& parent = h.world.CreateObject("Parent");
    parent.SetTag("Screen");
    SceneObject& child = h.world.CreateObject("Child", &parent);
    child.AddComponent<Journal>(journal, "child");
    const Handle<SceneObject> parentHandle = MakeHandle(parent);
    // Taken on the child's component, although only the parent is destroyed, to show that the
    // whole subtree is released and that component handles empty as well.
    const Handle<Journal> childComponent = MakeHandle(*child.GetComponent<Journal>());
    destroyer.target = parentHandle;

    h.Frame();
    h.Frame();
    EXPECT_TRUE(destroyer.sawValid);
    EXPECT_FALSE(destroyer.foundByTag);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(h.world.ActiveScene()->RootCount(), 1u);
    // Destroyed before its Update of frame 1 came round: that Update does not run.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake@0", "child.Start@0", "child.Update@0",
                                                 "child.OnDestroy@1"}));
}

TEST(SceneObject, TheTreeMayChangeWhileTheFrameWalksIt) {
    // Each Update adds children under its own object, moves its next sibling to the root and
    // destroys the one after: the walk must neither crash nor run the newcomers this frame.
    struct Gardener : Component {
        int* updates;
        explicit Gardener(int& u) : updates(&u) {}
        void Update() override {
            ++*updates;
            SceneObject& self = Object();
            for (int i = 0; i < 8; ++i) {
                // The same counter is passed down to every descendant, so it totals the updates of
                // the whole tree, whatever happens to the objects.
                World().CreateObject("Sprout", &self).AddComponent<Gardener>(*updates);
            }
            // More than two children are required so that, after the last has been moved away, at
            // least two remain and Child(0) is valid. The parent may be null once an object has
            // been moved to the root.
            if (SceneObject* parent = self.Parent(); parent && parent->ChildCount() > 2) {
                // Both picks go by index in the parent's current list, so an object may move or
                // destroy itself in the middle of its own Update.
                parent->Child(parent->ChildCount() - 1).SetParent(nullptr, true);
                parent->Child(0).Destroy();
            }
        }
    };
    int updates = 0;
    Harness h;
    SceneObject& root = h.world.CreateObject("Root");
    for (int i = 0; i < 4; ++i) {
        h.world.CreateObject("Child", &root).AddComponent<Gardener>(updates);
    }
    h.Frame();
    EXPECT_EQ(updates, 4); // only the components that existed when the frame began
    const int before = updates;
    h.Frame();
    EXPECT_GT(updates, before);
    // At most the 4 first components and their 4 * 8 = 32 sprouts can run in the second frame,
    // which adds up to 36. Destroyed ones lower that number, hence a bound instead of an exact
    // count.
    EXPECT_LE(updates, before + 4 + 4 * 8);
}

TEST(SceneObject, ADestroyedComponentGoesAloneWithItsRoutines) {
    struct Ticking : Component {
        int ticks = 0;
        // Points outside the component, because the flag is read after the component is gone.
        bool* destroyed;
        explicit Ticking(bool& d) : destroyed(&d) {}
        void Start() override { StartRoutine(Tick()); }
        void OnDestroy() override { *destroyed = true; }
        // Never finishes by itself, so a running count of 0 at the end can only come from the
        // component's destruction.
        Routine Tick() {
            while (true) {
                co_await NextFrame();
                ++ticks;
            }
        }
    };
    bool destroyed = false;
    Harness h;
    SceneObject& object = h.world.CreateObject("Object");
    auto& ticking = object.AddComponent<Ticking>(destroyed);
    // A plain neighbour on the same object, which must still be there once the other component is
    // removed.
    object.AddComponent<Component>();
    h.Frame();
    h.Frame();
    // Two frames give one tick: the first starts the routine and leaves it at its wait, the second
    // resumes it once.
    EXPECT_EQ(ticking.ticks, 1);
    ticking.Destroy();
    EXPECT_EQ(object.GetComponent<Ticking>(), &ticking); // until the frame ends
    h.Frame();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(object.GetComponent<Ticking>(), nullptr);
    EXPECT_EQ(object.ComponentCount(), 1u);
    EXPECT_EQ(h.world.Routines().RunningCount(), 0u);
    EXPECT_EQ(h.world.Find("Object"), &object);
}

TEST(SceneObject, OnDestroyMayDestroyAndCreateMore) {
    struct Chain : Component {
        Handle<SceneObject> next;
        // Has no default value and is used unchecked in OnDestroy, so it must be set before the
        // component can be destroyed.
        std::vector<std::string>* log;
        void OnDestroy() override {
            log->push_back(Object().Name());
            // The handle of B's component is left empty, which ends the chain there.
            if (next) {
                next->Destroy();
            }
            World().CreateObject("Survivor");
        }
    };
    std::vector<std::string> order; // outlives the world, whose end it records
    Harness h;
    SceneObject& a = h.world.CreateObject("A");
    SceneObject& b = h.world.CreateObject("B");
    auto& chainA = a.AddComponent<Chain>();
    chainA.log = &order;
    chainA.next = MakeHandle(b);
    b.AddComponent<Chain>().log = &order;
    a.Destroy();
    h.Frame();
    // A single frame covers both: B is destroyed from within A's OnDestroy and is still released
    // before that frame is over.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
    EXPECT_NE(h.world.Find("Survivor"), nullptr);
    EXPECT_EQ(h.world.Find("A"), nullptr);
}

TEST(SceneObject, GetComponentFindsThroughBasesAndChildren) {
    struct Base : Component {};
    struct Derived : Base {};
    struct Other : Component {};
    World world;
    SceneObject& root = world.CreateObject("Root");
    root.AddComponent<Other>();
    SceneObject& child = world.CreateObject("Child", &root);
    auto& derived = child.AddComponent<Derived>();
    SceneObject& hidden = world.CreateObject("Hidden", &root);
    hidden.SetActive(false);
    hidden.AddComponent<Derived>();

    EXPECT_EQ(root.GetComponent<Base>(), nullptr);
    EXPECT_EQ(child.GetComponent<Base>(), &derived);
    EXPECT_EQ(root.GetComponentInChildren<Base>(), &derived);
    // The search begins at the object itself and only then goes down to its children.
    EXPECT_EQ(root.GetComponentInChildren<Other>(), root.GetComponent<Other>());
    // Without InChildren the search stays on the one object, so the child's component is not
    // counted.
    EXPECT_EQ(root.GetComponents<Component>().size(), 1u);
    // The object searched from is itself inactive, and that alone rules it out unless inactive
    // objects are asked for.
    EXPECT_EQ(hidden.GetComponentInChildren<Derived>(), nullptr);
    EXPECT_NE(hidden.GetComponentInChildren<Derived>(true), nullptr);
    EXPECT_EQ(world.FindComponent<Derived>(), &derived);
}

TEST(SceneObject, HandlesConvertToBasesAndReadEmptyWhenDefault) {
    struct Base : Component {};
    struct Derived : Base {};
    World world;
    SceneObject& object = world.CreateObject("O");
    // A handle to the derived type converts to one of its base and follows the same component, so
    // it empties when that component is released.
    Handle<Base> base = MakeHandle(object.AddComponent<Derived>());
    Handle<Derived> none;
    EXPECT_TRUE(base);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Get(), nullptr);
    object.Destroy();
    world.Shutdown(); // between frames: released at once
    EXPECT_FALSE(base);
}

} // namespace
} // namespace zt::engine
