#pragma once

// What the games service's two screens (the leaderboard and the achievements) share: they open
// over the menu, the menu waits in MenuStatus::Pause while one is open, and the back key or the
// close button sends it away again. The screen's background fades in and its panel's children
// rise as on the settings screen; closing reverses both, then tells the menu (MenuStatus::Menu)
// and removes the screen.
//
// The template's root is a canvas above the menu's, so the keyboard's Tab reaches only this
// screen's buttons. Parts, by name: "Background" (an image over the whole screen; its
// TapBlocker takes the taps that would otherwise reach the menu beneath), "Frame" (whose direct
// children slide), "Title" and "Close" (a button with a child "Label"), and the tabs each screen
// names.
//
// Template properties shared by both screens, the theme's look of the rows:
//     "textColor", "dimColor"          text of an entry, and of one not reached yet
//     "rowColor", "highlightColor"     the band behind an entry, and behind the one picked out
//     "tabColors", "tabTextColor"      the chosen tab, one colour per tab in tab order, and its
//                                      text; the other tabs look like the rows

#include "engine/Component.h"
#include "engine/Math.h"
#include "screens/PanelSlide.h"
#include "services/UiServices.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zt::engine {
class Image;
enum class TextAlign;
} // namespace zt::engine

namespace zt {

class UIGamesScreen : public engine::Component {
public:
    static constexpr float FadeRate = 2.0f; // the background takes half a second either way

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

    void TapCloseButton();
    bool IsClosing() const { return closing; }
    std::size_t CurrentTab() const { return currentTab; }
    void TapTab(std::size_t tab);

protected:
    // The tab buttons, by name below the root, in order.
    virtual std::vector<std::string> tabNames() const = 0;
    // The fixed labels in the current language.
    virtual void setLanguage() = 0;
    // Fills the list for the current tab (again after each tab change).
    virtual void showTab() = 0;

    // A row of the list: a band of the given size under the part "List", centred at `at`.
    engine::SceneObject& addRow(std::string name, engine::Vec2 at, engine::Vec2 size,
                                bool highlighted);
    // A label in a row: a left-aligned one has its left edge at x, the others their centre.
    // Words take the language's font; numbers and dates keep the template's, which has every
    // digit and sign (some languages' fonts lack "-" or "/").
    enum class Text { Words, Figures };
    engine::SceneObject& addLabel(engine::SceneObject& row, std::string name, engine::Vec2 at,
                                  engine::Vec2 size, float fontSize, const std::string& text,
                                  engine::Color color, engine::TextAlign align, Text kind);
    void clearList();
    engine::SceneObject* part(std::string_view name);
    // The child "Label" of a button.
    engine::SceneObject* labelOf(std::string_view button);

    engine::Color textColor{0.24f, 0.17f, 0.31f, 1.0f};
    engine::Color dimColor{0.42f, 0.35f, 0.49f, 1.0f};
    engine::Color rowColor{1.0f, 1.0f, 1.0f, 0.7f};
    engine::Color highlightColor{1.0f, 0.88f, 0.54f, 1.0f};
    std::vector<engine::Color> tabColors;
    engine::Color tabTextColor{1.0f, 1.0f, 1.0f, 1.0f};

private:
    void tellMenu(bool open);
    void showTabs();
    void setBackgroundAlpha(float alpha);
    void stepOpen(float deltaTime);
    void stepClose(float deltaTime);

    engine::Image* background = nullptr;
    engine::SceneObject* list = nullptr;
    PanelSlide panel;
    std::size_t currentTab = 0;
    float backgroundAlpha = 0.0f;
    float goalAlpha = 1.0f;
    float openTime = 0.0f;
    float closeTime = 0.0f;
    bool closing = false;
    bool closed = false;
};

// A stored time (seconds since 1970) as the local calendar day, "2026-12-25".
std::string DateText(std::int64_t seconds);

} // namespace zt
