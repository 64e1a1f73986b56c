#pragma once

// The links from a board cell to the view object that shows it. The board knows a view only by
// its InstanceId; everything else about the view is reached through this reference.
//
// The pointers are plain: a view object is made once and lives until its game scene ends, and so
// does the pool that holds these references, so none of them can dangle while the pool exists.

#include <cstdint>

namespace zt::engine {
class SceneObject;
}

namespace zt {

class ElementController;

struct ElementObjectReference {
    std::int32_t InstanceId = 0; // also written into the cell record to link cell and view
    engine::SceneObject* ObjectRef = nullptr;
    ElementController* ControllerRef = nullptr;
    // The view's parts, children named "Number", "Dot", "Cube" and "Sign" in the template.
    engine::SceneObject* NumberRef = nullptr;
    engine::SceneObject* DotRef = nullptr;
    engine::SceneObject* CubeRef = nullptr;
    engine::SceneObject* SignRef = nullptr;

    void ClearData() { *this = ElementObjectReference{}; }
};

// One entry of the pool: a view and whether a cell (or a running collapse) holds it.
struct ElementObject {
    ElementObjectReference ElementObjectRef;
    bool IsUsed = false;
};

} // namespace zt
