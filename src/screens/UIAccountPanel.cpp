#include "screens/UIAccountPanel.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "presentation/SceneParts.h"
#include "screens/ScreenServices.h"
#include "screens/TallWindowSpread.h"
#include "screens/TapBlocker.h"
#include "screens/TransferCode.h"
#include "screens/UIGamesScreen.h"
#include "services/OnlineGames.h"

#include <utility>

namespace zt {
namespace {

constexpr engine::Vec2 CardSize{304.0f, 480.0f};
constexpr engine::Vec2 WideButton{220.0f, 44.0f};
constexpr float TitleY = 196.0f;
constexpr float CloseY = -196.0f;
// The keypad: seven keys a row, the last row ending in delete and OK, each two keys wide.
constexpr std::size_t KeysPerRow = 7;
constexpr float KeyStep = 40.0f;
constexpr engine::Vec2 KeySize{36.0f, 34.0f};
constexpr float KeypadTop = 92.0f;
constexpr float SlotStep = 31.0f;
constexpr float GroupGap = 16.0f;
constexpr float SlotsY = 148.0f;

engine::Color faded(engine::Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// The name the account goes by, or that it has none yet.
std::string accountName(const IOnlineGames& online) {
    const std::string name = online.AccountName();
    return name.empty() ? ScreenText("Account_NotSignedIn") : name;
}

} // namespace

UIAccountPanel& UIAccountPanel::Open(engine::World& world, IOnlineGames& online, const Look& look) {
    engine::SceneObject& root = world.CreateObject("UIAccount");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = SortingOrder;
    canvas.followScreenHeight = true;
    root.AddComponent<TallWindowSpread>();
    engine::SceneObject& veil = world.CreateObject("Background", &root);
    auto& shade = veil.AddComponent<engine::Image>();
    shade.size = {2000.0f, 2000.0f};
    shade.color = {0.0f, 0.0f, 0.0f, 0.45f};
    veil.AddComponent<TapBlocker>();
    auto& panel = root.AddComponent<UIAccountPanel>();
    panel.online = &online;
    panel.look = look;
    engine::SceneObject& card = world.CreateObject("Card", &root);
    auto& image = card.AddComponent<engine::Image>();
    image.sprite = "RoundedRect";
    image.size = CardSize;
    image.cornerRadius = 18.0f;
    image.color = look.card;
    panel.card = &card;
    panel.show(View::Account);
    return panel;
}

void UIAccountPanel::Update() {
    if (!closed && World().BackKeyDown()) {
        TapClose();
    }
}

void UIAccountPanel::show(View next) {
    view = next;
    slots.clear();
    okButton = nullptr;
    messageLabel = nullptr;
    if (content != nullptr) {
        content->Destroy();
    }
    content = &World().CreateObject("Content", card);
    switch (view) {
    case View::Account:
        buildAccount(*content);
        break;
    case View::Code:
        buildCode(*content);
        break;
    case View::Entry:
        buildEntry(*content);
        break;
    }
}

void UIAccountPanel::buildAccount(engine::SceneObject& parent) {
    label(parent, "Title", {0.0f, TitleY}, {280.0f, 36.0f}, 22.0f, ScreenText("Account"), look.text,
          true);
    label(parent, "Name", {0.0f, 128.0f}, {270.0f, 40.0f}, 20.0f, accountName(*online), look.text,
          true);
    button(parent, "TransferCode", {0.0f, 40.0f}, WideButton, ScreenText("Account_TransferCode"),
           true, [this] { TapTransferCode(); });
    button(parent, "EnterCode", {0.0f, -20.0f}, WideButton, ScreenText("Account_EnterCode"), true,
           [this] { TapEnterCode(); });
    button(parent, "Close", {0.0f, CloseY}, WideButton, ScreenText("CloseButton"), true,
           [this] { TapClose(); });
}

// The code large, in the template font's letters and digits, then how long it lasts and the
// way to it on the other device, in that device's words.
void UIAccountPanel::buildCode(engine::SceneObject& parent) {
    label(parent, "Title", {0.0f, TitleY}, {280.0f, 36.0f}, 22.0f,
          ScreenText("Account_TransferCode"), look.text, true);
    if (waiting) {
        label(parent, "Code", {0.0f, 110.0f}, {270.0f, 50.0f}, 16.0f, ScreenText("Loading"),
              faded(look.text, 0.7f), true);
    } else if (!code.empty()) {
        label(parent, "Code", {0.0f, 110.0f}, {280.0f, 56.0f}, 40.0f, code, look.text, false);
        label(parent, "Valid", {0.0f, 62.0f}, {270.0f, 26.0f}, 15.0f,
              ScreenText("Account_CodeValid"), look.text, true);
        const std::string path = ScreenText("Menu_Settings") + " > " + ScreenText("Account") +
                                 " > " + ScreenText("Account_EnterCode");
        label(parent, "HowTo", {0.0f, 8.0f}, {260.0f, 56.0f}, 14.0f,
              FillIn(ScreenText("Account_CodeHowTo"), {path}), faded(look.text, 0.8f), true);
    } else {
        label(parent, "Message", {0.0f, 100.0f}, {260.0f, 60.0f}, 14.0f, message, look.text, true);
    }
    button(parent, "Close", {0.0f, CloseY}, WideButton, ScreenText("CloseButton"), true,
           [this] { TapClose(); });
}

void UIAccountPanel::buildEntry(engine::SceneObject& parent) {
    label(parent, "Title", {0.0f, TitleY}, {280.0f, 36.0f}, 22.0f, ScreenText("Account_EnterCode"),
          look.text, true);
    // Eight boxes in two groups of four; a code reads from the left in every language.
    const float width = SlotStep * static_cast<float>(TransferCodeLength) + GroupGap;
    for (std::size_t i = 0; i < TransferCodeLength; ++i) {
        const float gap = i >= TransferCodeGroup ? GroupGap : 0.0f;
        const float x = -width / 2.0f + SlotStep * (static_cast<float>(i) + 0.5f) + gap;
        engine::SceneObject& box = parent.World().CreateObject("Slot" + std::to_string(i), &parent);
        box.SetLocalPosition({x, SlotsY, 0.0f});
        auto& image = box.AddComponent<engine::Image>();
        image.sprite = "RoundedRect";
        image.size = {SlotStep - 4.0f, 38.0f};
        image.cornerRadius = 6.0f;
        image.color = faded(look.text, 0.12f);
        slots.push_back(&label(box, "Char", {0.0f, 0.0f}, {SlotStep - 4.0f, 34.0f}, 22.0f, "",
                               look.text, false));
    }
    buildKeypad(parent);
    messageLabel =
        &label(parent, "Message", {0.0f, -122.0f}, {280.0f, 44.0f}, 13.0f, "", look.text, true);
    button(parent, "Close", {0.0f, CloseY}, WideButton, ScreenText("CloseButton"), true,
           [this] { TapClose(); });
    showEntry();
}

void UIAccountPanel::buildKeypad(engine::SceneObject& parent) {
    auto place = [](std::size_t at, float keys) {
        const std::size_t row = at / KeysPerRow;
        const float column = static_cast<float>(at % KeysPerRow) + (keys - 1.0f) / 2.0f;
        return engine::Vec2{KeyStep * (column - (KeysPerRow - 1) / 2.0f),
                            KeypadTop - KeyStep * static_cast<float>(row)};
    };
    std::size_t at = 0;
    for (const char key : TransferCodeAlphabet) {
        button(parent, std::string("Key") + key, place(at++, 1.0f), KeySize, std::string(1, key),
               true, [this, key] { TapKey(key); });
    }
    const engine::Vec2 wide{KeyStep + KeySize.x, KeySize.y};
    button(parent, "Delete", place(at, 2.0f), wide, "", true, [this] { TapDelete(); });
    // A drawn arrow pointing back, since not every language's font has a delete sign.
    engine::SceneObject& arrow = World().CreateObject("Arrow", parent.FindChild("Delete"));
    arrow.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    auto& image = arrow.AddComponent<engine::Image>();
    image.sprite = "Play";
    image.size = {14.0f, 14.0f};
    image.color = look.buttonText;
    okButton = &button(parent, "Ok", place(at + 2, 2.0f), wide, ScreenText("OK"), false,
                       [this] { TapOk(); });
}

// The typed characters in their boxes; OK only for a whole code and while nothing is asked.
void UIAccountPanel::showEntry() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SetLabelText(slots[i], i < typed.size() ? std::string(1, typed[i]) : "");
    }
    if (okButton != nullptr) {
        const bool ready = typed.size() == TransferCodeLength && !waiting;
        okButton->GetComponent<engine::Button>()->interactable = ready;
        SetImageColor(okButton, faded(look.button, ready ? 1.0f : 0.4f));
    }
    SetScreenLabel(messageLabel, waiting ? ScreenText("Loading") : message);
}

