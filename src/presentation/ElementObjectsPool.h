#pragma once

// The piece views of one game, reused turn after turn.
//
// The pool only grows: when a cell needs a view and no entry is free, the caller makes a view
// and adds it; entries are never removed. So after the first board the pool holds as many views
// as the board ever needed at once, and a turn that removes k pieces and brings k new ones makes
// no new view objects. Free entries are handed out in creation order. Lookups by instance id scan
// the list, which stays around 40 entries.
//
// The play controller owns the pool (one per game scene); the touch input reads it to find the
// views of traced cells.

#include "presentation/ElementObjectReference.h"

#include <cstdint>
#include <vector>

namespace zt {

class ElementObjectsPool {
public:
    // Marks the first free entry used and hands out its reference; false and an empty reference
    // when every entry is in use.
    bool FindReusedElementObject(ElementObjectReference& elementObjectRef);

    // The reference of the entry in use with that instance id; false (reference untouched) when
    // there is none.
    bool FindUsedElementObjectReference(ElementObjectReference& elementObjectRef,
                                        std::int32_t instanceId) const;

    // Frees the first entry with that instance id, used or not. The view object stays where it
    // is (a collapse may still be moving it).
    void DestroyElementObject(std::int32_t instanceId);

    // Appends an entry, in use, for a newly made view.
    void AddElementObject(const ElementObjectReference& elementObjectRef);

    // Shows or hides the colour-blind sign of every view, free ones included, so that a view
    // handed out later already matches the setting.
    void ChangeColorBlindSign(bool isOn);

    const std::vector<ElementObject>& ListElementObject() const { return listElementObject; }

private:
    std::vector<ElementObject> listElementObject;
};

} // namespace zt
