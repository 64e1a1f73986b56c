#pragma once

// The one place that knows the current theme and turns a template name into the template of
// that theme. It lives on the object tagged "ThemeManager", made from the template
// "ThemeManager" the first time get() is asked in a scene, and goes with that scene; the next
// scene's first get() makes a new one, which reads the theme from the settings record again.
//
// Lookup rule, the same for every template of the game: the theme's own file
// "Themes/<id><part>" when it exists, else the shared base "Common<part>". A theme file is
// usually an override of that base, so a theme carries only what it changes.
//
// Template type "ThemeManager":
//     "cameraBackgroundColor"   one colour per theme (Candy, Space, Black)

#include "engine/Component.h"
#include "engine/Math.h"
#include "services/ThemeId.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt::engine {
class SceneObject;
class World;
} // namespace zt::engine

namespace zt {

// The resource path of a part ("/UI/TimeBar") for a theme, by the lookup rule above; empty, with
// one log line, when neither file exists.
std::string ThemeResourcePath(engine::World& world, std::int32_t themeId, std::string_view part);

class ThemeManager : public engine::Component {
public:
    using ThemesType = zt::ThemesType;
    static constexpr int ThemeCount = 3;

    // Every template a theme provides, by what it is for.
    enum class Template {
        Element,
        InputController,
        AutoTraceController,
        Arrow,
        Finger,
        TapHere,
        LineRect,
        ColorManager,
        CircleSlider,
        TimeBar,
        CountDown,
        UIPlay,
        UIPlayTime,
        UIPause,
        UIRemoveElement,
        UILevelUp,
        UILevelUpTime,
        UIGameOver,
        UIGameOverMessage,
        UINotificationMessage,
        UIBestShot,
        UIShareImage,
        RateMessage,
        UIMenu,
        UISettings,
        Loading,
        QuitMessage,
        MenuBackground,
        GameBackground,
        ElementEffect,
        ElementAttack,
        ElementTapEffect,
        SliderExplosion,
        ItemAddMovesEffect,
        ItemAddMovesAttack,
        TutorialLineArrow,
    };

    // The theme manager of the running scenes, made from its template when there is none;
    // nullptr (logged) when the template or its tagged object is missing.
    static ThemeManager* get(engine::World& world);

    // The part below the theme's folder ("/Effects/ElementEffect"). Nothing for a theme id
    // outside the three themes where the part differs by theme or is only drawn by known themes
    // (tap-here, line rectangle, element effect, add-moves effect, the backgrounds).
    static std::optional<std::string> TemplatePart(Template which, std::int32_t themeId);
    // The resource path of the current theme's template; empty (logged) when it does not exist.
    std::string GetTemplate(Template which) const;
    // Builds the current theme's template under parent; nullptr (logged) when it cannot.
    engine::SceneObject* Instantiate(Template which, engine::SceneObject* parent = nullptr,
                                     bool keepWorldPosition = false) const;

    std::int32_t ThemeId() const { return themeId; }
    void SetThemeId(std::int32_t id) { themeId = id; }
    // The game camera's clear colour; the Candy one for an unknown theme.
    engine::Color GetCameraBackgroundColor() const;

    // The theme is read at creation, so that a caller of get() sees it straight away.
    void Awake() override;
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    std::int32_t themeId = 0;
    std::array<engine::Color, ThemeCount> cameraBackgroundColor{
        engine::Color{0.99f, 0.93f, 0.96f, 1.0f}, engine::Color{0.02f, 0.02f, 0.08f, 1.0f},
        engine::Color{0.0f, 0.0f, 0.0f, 1.0f}};
};

} // namespace zt
