/*
 * Plays scripted touches, mouse taps and key presses against small canvases built from JSON, then
 * checks what the widgets did. A test builds its canvas, hooks handlers that count or collect into
 * local variables, queues input under frame numbers, and steps the world past those frames before
 * it looks at the results. Frame numbers start at 0 and run on through a test, so input queued for
 * frame 7 is seen by the eighth frame stepped, however the stepping is divided. The keyboard tests
 * use the same canvases with a focus component added to the world first.
 */
#include "DrawingFixture.h"
#include "engine/render/Button.h"
#include "engine/render/ButtonFocus.h"
#include "engine/render/Image.h"
#include "engine/render/Slider.h"
#include "engine/render/Toggle.h"

#include <map>

namespace zt::engine::sdl::test {
namespace {

using nlohmann::ordered_json;

// A 320 × 568 canvas on a 640 × 1136 screen: one layout unit is two pixels, and layout (x, y)
// is the pixel (320 + 2x, 568 - 2y).
Vec2 pixelOf(float x, float y) {
    // Layout y grows upwards and pixel y downwards, hence the minus: layout (50, 110) is pixel
    // (420, 348).
    return {320.0f + 2.0f * x, 568.0f - 2.0f * y};
}

// The image comes first and gives the widget its size; the widget's own component is second. Tests
// that add settings rely on this order and write to index 1 of "components".
ordered_json widget(const char* name, Vec2 at, const char* type, Vec2 size, int sorting = 0) {
    return {{"name", name},
            {"position", {at.x, at.y}},
            {"components",
             {{{"type", "Image"}, {"size", {size.x, size.y}}, {"sortingOrder", sorting}},
              {{"type", type}}}}};
}

class InterfaceInput : public DrawingFixture {
protected:
    // The template has to be written before it can be instantiated under the same path. A test
    // with two canvases gives them different names, so that each has its own template, and must
    // save `root` between the calls, because it points to the latest canvas only.
    void Build(ordered_json children, int sortingOrder = 0, const char* name = "UICanvas") {
        const ordered_json canvas = {
            {"name", name},
            {"components", {{{"type", "Canvas"}, {"sortingOrder", sortingOrder}}}},
            {"children", std::move(children)}};
        WriteTemplate(std::string("Test/") + name, canvas);
        root = world_->Instantiate(std::string("Test/") + name);
        ASSERT_NE(root, nullptr);
    }
    SceneObject* root = nullptr;
};

TEST_F(InterfaceInput, AButtonClicksOnlyForATapThatStartsAndEndsInsideIt) {
    Build({widget("Ok", {0, 100}, "Button", {120, 40})});
    int clicks = 0;
    root->FindChild("Ok")->GetComponent<Button>()->onClick = [&] { ++clicks; };
    auto& script = backend_->Script();
    script.Tap(1, pixelOf(50, 110));                                    // inside
    // The button covers x from -60 to 60 and y from 80 to 120, so x = 70 misses by ten units.
    script.Tap(4, pixelOf(70, 100));                                    // just outside
    script.TouchDown(7, pixelOf(0, 100)).TouchUp(9, pixelOf(0, 200));   // slides off
    script.TouchDown(11, pixelOf(0, 300)).TouchUp(13, pixelOf(0, 100)); // slides on
    RunFrames(15);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceInput, TheTopmostTargetTakesThePressAcrossCanvases) {
    Build({widget("Under", {0, 0}, "Button", {200, 200})}, 0, "Lower");
    SceneObject* lower = root;
    Build({widget("Over", {0, 0}, "Button", {100, 100})}, 5, "Upper");
    int under = 0;
    int over = 0;
    lower->FindChild("Under")->GetComponent<Button>()->onClick = [&] { ++under; };
    root->FindChild("Over")->GetComponent<Button>()->onClick = [&] { ++over; };
    // The small button ends at x = 50 and the large one at x = 100, so x = 80 is over the large
    // one alone.
    backend_->Script().Tap(1, pixelOf(0, 0)).Tap(4, pixelOf(80, 0));
    RunFrames(6);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1); // the second tap misses the small one and lands on the one under it
}

TEST_F(InterfaceInput, AToggleFlipsOnEachTapAndShowsItsCheckmark) {
    ordered_json toggle = widget("Sign", {0, 0}, "Toggle", {60, 60});
    toggle["children"] = {{{"name", "Checkmark"}, {"components", {{{"type", "Image"}}}}}};
    Build({toggle});
    Toggle* t = root->FindChild("Sign")->GetComponent<Toggle>();
    std::vector<bool> changes;
    t->onValueChanged = [&](bool on) { changes.push_back(on); };
    EXPECT_FALSE(root->FindChild("Sign/Checkmark")->ActiveSelf());
    backend_->Script().Tap(1, pixelOf(0, 0)).Tap(4, pixelOf(10, -10));
    // Frames 0 to 2 hold the first tap only, so the toggle is seen on; the next three hold the
    // second, which turns it off again.
    RunFrames(3);
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(root->FindChild("Sign/Checkmark")->ActiveSelf());
    RunFrames(3);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    t->SetIsOn(true, false); // a restored value: no handler call
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(InterfaceInput, ASliderFollowsThePointerAcrossItsWidthAndClampsAtItsEnds) {
    ordered_json slider = widget("Volume", {0, -100}, "Slider", {200, 20});
    slider["components"][1]["minValue"] = -80;
    slider["components"][1]["maxValue"] = 0;
    slider["children"] = {
        {{"name", "Fill"}, {"components", {{{"type", "Image"}, {"size", {200, 20}}}}}},
        {{"name", "Handle"}, {"components", {{{"type", "Image"}, {"size", {20, 20}}}}}}};
    Build({slider});
    Slider* s = root->FindChild("Volume")->GetComponent<Slider>();
    std::vector<float> values;
    s->onValueChanged = [&](float v) { values.push_back(v); };
    // Travel is measured along x only, from -100 to 100. At x = 50 the pointer is at 150 / 200 =
    // 0.75, which gives -80 + 0.75 * 80 = -20. The third point is off the slider altogether, yet
    // the drag still holds and the value stops at 0. The release at the same place adds no fourth
    // change.
    backend_->Script()
        .TouchDown(1, pixelOf(-100, -100)) // the left end
        .TouchMove(2, pixelOf(50, -95))    // three quarters across, a little off its height
        .TouchMove(3, pixelOf(400, -300))  // far past the right end
        .TouchUp(4, pixelOf(400, -300));
    RunFrames(6);
    EXPECT_EQ(values, (std::vector<float>{-80.0f, -20.0f, 0.0f}));
    EXPECT_EQ(s->Value(), 0.0f);
    EXPECT_EQ(root->FindChild("Volume/Fill")->GetComponent<Image>()->fillAmount, 1.0f);
    EXPECT_EQ(root->FindChild("Volume/Handle")->LocalPosition().x, 100.0f);
    // A value set from code moves the handle as well, without a call to the handler: -60 is a
    // quarter of the range, and -100 + 0.25 * 200 = -50.
    s->SetValue(-60.0f, false);
    EXPECT_EQ(root->FindChild("Volume/Handle")->LocalPosition().x, -50.0f);
}

TEST_F(InterfaceInput, AnInactiveOrNonInteractableButtonIgnoresTaps) {
    Build({widget("Hidden", {0, 0}, "Button", {100, 100}),
           widget("Locked", {0, 200}, "Button", {100, 100})});
    int clicks = 0;
    Button* hidden = root->FindChild("Hidden")->GetComponent<Button>();
    Button* locked = root->FindChild("Locked")->GetComponent<Button>();
    hidden->onClick = [&] { ++clicks; };
    locked->onClick = [&] { ++clicks; };
    root->FindChild("Hidden")->SetActive(false);
    locked->interactable = false;
    backend_->Script().Tap(1, pixelOf(0, 0)).Tap(4, pixelOf(0, 200));
    RunFrames(6);
    EXPECT_EQ(clicks, 0);

    // Hidden while held down: the release does nothing, and the button is its own size again.
    locked->interactable = true;
    backend_->Script().TouchDown(7, pixelOf(0, 200)).TouchUp(9, pixelOf(0, 200));
    // Six frames have passed, so these are frames 6 and 7 and the finger is down but not yet up.
    // The release in frame 9 comes after the button has been hidden.
    RunFrames(2);
    EXPECT_TRUE(locked->IsPressed());
    root->FindChild("Locked")->SetActive(false);
    RunFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(locked->IsPressed());
    EXPECT_EQ(root->FindChild("Locked")->LocalScale().x, 1.0f);
}

// Keeps, frame by frame, whether the board's input would have been told the touch is taken.
class TakenRecorder : public Component {
public:
    // One answer is added per update, so the index in `taken` is the frame number.
    void Update() override { taken.push_back(Canvas::TouchOnInterface(World())); }
    std::vector<bool> taken;
};

TEST_F(InterfaceInput, TheBoardCanTellATouchOnTheInterfaceFromOneOnTheBoard) {
    Build({widget("Pause", {0, 250}, "Button", {60, 40})});
    // The recorder runs before the canvas in the frame: asking hands the touch out early.
    SceneObject& board = world_->CreateObject("Board");
    auto& recorder = board.AddComponent<TakenRecorder>();
    world_->CreateObject("Late").AddComponent<TakenRecorder>();
    backend_->Script()
        .TouchDown(1, pixelOf(0, 250))
        .TouchUp(3, pixelOf(0, 250))
        .TouchDown(5, pixelOf(0, 0))
        .TouchUp(7, pixelOf(0, 0));
    // The touch on the button counts as taken from its press in frame 1 through its release in
    // frame 3. The one in frames 5 to 7 lands on the canvas where no widget is, and stays free for
    // the board.
    RunFrames(9);
    EXPECT_EQ(recorder.taken,
              (std::vector<bool>{false, true, true, true, false, false, false, false, false}));
}

// Keyboard focus: Tab walks the buttons of the topmost screen in reading order and round again,
// Enter taps the focused one as a finger would; the mouse, or its button going, drops it.
class KeyboardFocus : public InterfaceInput {
protected:
    void SetUp() override {
        InterfaceInput::SetUp();
        SceneObject& holder = world_->CreateObject("KeyboardFocus");
        focus = &holder.AddComponent<ButtonFocus>();
    }
    std::string focusedName() const {
        // An empty name stands for no focus, so tests can compare strings without a null check.
        return focus->Focused() != nullptr ? focus->Focused()->Object().Name() : "";
    }
    ButtonFocus* focus = nullptr;
};

TEST_F(KeyboardFocus, TabWalksTheTopmostScreensButtonsAndEnterTapsTheFocusedOne) {
    // The buttons are listed out of reading order on purpose: by position, the higher row comes
    // first, then the lower row from left to right.
    Build({widget("Right", {60, 0}, "Button", {80, 40}),
           widget("Top", {0, 150}, "Button", {80, 40}),
           widget("Left", {-60, 0}, "Button", {80, 40})});
    // Sorted at -1, this canvas lies under the first, so its button must not turn up in the walk.
    // `root` now points here, which is why the handlers below are set through full paths from the
    // world.
    Build({widget("Hidden", {0, -150}, "Button", {80, 40})}, -1, "Below");
    std::map<std::string, int> clicks;
    for (const char* name : {"Right", "Top", "Left"}) {
        world_->Find(std::string("UICanvas/") + name)->GetComponent<Button>()->onClick =
            [&clicks, name] { ++clicks[name]; };
    }
    std::vector<std::string> seen;
    auto& script = backend_->Script();
    for (int frame = 1; frame <= 4; ++frame) {
        script.KeyDown(frame, Key::Tab);
    }
    // Frame 0 has no key, so from here each single step handles exactly one Tab.
    RunFrames(1);
    for (int frame = 1; frame <= 4; ++frame) {
        RunFrames(1);
        seen.push_back(focusedName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Top", "Left", "Right", "Top"}));

    script.KeyDown(6, Key::Enter);
    RunFrames(5);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Top", 1}}));
    EXPECT_EQ(focusedName(), "Top"); // a tap leaves the focus where it is
}

TEST_F(KeyboardFocus, TheMouseOrTheButtonGoingDropsTheFocus) {
    Build({widget("Ok", {0, 100}, "Button", {120, 40}),
           widget("Other", {0, -100}, "Button", {120, 40})});
    auto& script = backend_->Script();
    // The tap at y = -250 is below both buttons, so losing the focus cannot come from a click. The
    // second Tab lands on "Ok" and not on "Other": after a drop the walk starts again from the
    // top.
    script.KeyDown(1, Key::Tab).Tap(3, pixelOf(0, -250)).KeyDown(5, Key::Tab);
    RunFrames(3);
    EXPECT_EQ(focusedName(), "Ok");
    RunFrames(1);
    EXPECT_EQ(focusedName(), ""); // the mouse went down (on nothing)
    RunFrames(3);
    EXPECT_EQ(focusedName(), "Ok");
    root->FindChild("Ok")->SetActive(false);
    // One frame is enough for the focus to notice that its button is no longer active.
    RunFrames(1);
    EXPECT_EQ(focusedName(), "");
    EXPECT_EQ(world_->Find("UICanvas/Ok/KeyboardFocusFrame"), nullptr);
}

} // namespace
} // namespace zt::engine::sdl::test
