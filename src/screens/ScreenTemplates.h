#pragma once

// The screen templates of the menu and the pause screen by their part name below the theme
// ("/Menu/UIMenu", "/Menu/Loading", "/UI/UIPause"). A theme's own file wins; without one the
// shared base in "Common/" serves (the ThemeManager's rule, see presentation/ThemeTemplates.h), so
// a theme carries only what it changes.

#include <string_view>

namespace zt::engine {
class SceneObject;
class World;
} // namespace zt::engine

namespace zt {

// nullptr, with one log line naming the missing template, when neither exists.
engine::SceneObject* InstantiateScreenTemplate(engine::World& world, int themeId,
                                               std::string_view part,
                                               engine::SceneObject* parent = nullptr);

} // namespace zt