void UIAccountPanel::TapTransferCode() {
    if (view != View::Account) {
        return;
    }
    PlayButtonSound();
    code.clear();
    message.clear();
    waiting = true;
    show(View::Code);
    const std::uint64_t asked = ++*ticket;
    const std::weak_ptr<std::uint64_t> living = ticket;
    online->MakeTransferCode([this, living, asked](OnlineOutcome outcome) {
        if (const auto current = living.lock(); current != nullptr && *current == asked) {
            codeArrived(outcome);
        }
    });
}

void UIAccountPanel::TapEnterCode() {
    if (view != View::Account) {
        return;
    }
    PlayButtonSound();
    typed.clear();
    message.clear();
    waiting = false;
    show(View::Entry);
}

void UIAccountPanel::TapKey(char key) {
    if (view != View::Entry || waiting || typed.size() >= TransferCodeLength ||
        !IsTransferCodeCharacter(key)) {
        return;
    }
    PlayButtonSound();
    typed.push_back(key);
    message.clear();
    showEntry();
}

void UIAccountPanel::TapDelete() {
    if (view != View::Entry || waiting || typed.empty()) {
        return;
    }
    PlayButtonSound();
    typed.pop_back();
    message.clear();
    showEntry();
}

void UIAccountPanel::TapOk() {
    if (view != View::Entry || waiting || typed.size() != TransferCodeLength) {
        return;
    }
    PlayButtonSound();
    waiting = true;
    message.clear();
    showEntry();
    const std::uint64_t asked = ++*ticket;
    const std::weak_ptr<std::uint64_t> living = ticket;
    online->EnterTransferCode(
        FormatTransferCode(typed), [this, living, asked](OnlineOutcome outcome) {
            if (const auto current = living.lock(); current != nullptr && *current == asked) {
                entryAnswered(outcome);
            }
        });
}

