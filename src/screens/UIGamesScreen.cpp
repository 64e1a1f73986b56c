#include "screens/UIGamesScreen.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "platform/Log.h"
#include "presentation/SceneParts.h"
#include "screens/IReceiveMenuStatus.h"
#include "screens/ScreenServices.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

namespace zt {
namespace {

constexpr std::string_view Owner = "UIGamesScreen";

void bindButton(engine::SceneObject* object, std::function<void()> action) {
    if (auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr) {
        button->onClick = std::move(action);
    }
}

} // namespace

std::string DateText(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        // A time the C library cannot convert gives an empty text, so callers get a blank day and
        // no error.
        return {};
    }
    // A four-digit year makes ten characters and a terminator, 11 of these 16.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

void UIGamesScreen::Configure(const nlohmann::ordered_json& p) {
    engine::ReadColor(p, "textColor", textColor, Owner);
    engine::ReadColor(p, "dimColor", dimColor, Owner);
    engine::ReadColor(p, "rowColor", rowColor, Owner);
    engine::ReadColor(p, "highlightColor", highlightColor, Owner);
    engine::ReadColor(p, "tabTextColor", tabTextColor, Owner);
    if (const auto colors = p.find("tabColors"); colors != p.end() && colors->is_array()) {
        // The present colours are dropped only once the property proves to be an array; a missing
        // or mistyped one leaves them alone.
        tabColors.clear();
        for (const auto& entry : *colors) {
            engine::Color color;
            if (engine::ParseColor(entry, color)) {
                tabColors.push_back(color);
            } else {
                platform::Log("UIGamesScreen: a tab colour is no colour");
            }
        }
    }
}

engine::SceneObject* UIGamesScreen::part(std::string_view name) {
    return FindPart(Object(), name, Owner);
}

engine::SceneObject* UIGamesScreen::labelOf(std::string_view button) {
    engine::SceneObject* object = part(button);
    return object != nullptr ? FindPart(*object, "Label", Owner) : nullptr;
}

void UIGamesScreen::Awake() {
    if (engine::SceneObject* object = part("Background")) {
        background = object->GetComponent<engine::Image>();
    }
    if (background != nullptr) {
        // The template's own opacity is the fade's target, so it has to be read before the next
        // step sets the image to zero.
        goalAlpha = background->color.a;
    }
    setBackgroundAlpha(0.0f);
    // Placed before the first frame is drawn, so the panel never shows at rest before it rises.
    panel.Prepare(part("Frame"));
    list = part("List");

    bindButton(part("Close"), [this] { TapCloseButton(); });
    const std::vector<std::string> tabs = tabNames();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // The index is captured by value, so each button keeps its own tab number after the loop
        // has moved on.
        bindButton(part(tabs[i]), [this, i] { TapTab(i); });
    }
    SetScreenLabel(labelOf("Close"), ScreenText("CloseButton"));
    setLanguage();
    showTabs();
    // Runs after the list part has been found, since rows made by the subclass are parented to it.
    showTab();
    tellMenu(true);
}

void UIGamesScreen::tellMenu(bool open) {
    // Only the menu has a status to hold; shown anywhere else the screen simply closes.
    if (engine::SceneObject* menu = World().FindWithTag("MenuController")) {
        menu->Broadcast(&IReceiveMenuStatus::OnReceiveMenuStatus,
                        open ? MenuStatus::Pause : MenuStatus::Menu);
    }
}

void UIGamesScreen::Update() {
    // Once the closing step has finished, a further call must not tell the menu or destroy the
    // object a second time.
    if (closed) {
        return;
    }
    if (World().BackKeyDown()) {
        // The tap sets the closing flag at once, so the slide down begins in this same frame.
        TapCloseButton();
    }
    const float dt = World().DeltaTime();
    if (closing) {
        stepClose(dt);
    } else {
        stepOpen(dt);
    }
}

