/*
 * Turns a template kind and the current theme id into a resource path and, on request, into a
 * scene object. A request runs from Instantiate through GetTemplate, which asks TemplatePart for
 * the part's name and ThemeResourcePath for a file that exists. An empty path means failure at
 * either step, and Instantiate turns it into nullptr. The theme id is read once in Awake and stays
 * until SetThemeId changes it.
 */
#include "presentation/ThemeManager.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "persistence/ConfigDataController.h"
#include "platform/Log.h"

namespace zt {
namespace {

constexpr std::string_view Who = "ThemeManager";

bool templateExists(engine::World& world, const std::string& path) {
    return world.Templates().Exists(path);
}

// Ids are plain integers from the settings or SetThemeId, so any value can arrive: 0 to 2 are
// known, -1 and 3 are not.
bool isKnownTheme(std::int32_t themeId) {
    return themeId >= 0 && themeId < ThemeManager::ThemeCount;
}

bool isTheme(std::int32_t themeId, ThemesType theme) {
    return themeId == static_cast<std::int32_t>(theme);
}

} // namespace

// The part must bring its own leading slash, since the pieces are joined as they are: theme 1 with
// "/UI/TimeBar" tries "Themes/1/UI/TimeBar", then "Common/UI/TimeBar".
std::string ThemeResourcePath(engine::World& world, std::int32_t themeId, std::string_view part) {
    const std::string themed = "Themes/" + std::to_string(themeId) + std::string(part);
    if (templateExists(world, themed)) {
        return themed;
    }
    const std::string shared = "Common" + std::string(part);
    if (templateExists(world, shared)) {
        return shared;
    }
    platform::Log("Template not found: " + themed);
    return {};
}

ThemeManager* ThemeManager::get(engine::World& world) {
    if (engine::SceneObject* object = world.FindWithTag("ThemeManager")) {
        if (auto* manager = object->GetComponent<ThemeManager>()) {
            return manager;
        }
    }
    if (world.Instantiate("ThemeManager") == nullptr) {
        return nullptr;
    }
    // Searched by tag again instead of using the object Instantiate returned, so the template must
    // carry the tag, and later calls find the same manager by the same route.
    engine::SceneObject* object = world.FindWithTag("ThemeManager");
    ThemeManager* manager = object != nullptr ? object->GetComponent<ThemeManager>() : nullptr;
    if (manager == nullptr) {
        platform::Log("ThemeManager: no object tagged ThemeManager with a ThemeManager");
    }
    return manager;
}

// Depends on its arguments alone, so it can be asked without a manager. It only names the part;
// whether a file exists is checked later.
std::optional<std::string> ThemeManager::TemplatePart(Template which, std::int32_t themeId) {
    const bool known = isKnownTheme(themeId);
    const bool candy = isTheme(themeId, ThemesType::Candy);
    switch (which) {
    case Template::Element:
        return "/Element";
    case Template::InputController:
        return "/InputController";
    case Template::AutoTraceController:
        return "/AutoTraceController";
    case Template::Arrow:
        return "/Arrow";
    case Template::Finger:
        return "/Finger";
    case Template::TapHere:
        // The optional is spelled out because a string literal and std::nullopt have no common
        // type for the conditional operator.
        return known ? std::optional<std::string>("/TapHere") : std::nullopt;
    case Template::LineRect:
        return known ? std::optional<std::string>("/LineRect") : std::nullopt;
    case Template::ColorManager:
        return "/ColorManager";
    case Template::CircleSlider:
        return "/UI/CircleSlider";
    case Template::TimeBar:
        return "/UI/TimeBar";
    case Template::CountDown:
        return "/UI/CountDown";
    case Template::UIPlay:
        return "/UI/UIPlay";
    case Template::UIPlayTime:
        return "/UI/UIPlay_Time";
    case Template::UIPause:
        return "/UI/UIPause";
    case Template::UIRemoveElement:
        return "/UI/UIRemoveElement";
    case Template::UILevelUp:
        return "/UI/LevelUp";
    case Template::UILevelUpTime:
        return "/UI/LevelUpTime";
    case Template::UIGameOver:
        return "/UI/GameOver";
    case Template::UIGameOverMessage:
        return "/UI/GameOverMessage";
    case Template::UINotificationMessage:
        return "/UI/NotificationMessage";
    case Template::UIBestShot:
        return "/UI/UIBestShot";
    case Template::UIShareImage:
        return "/UI/UIShareImage";
    case Template::RateMessage:
        return "/UI/RateMessage";
    case Template::UIMenu:
        return "/Menu/UIMenu";
    case Template::UISettings:
        return "/Menu/UISettings";
    case Template::Loading:
        return "/Menu/Loading";
    case Template::QuitMessage:
        return "/Menu/QuitMessage";
    case Template::MenuBackground:
        // Unknown ids must be turned away first, or they would fall through to the Space and Black
        // background.
        if (!known) {
            return std::nullopt;
        }
        return candy ? "/Menu/MenuBackgroundCandy" : "/Menu/MenuBackground";
    case Template::GameBackground:
        return known ? std::optional<std::string>("/GameBackground/Background") : std::nullopt;
    case Template::ElementEffect:
        if (!known) {
            return std::nullopt;
        }
        return candy ? "/Effects/ElementToonEffect" : "/Effects/ElementEffect";
    case Template::ElementAttack:
        // Only Space has its own path here. Unknown ids get the common one and are not refused,
        // unlike the element effect above.
        return isTheme(themeId, ThemesType::Space) ? "/Effects/ElementAttackAndroid"
                                                   : "/Effects/ElementAttack";
    case Template::ElementTapEffect:
        return "/Effects/ElementTapEffect";
    case Template::SliderExplosion:
        return "/Effects/SliderExplosion";
    case Template::ItemAddMovesEffect:
        return known ? std::optional<std::string>("/Effects/ItemAddMovesEffect") : std::nullopt;
    case Template::ItemAddMovesAttack:
        return "/Effects/ItemAddMovesAttack";
    case Template::TutorialLineArrow:
        return "/Effects/TutorialLineArrow";
    }
    // Every enumerator returns inside the switch, so only a value cast from outside the enum gets
    // here. Without a default case, compilers can warn when a new enumerator is not handled.
    return std::nullopt;
}

std::string ThemeManager::GetTemplate(Template which) const {
    // No part for this theme is logged here; a part without a file is logged by ThemeResourcePath.
    // Both give an empty string, so callers need one check.
    const std::optional<std::string> part = TemplatePart(which, themeId);
    if (!part) {
        platform::Log("ThemeManager: theme " + std::to_string(themeId) +
                      " has no template of this kind");
        return {};
    }
    return ThemeResourcePath(World(), themeId, *part);
}

engine::SceneObject* ThemeManager::Instantiate(Template which, engine::SceneObject* parent,
                                               bool keepWorldPosition) const {
    const std::string path = GetTemplate(which);
    if (path.empty()) {
        return nullptr;
    }
    return World().Instantiate(path, parent, keepWorldPosition);
}

engine::Color ThemeManager::GetCameraBackgroundColor() const {
    // The fallback is applied before the cast: -1 converted to std::size_t would index far outside
    // the array.
    return cameraBackgroundColor[static_cast<std::size_t>(isKnownTheme(themeId) ? themeId : 0)];
}

void ThemeManager::Awake() {
    // Sets only the theme id, while Configure sets only the colours, so neither relies on the
    // other having run.
    themeId = ConfigDataController::Instance().GetSkinId();
}

void ThemeManager::Configure(const nlohmann::ordered_json& properties) {
    const auto it = properties.find("cameraBackgroundColor");
    // Leaving the property out is allowed and keeps the built-in colours without a log line.
    if (it == properties.end()) {
        return;
    }
    // The list is taken only at its exact length: with two entries instead of three, all built-in
    // colours stay.
    if (!it->is_array() || it->size() != cameraBackgroundColor.size()) {
        platform::Log(std::string(Who) + ": \"cameraBackgroundColor\" needs one colour per theme");
        return;
    }
    for (std::size_t i = 0; i < cameraBackgroundColor.size(); ++i) {
        // Entries are parsed one by one, so a bad one is logged by its index and the others still
        // take effect.
        if (!engine::ParseColor((*it)[i], cameraBackgroundColor[i])) {
            platform::Log(std::string(Who) + ": \"cameraBackgroundColor\" entry " +
                          std::to_string(i) + " is not a colour");
        }
    }
}

} // namespace zt
