#pragma once

// The resume control of the pause panel: a tap returns the game to Playing by telling the
// scene's GameController, which then closes the panel.

#include "engine/Component.h"

namespace zt {

class ResumeButton : public engine::Component {
public:
    void Start() override;
    void TapResumeButton();
};

} // namespace zt
