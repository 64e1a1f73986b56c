#include "screens/ScreenTemplates.h"

#include "presentation/ThemeTemplates.h"

namespace zt {

engine::SceneObject* InstantiateScreenTemplate(engine::World& world, int themeId,
                                               std::string_view part, engine::SceneObject* parent) {
    return InstantiateThemeTemplate(world, themeId, part, parent);
}

} // namespace zt
