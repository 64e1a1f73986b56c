#include "presentation/ElementObjectsPool.h"

#include "engine/SceneObject.h"

namespace zt {

bool ElementObjectsPool::FindReusedElementObject(ElementObjectReference& elementObjectRef) {
    for (auto& entry : listElementObject) {
        if (!entry.IsUsed) {
            entry.IsUsed = true;
            elementObjectRef = entry.ElementObjectRef;
            return true;
        }
    }
    elementObjectRef.ClearData();
    return false;
}

bool ElementObjectsPool::FindUsedElementObjectReference(ElementObjectReference& elementObjectRef,
                                                        std::int32_t instanceId) const {
    for (const auto& entry : listElementObject) {
        // A freed entry keeps its id, so the flag must be checked too, or an old id would still
        // find a view that was given back.
        if (entry.IsUsed && entry.ElementObjectRef.InstanceId == instanceId) {
            elementObjectRef = entry.ElementObjectRef;
            return true;
        }
    }
    return false;
}

void ElementObjectsPool::DestroyElementObject(std::int32_t instanceId) {
    for (auto& entry : listElementObject) {
        // An unknown id is ignored, and freeing a free entry changes nothing.
        if (entry.ElementObjectRef.InstanceId == instanceId) {
            entry.IsUsed = false;
            return;
        }
    }
}

void ElementObjectsPool::AddElementObject(const ElementObjectReference& elementObjectRef) {
    // Ids are not checked for duplicates here; the lookups stop at the first match, so the caller
    // must supply a new id.
    listElementObject.push_back(ElementObject{elementObjectRef, true});
}

void ElementObjectsPool::ChangeColorBlindSign(bool isOn) {
    for (auto& entry : listElementObject) {
        if (entry.ElementObjectRef.SignRef != nullptr) {
            entry.ElementObjectRef.SignRef->SetActive(isOn);
        }
    }
}

} // namespace zt
