#include "engine/Scene.h"

#include "engine/SceneObject.h"

namespace zt::engine {

Scene::~Scene() = default;

} // namespace zt::engine
