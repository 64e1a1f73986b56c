#pragma once

// The confirmation window of the three items. Tapping an item button raises the window (and
// lifts the item bar out of its way); OK performs the item: it asks the scene's GameController
// for the item status, which the play controller turns into the effect, and charges the price
// through the coins display. Cancel, or the back key, lowers the window again. While the window
// is up the back key does not pause the game: it cancels, and however the window went down the
// back key pauses again one second later. While a tutorial runs, raising, confirming and
// lowering the window are steps of its remove-element lesson.
//
// An item is performed only when the game is in play and the player can afford it, so a
// refused request never costs coins and an unaffordable one is never given away.
//
// The window is a modal one: it rests at its template position in the middle of the play
// interface, above the board and the item bar, over its child "Backdrop" (a dimmed screen that
// takes the taps), which shows only while the window is up.
//
// It finds its partners when it first runs, all by tag: "GameController", "UICoins" (the coins
// display, whose buttons "RemoveButton", "AddMovesButton" and "HintButton" it binds),
// "UIPlayConfirm" (the window, whose buttons "OkButton" and "CancelButton" it binds),
// "UIPlayBottom" (the item bar) and "PlayerObj" by name. A missing one is logged and the steps
// that need it are skipped.
//
// Template type "UIPlayConfirm"; no properties.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <array>
#include <cstdint>

namespace zt {

class GameController;
class PlayerData;
class UICoinsController;

class UIPlayConfirm : public engine::Component {
public:
    // The same numbering as UICoinsController::ItemType.
    enum class ItemButton : std::int32_t { None = -1, RemoveElement = 0, AddMoves = 1, Hint = 2 };

    // How far the item bar moves to leave the screen, layout units. Interface canvases count y
    // upward and the bar sits at the bottom edge, so it leaves downward.
    static constexpr float SlideUnits = 300.0f;
    // The piece the remove-element lesson of the tutorial asks the player to tap.
    static constexpr int TutorialRemoveRow = 4;
    static constexpr int TutorialRemoveCol = 5;

    void Start() override;
    void Update() override;

    // The item buttons: choose the item and raise the window.
    void TapRemoveElementButton();
    void TapAddMovesButton();
    void TapHintButton();
    // The window's buttons.
    void TapOk();
    void TapCancel();

    void SetItemType(ItemButton item) { itemType = item; }
    ItemButton GetItemType() const { return itemType; }
    bool IsWindowUp() const { return windowIsUp; }

    // Perform an item: request, then charge. False (logged) when the game is not in play, the
    // player cannot afford it or a partner is missing; nothing happens then.
    bool AddMovesButton();
    bool HintButton();

private:
    void findPartners();
    void bindButtons();
    void chooseItem(ItemButton item);
    void describeItem();
    void windowUp();
    void windowDown();
    bool performItem(ItemButton item);
    bool isTutorialRunning() const;
    void tutorialAfterOk();

    ItemButton itemType = ItemButton::None;
    bool windowIsUp = false;
    bool found = false;
    GameController* gameController = nullptr;
    UICoinsController* coinController = nullptr;
    PlayerData* player = nullptr;
    engine::Handle<engine::SceneObject> confirmWindow;
    engine::Handle<engine::SceneObject> itemBar;
    // [0] out of sight below the screen, [1] the design position.
    std::array<engine::Vec3, 2> confirmPos{};
    std::array<engine::Vec3, 2> bottomPos{};
};

} // namespace zt
