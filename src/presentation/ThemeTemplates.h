#pragma once

// Where the game scene's templates come from. Every screen part is named by a path below its
// theme ("/UI/TimeBar" is "Themes/0/UI/TimeBar" in the Candy theme). A theme that has no file
// of its own for a part uses the shared base ("Common/UI/TimeBar"), the rule of the
// ThemeManager, so a theme only carries what it changes.

#include <string>
#include <string_view>

namespace zt::engine {
class SceneObject;
class World;
} // namespace zt::engine

namespace zt {

// The resource path to instantiate for the part, or empty (and one log line) when neither the
// theme nor the shared bases have it.
std::string ThemeTemplatePath(engine::World& world, int themeId, std::string_view part);

// Instantiates the part under parent; nullptr (logged) when it cannot be made.
engine::SceneObject* InstantiateThemeTemplate(engine::World& world, int themeId,
                                              std::string_view part,
                                              engine::SceneObject* parent = nullptr,
                                              bool keepWorldPosition = false);

} // namespace zt
