#include "play/UICoinsController.h"

#include "board/Arithmetic.h"
#include "board/Enumerations.h"
#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Label.h"
#include "platform/Log.h"
#include "play/ItemButtonMarkers.h"
#include "services/UiServices.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

namespace zt {

namespace {

constexpr std::string_view Who = "UICoinsController";

// Callers test isItem first or pass a fixed item: None is -1, which as a size_t would index far
// outside the arrays.
std::size_t slot(UICoinsController::ItemType item) {
    return static_cast<std::size_t>(ToInt(item));
}

bool isItem(UICoinsController::ItemType item) {
    return ToInt(item) >= 0 && ToInt(item) < ItemKinds;
}

void readPaths(const nlohmann::ordered_json& properties, std::string_view key,
               std::array<std::string, ItemKinds>& paths) {
    const auto found = properties.find(key);
    if (found == properties.end()) {
        return;
    }
    // The length must match because an entry's position decides its item. Inside a fitting array
    // an entry that is not a string keeps its default: ["A", 5, "C"] replaces slots 0 and 2 and
    // leaves slot 1.
    if (!found->is_array() || found->size() != paths.size()) {
        platform::Log(std::string(Who) + ": \"" + std::string(key) + "\" needs three object paths");
        return;
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if ((*found)[i].is_string()) {
            paths[i] = (*found)[i].get<std::string>();
        }
    }
}

engine::SceneObject* findPart(engine::SceneObject& root, const std::string& path) {
    engine::SceneObject* part = root.FindChild(path);
    if (part == nullptr) {
        platform::Log(std::string(Who) + ": no part \"" + path + "\" below \"" + root.Name() +
                      "\"");
    }
    return part;
}

} // namespace

void UICoinsController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadBool(properties, "isUsedItem", isUsedItem, Who);
    engine::ReadString(properties, "coinValue", coinValuePath, Who);
    readPaths(properties, "itemButtons", itemButtonPaths);
    readPaths(properties, "itemPrices", itemPricePaths);
    readPaths(properties, "itemLocks", itemLockPaths);
}

void UICoinsController::Awake() {
    if (engine::SceneObject* label = findPart(Object(), coinValuePath)) {
        CoinValue = label->GetComponent<engine::Label>();
        if (CoinValue == nullptr) {
            platform::Log(std::string(Who) + ": \"" + coinValuePath + "\" has no Label");
        }
    }
    if (!isUsedItem) {
        return;
    }
    for (std::size_t i = 0; i < ItemKinds; ++i) {
        ItemButton[i] = findPart(Object(), itemButtonPaths[i]);
        ItemLockImage[i] = findPart(Object(), itemLockPaths[i]);
        if (engine::SceneObject* price = findPart(Object(), itemPricePaths[i])) {
            CoinItemTextValue[i] = price->GetComponent<engine::Label>();
        }
        if (ItemButton[i] != nullptr) {
            markers[i] = ItemButton[i]->GetComponent<ItemButtonMarker>();
            if (markers[i] == nullptr) {
                platform::Log(std::string(Who) + ": item button \"" + itemButtonPaths[i] +
                              "\" has no marker");
            }
        }
    }
}

// Coins and use counts set before this point were only stored; they are priced and shown here.
// From then on started makes the setters refresh the display themselves.
void UICoinsController::Start() {
    repriceIfItems();
    isFinished = true;
    showCoins(currentValue);
    startValue = currentValue;
    started = true;
}

void UICoinsController::Update() {
    if (!isUsedItem || isFinished) {
        return;
    }
    updateTime += World().DeltaTime();
    // The clamp makes the last frame land exactly on currentValue, however long that frame was.
    // Counting from 100 to 40, t = 0.375 gives 77.5, shown as 77, and t = 1 gives 40. The
    // arithmetic is in double because the difference of two balances can exceed an int32.
    const float t = std::clamp(updateTime / CountSeconds, 0.0f, 1.0f);
    const double shown =
        std::floor(startValue + (static_cast<double>(currentValue) - startValue) * t);
    showCoins(static_cast<std::int64_t>(shown));
    if (t >= 1.0f) {
        isFinished = true;
        updateTime = 0.0f;
    }
}

void UICoinsController::SetCurrentCoins(std::int32_t coins) {
    currentValue = coins;
    if (started) {
        // With both ends equal, a count already under way shows this balance in its remaining
        // frames instead of running from an old one.
        startValue = coins;
        showCoins(coins);
        repriceIfItems();
    }
}

void UICoinsController::SetUsedItemsCount(ItemType item, std::int32_t count) {
    if (!isItem(item)) {
        platform::Log(std::string(Who) + ": no item " + std::to_string(ToInt(item)));
        return;
    }
    usedItemsCount[slot(item)] = count;
    if (started) {
        repriceIfItems();
    }
}

std::int32_t UICoinsController::ItemPrice(ItemType item) const {
    return isItem(item) ? itemsPrice[slot(item)] : 0;
}

