#include "play/ThemeTemplates.h"

#include "engine/World.h"
#include "platform/Log.h"

#include <filesystem>
#include <system_error>

namespace zt {
namespace {

bool templateExists(engine::World& world, const std::string& path) {
    if (!engine::TemplateLibrary::IsValidResourcePath(path)) {
        return false;
    }
    std::error_code ignored;
    return std::filesystem::is_regular_file(world.AssetsDir() / "templates" / (path + ".json"),
                                            ignored);
}

} // namespace

std::string ThemeTemplatePath(engine::World& world, int themeId, std::string_view part) {
    const std::string themed = "Themes/" + std::to_string(themeId) + std::string(part);
    if (templateExists(world, themed)) {
        return themed;
    }
    const std::string shared = "Game" + std::string(part);
    if (templateExists(world, shared)) {
        return shared;
    }
    platform::Log("Template not found: " + themed);
    return {};
}

engine::SceneObject* InstantiateThemeTemplate(engine::World& world, int themeId,
                                              std::string_view part, engine::SceneObject* parent,
                                              bool keepWorldPosition) {
    const std::string path = ThemeTemplatePath(world, themeId, part);
    // An empty path means the lookup found nothing, so Instantiate is not called with it.
    if (path.empty()) {
        return nullptr;
    }
    return world.Instantiate(path, parent, keepWorldPosition);
}

} // namespace zt
