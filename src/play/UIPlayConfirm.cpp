#include "play/UIPlayConfirm.h"

#include "autotrace/TutorialManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "platform/Log.h"
#include "play/GameController.h"
#include "play/PlayerData.h"
#include "play/UICoinsController.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"
#include "services/AnalyticsManager.h"
#include "services/UiServices.h"

#include <algorithm>
#include <string>

namespace zt {
namespace {

// The sound controller's "System" kind: the click of a window or a confirmed item.
constexpr UiSound SystemSound = static_cast<UiSound>(1);

// The cast holds only while both enums number the items alike; a change to one alone would still
// compile but would price and check the wrong item.
UICoinsController::ItemType coinsItem(UIPlayConfirm::ItemButton item) {
    return static_cast<UICoinsController::ItemType>(static_cast<std::int32_t>(item));
}

const char* itemNameKey(UIPlayConfirm::ItemButton item) {
    switch (item) {
    case UIPlayConfirm::ItemButton::RemoveElement:
        return "Item_Remove";
    case UIPlayConfirm::ItemButton::AddMoves:
        return "Item_AddMoves";
    case UIPlayConfirm::ItemButton::Hint:
        return "Item_Hint";
    case UIPlayConfirm::ItemButton::None:
        break;
    }
    return "";
}

// A null parent is allowed and ends in the same log line as a missing button.
void bind(engine::SceneObject* parent, const char* path, std::function<void()> action) {
    engine::SceneObject* object = parent != nullptr ? parent->FindChild(path) : nullptr;
    engine::Button* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        platform::Log(std::string("UIPlayConfirm: no button ") + path + "; it does nothing");
        return;
    }
    button->onClick = std::move(action);
}

// The dimmed screen under the window takes every tap that misses the window, so nothing of the
// board or the item bar answers while the question is open.
void showBackdrop(engine::SceneObject& window, bool shown) {
    if (engine::SceneObject* backdrop = window.FindChild("Backdrop")) {
        backdrop->SetActive(shown);
    }
}

} // namespace

void UIPlayConfirm::Start() {
    findPartners();
    bindButtons();
    // Out of sight below the screen's bottom edge, however far above it the bar stands.
    const ScreenLayout layout = PositionInfo::Layout();
    const float barAboveEdge = layout.interfaceReference.y / 2.0f + layout.bottomY;
    const engine::Vec3 barAway{0.0f, -SlideUnits - std::max(0.0f, barAboveEdge - 28.0f), 0.0f};
    engine::SceneObject* bar = itemBar.Get();
    if (bar != nullptr) {
        bottomPos[1] = bar->LocalPosition();
        bottomPos[0] = bottomPos[1] + barAway;
    }
    // The window rests in the middle of the screen; three screens' heights below it stays out of
    // sight also when the game over lifts the whole play interface by a screen or more.
    if (engine::SceneObject* window = confirmWindow.Get()) {
        confirmPos[1] = window->LocalPosition();
        confirmPos[0] =
            confirmPos[1] + engine::Vec3{0.0f, -3.0f * layout.interfaceReference.y, 0.0f};
        window->SetLocalPosition(confirmPos[0]);
    }
}

void UIPlayConfirm::findPartners() {
    if (found) {
        return;
    }
    // Set before the search, so the search runs once even when something is absent: each gap is
    // logged once, and a partner that appears later is not picked up.
    found = true;
    engine::World& world = World();
    if (engine::SceneObject* object = world.FindWithTag("GameController")) {
        gameController = object->GetComponent<GameController>();
    }
    if (gameController == nullptr) {
        platform::Log("UIPlayConfirm: no GameController; items cannot be requested");
    }
    if (engine::SceneObject* object = world.FindWithTag("UICoins")) {
        coinController = object->GetComponent<UICoinsController>();
    }
    if (coinController == nullptr) {
        platform::Log("UIPlayConfirm: no coins display tagged UICoins; items cannot be paid");
    }
    if (engine::SceneObject* object = world.Find("PlayerObj")) {
        player = object->GetComponent<PlayerData>();
    }
    if (player == nullptr) {
        platform::Log("UIPlayConfirm: no PlayerData on PlayerObj; the back key is not locked");
    }
    if (engine::SceneObject* object = world.FindWithTag("UIPlayConfirm")) {
        confirmWindow = MakeHandle(*object);
    } else {
        platform::Log("UIPlayConfirm: no window tagged UIPlayConfirm");
    }
    if (engine::SceneObject* object = world.FindWithTag("UIPlayBottom")) {
        itemBar = MakeHandle(*object);
    } else {
        platform::Log("UIPlayConfirm: no item bar tagged UIPlayBottom");
    }
}