bool UICoinsController::IsAvailable(ItemType item) const {
    return isItem(item) && currentValue >= itemsPrice[slot(item)];
}

bool UICoinsController::TapCoinRemoveButton() {
    return chargeItem(ItemType::Remove);
}

bool UICoinsController::TapCoinAddMovesButton() {
    return chargeItem(ItemType::AddMoves);
}

bool UICoinsController::TapCoinHintButton() {
    return chargeItem(ItemType::Hint);
}

bool UICoinsController::chargeItem(ItemType item) {
    // Prices follow the counts even before the first run, so a charge is never made at a stale
    // price.
    setItemsPrice();
    const std::int32_t price = itemsPrice[slot(item)];
    if (currentValue < price) {
        platform::Log(std::string(Who) + ": " + std::to_string(currentValue) +
                      " coins do not pay for item " + std::to_string(ToInt(item)) + " at " +
                      std::to_string(price));
        return false;
    }
    // price was read before this, so the use is paid at the old price and only the next one costs
    // more. With 100 coins and a price of 30, startValue becomes 100 and currentValue 70 at once;
    // a label at rest stays at 100 until the routine starts the count.
    usedItemsCount[slot(item)] += 1;
    updateTime = 0.0f;
    startValue = currentValue;
    currentValue -= price;
    StartRoutine(waitAndStartCounter(ChargeDelaySeconds));
    repriceIfItems();
    return true;
}

void UICoinsController::RecoveryCoinRemoveButton() {
    const std::size_t remove = slot(ItemType::Remove);
    if (usedItemsCount[remove] <= 0) {
        platform::Log(std::string(Who) + ": no remove was charged, nothing to refund");
        return;
    }
    // itemsPrice must not be recomputed until the refund is worked out, since it still holds the
    // price after the charge. A remove paid at 40 now reads 80, so 40 goes back; AddCoins then
    // reprices with the lowered count.
    usedItemsCount[remove] -= 1;
    // The price has doubled since the charge, so half of it is exactly what was paid.
    const std::int32_t refund = static_cast<std::int32_t>(std::floor(itemsPrice[remove] * 0.5));
    AddCoins(refund);
    // Count up from what the label shows now: without this the label would keep the charged
    // balance until some later grant or charge ran the counter again.
    if (isUsedItem && started) {
        startValue = shownValue;
        updateTime = 0.0f;
        isFinished = false;
    }
}

void UICoinsController::WaitAddCoins(std::int32_t coins) {
    updateTime = 0.0f;
    StartRoutine(waitAndAddCoins(GrantDelaySeconds, coins));
}

void UICoinsController::AddCoins(std::int32_t coins) {
    // The sum is formed in 64 bits and then held to the int32 range: 2147483600 + 100 would
    // overflow a 32-bit sum and ends at 2147483647.
    currentValue = SaturateToInt32(static_cast<std::int64_t>(currentValue) + coins);
    repriceIfItems();
}

void UICoinsController::AddCoinsForTutorial(std::int32_t coins) {
    currentValue = SaturateToInt32(static_cast<std::int64_t>(currentValue) + coins);
    showCoins(currentValue);
    repriceIfItems();
}

void UICoinsController::ChangeLanguage() {
    showCoins(currentValue);
}

engine::Routine UICoinsController::waitAndStartCounter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    isFinished = false;
}

engine::Routine UICoinsController::waitAndAddCoins(float seconds, std::int32_t coins) {
    co_await engine::WaitSeconds(seconds);
    // Read after the wait, so a charge made in the meantime is already part of the starting
    // balance.
    startValue = currentValue;
    currentValue = SaturateToInt32(static_cast<std::int64_t>(currentValue) + coins);
    PlayUiSound(UiSound::Coin);
    repriceIfItems();
    isFinished = false;
}

void UICoinsController::setItemsPrice() {
    itemsPrice = ItemPrices(usedItemsCount);
}

void UICoinsController::isAvailableItems() {
    for (std::size_t i = 0; i < ItemKinds; ++i) {
        const bool available = currentValue >= itemsPrice[i];
        if (CoinItemTextValue[i] != nullptr) {
            CoinItemTextValue[i]->SetText(UiNumber(itemsPrice[i]));
        }
        if (markers[i] != nullptr) {
            markers[i]->IsActive = available;
        }
        if (ItemButton[i] != nullptr) {
            ItemButton[i]->SetActive(available);
        }
        if (ItemLockImage[i] != nullptr) {
            ItemLockImage[i]->SetActive(!available);
        }
    }
}

void UICoinsController::repriceIfItems() {
    // Prices are recomputed even without item buttons, because ItemPrice and IsAvailable read them
    // in either case.
    setItemsPrice();
    if (isUsedItem) {
        isAvailableItems();
    }
}

void UICoinsController::showCoins(std::int64_t coins) {
    // Recorded even when there is no label, because a refund counts up from this value.
    shownValue = SaturateToInt32(coins);
    if (CoinValue != nullptr) {
        CoinValue->SetText(UiNumber(coins));
    }
}

} // namespace zt
