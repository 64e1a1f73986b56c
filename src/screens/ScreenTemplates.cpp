#include "screens/ScreenTemplates.h"

#include "engine/World.h"
#include "platform/Log.h"
#include "play/ThemeTemplates.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace zt {
namespace {

constexpr std::string_view MenuPrefix = "/Menu/";

bool templateExists(engine::World& world, const std::string& path) {
    std::error_code ignored;
    return engine::TemplateLibrary::IsValidResourcePath(path) &&
           std::filesystem::is_regular_file(world.AssetsDir() / "templates" / (path + ".json"),
                                            ignored);
}

} // namespace

engine::SceneObject* InstantiateScreenTemplate(engine::World& world, int themeId,
                                               std::string_view part, engine::SceneObject* parent) {
    if (!part.starts_with(MenuPrefix)) {
        return InstantiateThemeTemplate(world, themeId, part, parent);
    }
    const std::string themed = "Themes/" + std::to_string(themeId) + std::string(part);
    if (templateExists(world, themed)) {
        return world.Instantiate(themed, parent);
    }
    const std::string shared = "Menu/" + std::string(part.substr(MenuPrefix.size()));
    if (templateExists(world, shared)) {
        return world.Instantiate(shared, parent);
    }
    platform::Log("Template not found: " + themed);
    return nullptr;
}

} // namespace zt