void UIPlayConfirm::bindButtons() {
    engine::SceneObject* coins = coinController != nullptr ? &coinController->Object() : nullptr;
    bind(coins, "RemoveButton", [this] { TapRemoveElementButton(); });
    bind(coins, "AddMovesButton", [this] { TapAddMovesButton(); });
    bind(coins, "HintButton", [this] { TapHintButton(); });
    bind(confirmWindow.Get(), "OkButton", [this] { TapOk(); });
    bind(confirmWindow.Get(), "CancelButton", [this] { TapCancel(); });
}

void UIPlayConfirm::Update() {
    if (windowIsUp && World().BackKeyDown()) {
        TapCancel();
    }
}

void UIPlayConfirm::TapRemoveElementButton() {
    chooseItem(ItemButton::RemoveElement);
}
void UIPlayConfirm::TapAddMovesButton() {
    chooseItem(ItemButton::AddMoves);
}
void UIPlayConfirm::TapHintButton() {
    chooseItem(ItemButton::Hint);
}

void UIPlayConfirm::chooseItem(ItemButton item) {
    // The lookup comes first because the price is read from the coins display, and itemType is set
    // before describeItem, which reads it.
    findPartners();
    itemType = item;
    describeItem();
    windowUp();
}

// The window names the item and what it costs, so the player knows what OK spends.
void UIPlayConfirm::describeItem() {
    // The two labels are looked up below this component's own object, not through confirmWindow;
    // one that is absent is skipped without a log line.
    engine::SceneObject& root = Object();
    if (engine::SceneObject* name = root.FindChild("ItemName")) {
        SetLabelText(name, RemoveBackSlashEscapeString(UiText(itemNameKey(itemType))));
        ApplyLanguageFont(name);
    }
    if (engine::SceneObject* price = root.FindChild("Price"); price != nullptr) {
        const std::int32_t cost =
            coinController != nullptr ? coinController->ItemPrice(coinsItem(itemType)) : 0;
        SetLabelText(price, UiNumber(cost));
    }
}

void UIPlayConfirm::TapOk() {
    if (itemType == ItemButton::None) {
        return;
    }
    // The order counts. tutorialAfterOk tests for the confirm step, which windowDown completes, so
    // it must run before windowDown. It and the usage report both read itemType, so that is
    // cleared last; a second OK then finds None and charges nothing.
    const bool used = performItem(itemType);
    tutorialAfterOk();
    windowDown();
    // Only a use that happened is counted: a refused one charged nothing.
    if (used && coinController != nullptr) {
        const auto type = static_cast<std::int32_t>(itemType);
        // The charge has already raised the count, so it includes this use: the first remove of a
        // game reports type 0 and count 1.
        AnalyticsManager::UsedItem(type, coinController->UsedItemsCount()[type]);
    }
    itemType = ItemButton::None;
}

void UIPlayConfirm::TapCancel() {
    itemType = ItemButton::None;
    windowDown();
    if (isTutorialRunning()) {
        // In MovesEasy windowDown has already completed the confirm step. No remove was confirmed,
        // so there is no piece to tap: the tap step is completed as well and its hint hidden.
        player->DidCompletedTutorial(ToInt(TutorialManager::StatusMovesEasy::ItemRemoveTapElement));
        player->GetTutorialManager()->HideTapHere();
        player->TutorialNextStep();
    }
}

