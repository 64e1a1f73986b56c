#pragma once

// The two message windows: they slide in from below in local coordinates (a banner drops in from
// just above instead), hold their text for two seconds and leave upwards, then destroy themselves
// (about 2.8 seconds in all). They take no input and cannot be dismissed early. Each window sets
// its own labels, as soon as it is built so that it is never drawn empty, and decides what its
// end means.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "screens/WindowMotion.h"

#include <functional>
#include <string>
#include <string_view>

namespace zt {

class MessageWindow : public engine::Component {
public:
    using posStatus = WindowMotion::Status;

    static constexpr float kWaitSeconds = 2.0f;

    posStatus WindowStatus() const { return motion.WindowStatus(); }
    const WindowMotion& Motion() const { return motion; }

    // "dropsFromAbove": the window is a banner near the top edge (see WindowMotion).
    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    // Labels in the language's texts and font, when the window first runs.
    virtual void showTexts() = 0;
    // The window has left the screen, just before it destroys itself.
    virtual void onGone() {}

private:
    engine::Routine waitAndLeave();
    void placeAt(engine::Vec3 settled);

    bool dropsFromAbove = false;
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

// The notice that daily coins were granted; it simply goes away. As a banner ("oneLine" on its
// label) its two lines read as one.
class UINotificationMessageController : public MessageWindow {
protected:
    void showTexts() override;
};

// The lines of a message joined into one: a space between them, none after a full-width mark
// ("！", "，"), which carries its own.
std::string JoinedLines(std::string_view text);

} // namespace zt
