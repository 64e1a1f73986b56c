#pragma once

// The coin counter of the play interface and, in the moves modes, the keeper of the item prices.
//
// It holds the coins of the game in progress (the settings record keeps the stored balance; the
// game-over screen writes this one back), counts how often each item was used in this game,
// prices each item by doubling with every use (ItemPrices.h), and shows each item button only
// while the player can afford it, with a lock in its place otherwise. When coins are spent or
// granted the counter label runs from the old balance to the new one in one second.
//
// The play controller sets the coins and the use counts when the game first runs; the item flow
// charges through TapCoin...Button. The time-mode interface has a counter without item buttons
// (isUsedItem false): its label never animates and shows the balance set at first run until a
// tutorial grant or a language change rewrites it.
//
// Template type "UICoinsController", properties:
//     "isUsedItem"   the display has item buttons (default false)
//     "coinValue"    path of the counter's Label below this object (default "CoinValue")
//     "itemButtons"  paths of the three buttons, remove / add moves / hint
//                    (default "RemoveButton", "AddMovesButton", "HintButton"); each carries
//                    its marker (ItemButtonMarkers.h)
//     "itemPrices"   paths of the three price Labels (default "RemovePrice", "AddMovesPrice",
//                    "HintPrice")
//     "itemLocks"    paths of the three lock images (default "RemoveLock", "AddMovesLock",
//                    "HintLock")
// A part that is missing is logged once and its step skipped.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "play/ItemPrices.h"

#include <array>
#include <cstdint>
#include <string>

namespace zt::engine {
class Label;
class SceneObject;
} // namespace zt::engine

namespace zt {

class ItemButtonMarker;

class UICoinsController : public engine::Component {
public:
    enum class ItemType : std::int32_t {
        None = -1,
        Remove = 0,
        AddMoves = 1,
        Hint = 2,
    };

    // The coins now. Setting them after the display has started also shows them at once and
    // re-evaluates the buttons, so the order of the play controller's first run does not matter.
    std::int32_t CurrentCoins() const { return currentValue; }
    void SetCurrentCoins(std::int32_t coins);

    // Uses of each item in this game, indexed by ItemType (slots 3 to 19 stay 0).
    const ItemCounts& UsedItemsCount() const { return usedItemsCount; }
    // Restores one count (a saved game, the tutorial); reprices like any change.
    void SetUsedItemsCount(ItemType item, std::int32_t count);
    std::int32_t ItemPrice(ItemType item) const;
    // Whether the balance covers the item's price (what its button shows).
    bool IsAvailable(ItemType item) const;
    bool IsUsedItem() const { return isUsedItem; }

    // Count a use and charge the price it had before this use; the counter runs down a second
    // later. Refused (false, with a log line) when the balance does not cover the price, so the
    // balance never goes below 0.
    bool TapCoinRemoveButton();
    bool TapCoinAddMovesButton();
    bool TapCoinHintButton();
    // Undoes the last remove charge: one use less and the amount charged back. Does nothing
    // (with a log line) when no remove was charged.
    void RecoveryCoinRemoveButton();

    // Grants coins half a second from now, with the Coin sound and the counter animation.
    void WaitAddCoins(std::int32_t coins);
    // Grants coins at once; the label keeps what it shows until the next animation.
    void AddCoins(std::int32_t coins);
    // Grants coins and shows the new total at once.
    void AddCoinsForTutorial(std::int32_t coins);
    // Rewrites the label in the current language's number format.
    void ChangeLanguage();

    // The counter label is at rest.
    bool IsFinished() const { return isFinished; }
    // The number the counter label shows now.
    std::int32_t ShownCoins() const { return shownValue; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static constexpr float CountSeconds = 1.0f;
    static constexpr float ChargeDelaySeconds = 1.0f;
    static constexpr float GrantDelaySeconds = 0.5f;

    bool chargeItem(ItemType item);
    void setItemsPrice();
    void isAvailableItems();
    void repriceIfItems();
    void showCoins(std::int64_t coins);
    engine::Routine waitAndStartCounter(float seconds);
    engine::Routine waitAndAddCoins(float seconds, std::int32_t coins);

    std::int32_t currentValue = 0;
    std::int32_t startValue = 0;
    std::int32_t shownValue = 0; // what the label shows now
    float updateTime = 0.0f;
    bool isFinished = true;
    bool started = false;
    ItemCounts usedItemsCount{};
    ItemCounts itemsPrice{};
    bool isUsedItem = false;

    std::string coinValuePath = "CoinValue";
    std::array<std::string, ItemKinds> itemButtonPaths{"RemoveButton", "AddMovesButton",
                                                       "HintButton"};
    std::array<std::string, ItemKinds> itemPricePaths{"RemovePrice", "AddMovesPrice", "HintPrice"};
    std::array<std::string, ItemKinds> itemLockPaths{"RemoveLock", "AddMovesLock", "HintLock"};

    engine::Label* CoinValue = nullptr;
    std::array<engine::Label*, ItemKinds> CoinItemTextValue{};
    std::array<engine::SceneObject*, ItemKinds> ItemButton{};
    std::array<engine::SceneObject*, ItemKinds> ItemLockImage{};
    std::array<ItemButtonMarker*, ItemKinds> markers{}; // removeElement, addMoves, hint
};

} // namespace zt
