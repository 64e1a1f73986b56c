#pragma once

// The pause control of the play interface: a tap on the Button of its object asks the scene's
// GameController to pause (which it does only while the game is Playing).

#include "engine/Component.h"

namespace zt {

class GameController;

class PauseButton : public engine::Component {
public:
    void Start() override;
    void TapPauseButton();

private:
    GameController* gameController = nullptr;
};

} // namespace zt