void UIAccountPanel::TapClose() {
    if (closed) {
        return;
    }
    PlayButtonSound();
    if (view != View::Account) {
        // An answer still on its way is for a view no longer shown.
        ++*ticket;
        waiting = false;
        message.clear();
        show(View::Account);
        return;
    }
    closed = true;
    Object().Destroy();
}

void UIAccountPanel::codeArrived(const OnlineOutcome& outcome) {
    waiting = false;
    code = outcome.ok ? outcome.message : std::string();
    message = outcome.ok ? std::string() : outcome.message;
    show(View::Code);
}

void UIAccountPanel::entryAnswered(const OnlineOutcome& outcome) {
    waiting = false;
    message =
        outcome.ok ? FillIn(ScreenText("Account_Moved"), {online->AccountName()}) : outcome.message;
    if (outcome.ok) {
        typed.clear();
    }
    showEntry();
}

engine::SceneObject& UIAccountPanel::label(engine::SceneObject& parent, std::string name,
                                           engine::Vec2 at, engine::Vec2 size, float fontSize,
                                           const std::string& text, engine::Color color,
                                           bool words) {
    engine::SceneObject& object = World().CreateObject(std::move(name), &parent);
    object.SetLocalPosition({at.x, at.y, 0.0f});
    auto& shown = object.AddComponent<engine::Label>();
    shown.size = size;
    shown.fontSize = fontSize;
    shown.color = color;
    shown.bestFit = true;
    if (words) {
        SetScreenLabel(&object, text);
    } else {
        shown.SetText(text);
    }
    return object;
}

engine::SceneObject& UIAccountPanel::button(engine::SceneObject& parent, std::string name,
                                            engine::Vec2 at, engine::Vec2 size,
                                            const std::string& text, bool enabled,
                                            std::function<void()> action) {
    engine::SceneObject& object = World().CreateObject(std::move(name), &parent);
    object.SetLocalPosition({at.x, at.y, 0.0f});
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = "RoundedRect";
    image.size = size;
    image.cornerRadius = size.y > 40.0f ? 12.0f : 8.0f;
    image.color = faded(look.button, enabled ? 1.0f : 0.4f);
    auto& press = object.AddComponent<engine::Button>();
    press.interactable = enabled;
    press.onClick = std::move(action);
    if (!text.empty()) {
        const bool words = text.size() > 1;
        label(object, "Label", {0.0f, 0.0f}, {size.x - 8.0f, size.y - 6.0f}, words ? 16.0f : 17.0f,
              text, look.buttonText, words);
    }
    return object;
}

} // namespace zt