// True also guarantees that player and its tutorial manager are not null; the callers dereference
// them on the strength of it.
bool UIPlayConfirm::isTutorialRunning() const {
    return player != nullptr && player->IsTutorialRunning() &&
           player->GetTutorialManager() != nullptr;
}

// The remove-element lesson: confirming the remove points at the piece to tap; choosing another
// item there skips the tap.
void UIPlayConfirm::tutorialAfterOk() {
    if (!isTutorialRunning() || player->GetPlayTypeMode() != PlayTypeMode::MovesEasy) {
        return;
    }
    TutorialManager& tutorial = *player->GetTutorialManager();
    if (tutorial.Status() > tutorial.NumberOfTutorial()) {
        tutorial.SkipStatus(ToInt(TutorialStatus::End));
        return;
    }
    if (player->TutorialState() != ToInt(TutorialManager::StatusMovesEasy::ItemRemoveConfirm)) {
        return;
    }
    if (itemType == ItemButton::RemoveElement) {
        tutorial.ShowTapHereAtRowCol(TutorialRemoveRow, TutorialRemoveCol);
    } else {
        player->SkipTutorialStep(ToInt(TutorialManager::StatusMovesEasy::ItemRemoveTapElement));
    }
}

void UIPlayConfirm::windowUp() {
    if (player != nullptr) {
        player->LockBackKey();
    }
    PlayUiSound(SystemSound);
    windowIsUp = true;
    if (engine::SceneObject* window = confirmWindow.Get()) {
        window->SetLocalPosition(confirmPos[1]);
        showBackdrop(*window, true);
    }
    if (engine::SceneObject* bar = itemBar.Get()) {
        bar->SetLocalPosition(bottomPos[0]);
    }
    if (isTutorialRunning()) {
        player->DidCompletedTutorial(ToInt(TutorialManager::StatusMovesEasy::ItemRemoveElement));
        player->TutorialNextStep();
    }
}

void UIPlayConfirm::windowDown() {
    // However the window closes, the back key pauses again a second later: soon enough for the
    // player, late enough that the key press that cancelled the window does not also pause.
    if (windowIsUp && player != nullptr) {
        player->UnLockBackKey();
    }
    windowIsUp = false;
    if (engine::SceneObject* window = confirmWindow.Get()) {
        window->SetLocalPosition(confirmPos[0]);
        showBackdrop(*window, false);
    }
    if (engine::SceneObject* bar = itemBar.Get()) {
        bar->SetLocalPosition(bottomPos[1]);
    }
    if (isTutorialRunning() && player->GetPlayTypeMode() == PlayTypeMode::MovesEasy) {
        player->DidCompletedTutorial(ToInt(TutorialManager::StatusMovesEasy::ItemRemoveConfirm));
        player->TutorialNextStep();
    }
}

bool UIPlayConfirm::AddMovesButton() {
    return performItem(ItemButton::AddMoves);
}
bool UIPlayConfirm::HintButton() {
    return performItem(ItemButton::Hint);
}

bool UIPlayConfirm::performItem(ItemButton item) {
    findPartners();
    if (gameController == nullptr || coinController == nullptr) {
        return false;
    }
    if (gameController->GetGameStatus() != GameStatus::Playing) {
        platform::Log("UIPlayConfirm: an item is used only in play; nothing was charged");
        return false;
    }
    // Affordability is tested before the request, because a charge refused afterwards would leave
    // the item already requested. None is turned away here too, as IsAvailable accepts only real
    // items.
    if (!coinController->IsAvailable(coinsItem(item))) {
        platform::Log("UIPlayConfirm: not enough coins for the item; nothing was done");
        return false;
    }
    switch (item) {
    case ItemButton::RemoveElement:
        // The result is that of the charge, which TapOk uses to decide whether a use is reported.
        gameController->TapRemoveElementButton();
        return coinController->TapCoinRemoveButton();
    case ItemButton::AddMoves:
        gameController->TapAddMovesButton();
        return coinController->TapCoinAddMovesButton();
    case ItemButton::Hint:
        gameController->TapHintButton();
        return coinController->TapCoinHintButton();
    case ItemButton::None:
        break;
    }
    return false;
}

} // namespace zt
