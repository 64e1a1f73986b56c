#pragma once

// The two message windows: they slide in from below in local coordinates, hold their text for
// two seconds and leave upwards, then destroy themselves (about 2.8 seconds in all). They take no
// input and cannot be dismissed early. Each window sets its own labels and decides what its end
// means.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "screens/WindowMotion.h"

#include <functional>

namespace zt {

class MessageWindow : public engine::Component {
public:
    using posStatus = WindowMotion::Status;

    static constexpr float kWaitSeconds = 2.0f;

    posStatus WindowStatus() const { return motion.WindowStatus(); }
    const WindowMotion& Motion() const { return motion; }

    void Start() override;
    void Update() override;

protected:
    // Labels in the language's texts and font, when the window first runs.
    virtual void showTexts() = 0;
    // The window has left the screen, just before it destroys itself.
    virtual void onGone() {}

private:
    engine::Routine waitAndLeave();

    WindowMotion motion;
    engine::RoutineHandle leaving;
};

// The closing message of the first moves-easy tutorial game, over the game-over screen. When it
// has left, the game-over screen starts counting the tutorial bonus (if the screen that made it
// is still there to be told).
class UIGameOverMessageController : public MessageWindow {
public:
    // Set by the game-over screen that creates the window; may stay empty.
    std::function<void()> StartAddingTutorialCoins;

protected:
    void showTexts() override;
    void onGone() override;
};

// The notice that daily coins were granted; it simply goes away.
class UINotificationMessageController : public MessageWindow {
protected:
    void showTexts() override;
};

} // namespace zt
