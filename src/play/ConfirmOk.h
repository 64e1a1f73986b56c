#pragma once

// The marker on the confirmation window's OK button. The tutorial's pointer aims at it while the
// window is up, so it tells where the button stands now (the window slides).
//
// Template type "ConfirmOk"; no properties.

#include "engine/Component.h"
#include "engine/Math.h"

namespace zt {

class ConfirmOk : public engine::Component {
public:
    bool IsActive = true;

    void Start() override { IsActive = false; }
};

} // namespace zt
