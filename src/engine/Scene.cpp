#include "engine/Scene.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace zt::engine {

Scene::~Scene() = default;

SceneBuilder SceneFromTemplates(std::vector<std::string> templatePaths) {
    return [paths = std::move(templatePaths)](World& world) {
        for (const std::string& path : paths) {
            world.Instantiate(path); // a miss is logged by the library
        }
    };
}

} // namespace zt::engine
