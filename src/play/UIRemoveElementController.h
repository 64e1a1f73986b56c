#pragma once

// The remove-element screen: while the remove item is active it covers the play interface with
// a fading background and tells the player to tap the piece to take off. The touch input does
// the removal; this screen only shows, and lets the player change their mind.
//
// Closing: the close button ends the item without a removal and without a refund (the price
// stays paid); the back key first gives back the price just paid, then closes the same way.
// After a close the screen starts fading out on the next frame and tells the GameController the
// game is back in play, and the GameController destroys it.
//
// The GameController sets PlayType and PlayerObject when it creates the screen. The template's
// parts, found when it first runs: the background image tagged "PanelRemoveElementBackground"
// (anywhere in the scene), the message label "Message" and the close button "CloseButton" below
// this object.
//
// Template type "UIRemoveElementController"; no properties.

#include "board/Enumerations.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <array>
#include <cstdint>

namespace zt::engine {
class Image;
class Label;
class SceneObject;
} // namespace zt::engine

namespace zt {

class UIRemoveElementController : public engine::Component {
public:
    enum class ButtonType : std::int32_t { None = 0, Menu = 1, Help = 2, Retry = 3, Close = 4 };

    static constexpr float goalShowingAlphaColor = 1.0f;
    static constexpr float goalHidingAlphaColor = 0.0f;

    zt::PlayType PlayType = zt::PlayType::Easy;
    engine::Handle<engine::SceneObject> PlayerObject;
    bool CanUnloadRemoveElement = false;

    void Start() override;
    void Update() override;

    // Closes without a removal; taps after the first do nothing.
    void TapCloseButton();

    float BackgroundAlpha() const { return updateTimeBackgroundColor; }
    bool IsClosing() const { return isTapped[index(ButtonType::Close)]; }

private:
    static std::size_t index(ButtonType type) { return static_cast<std::size_t>(type); }
    void setBackgroundAlpha(float alpha);
    void closeWithRefund();

    std::array<bool, 5> isTapped{};
    float updateTimeBackgroundColor = 0.0f;
    bool isFinishedShowingBackgroundColor = false;
    bool isFinishedHidingBackgroundColor = false;
    bool closeHandled = false; // the frame after a close has told the GameController
    engine::Handle<engine::Image> background;
    engine::Label* message = nullptr;
};

} // namespace zt
