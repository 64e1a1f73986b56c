#include "presentation/ThemeTemplates.h"

#include "engine/World.h"
#include "presentation/ThemeManager.h"

namespace zt {

std::string ThemeTemplatePath(engine::World& world, int themeId, std::string_view part) {
    return ThemeResourcePath(world, themeId, part);
}

engine::SceneObject* InstantiateThemeTemplate(engine::World& world, int themeId,
                                              std::string_view part, engine::SceneObject* parent,
                                              bool keepWorldPosition) {
    const std::string path = ThemeTemplatePath(world, themeId, part);
    if (path.empty()) {
        return nullptr;
    }
    return world.Instantiate(path, parent, keepWorldPosition);
}

} // namespace zt