void UIGamesScreen::stepOpen(float deltaTime) {
    openTime += deltaTime;
    panel.StepUp(openTime);
    // With a goal of 1, a frame of 0.1 s adds 0.2 and the fade ends after five such frames; the
    // minimum stops an uneven frame from overshooting the template's opacity.
    setBackgroundAlpha(std::min(goalAlpha, backgroundAlpha + FadeRate * deltaTime));
}

void UIGamesScreen::stepClose(float deltaTime) {
    closeTime += deltaTime;
    panel.StepDown(closeTime);
    // Starts from whatever opacity was reached, so a screen closed halfway through its opening
    // fades out from there without a jump.
    setBackgroundAlpha(std::max(0.0f, backgroundAlpha - FadeRate * deltaTime));
    // Slide and fade run on separate measures, and the screen stays until both are done.
    if (!panel.DownFinished() || backgroundAlpha > 0.0f) {
        return;
    }
    closed = true;
    // The menu is released while this object still exists, because finding it goes through this
    // component's world.
    tellMenu(false);
    Object().Destroy();
}

void UIGamesScreen::setBackgroundAlpha(float alpha) {
    // The value is kept even when there is no image, so the fade still reaches zero and a screen
    // without a background can finish closing.
    backgroundAlpha = alpha;
    if (background != nullptr) {
        background->color.a = alpha;
    }
}

void UIGamesScreen::TapCloseButton() {
    // A second tap, or the back key during the slide down, is ignored and plays no sound.
    if (closing) {
        return;
    }
    PlayButtonSound();
    closing = true;
    panel.StopRising();
}

void UIGamesScreen::TapTab(std::size_t tab) {
    // The list is not rebuilt on a screen that is leaving, and an index without a tab changes
    // nothing. Tapping the current tab passes this test and refills the list.
    if (closing || tab >= tabNames().size()) {
        return;
    }
    PlayButtonSound();
    currentTab = tab;
    showTabs();
    showTab();
}

// The chosen tab wears its colour; the others look like the rows, so every label keeps its
// contrast.
void UIGamesScreen::showTabs() {
    const std::vector<std::string> tabs = tabNames();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        engine::SceneObject* tab = part(tabs[i]);
        const bool chosen = i == currentTab;
        const engine::Color color = i < tabColors.size() ? tabColors[i] : ImageColor(tab);
        SetImageColor(tab, chosen ? color : rowColor);
        SetLabelColor(labelOf(tabs[i]), chosen ? tabTextColor : textColor);
    }
}

void UIGamesScreen::clearList() {
    if (list == nullptr) {
        return;
    }
    for (engine::SceneObject* row : list->Children()) {
        row->Destroy();
    }
}

engine::SceneObject& UIGamesScreen::addRow(std::string name, engine::Vec2 at, engine::Vec2 size,
                                           bool highlighted) {
    // Without a list part the row hangs from the screen's root, so the position is then relative
    // to the root.
    engine::SceneObject& row =
        World().CreateObject(std::move(name), list != nullptr ? list : &Object());
    row.SetLocalPosition({at.x, at.y, 0.0f});
    auto& band = row.AddComponent<engine::Image>();
    band.sprite = "RoundedRect";
    band.size = size;
    band.color = highlighted ? highlightColor : rowColor;
    return row;
}

engine::SceneObject& UIGamesScreen::addLabel(engine::SceneObject& row, std::string name,
                                             engine::Vec2 at, engine::Vec2 size, float fontSize,
                                             const std::string& text, engine::Color color,
                                             engine::TextAlign align, Text kind) {
    engine::SceneObject& object = World().CreateObject(std::move(name), &row);
    const float x = align == engine::TextAlign::Left ? at.x + size.x / 2.0f : at.x;
    object.SetLocalPosition({x, at.y, 0.0f});
    auto& label = object.AddComponent<engine::Label>();
    label.size = size;
    label.fontSize = fontSize;
    label.color = color;
    label.align = align;
    // A long translation shrinks to its box rather than spill over the row.
    label.bestFit = kind == Text::Words;
    if (kind == Text::Words) {
        SetScreenLabel(&object, text);
    } else {
        label.SetText(text);
    }
    return object;
}

} // namespace zt
