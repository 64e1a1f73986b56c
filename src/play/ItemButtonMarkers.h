#pragma once

// The small markers on the three item buttons of the play interface. The coins display sets
// IsActive on each while the player can afford that item; the item flow reads it, and the
// add-moves effect starts where its button stands.
//
// Template type names: "RemoveElement", "AddMoves", "Hint".

#include "engine/Component.h"
#include "engine/Math.h"

namespace zt {

class ItemButtonMarker : public engine::Component {
public:
    bool IsActive = false;
};

class RemoveElement : public ItemButtonMarker {};

class AddMoves : public ItemButtonMarker {
public:
    void Start() override;

private:
    engine::Vec3 startPos;
};

class Hint : public ItemButtonMarker {};

} // namespace zt
