#pragma once

// The game-status listener. A status change is broadcast to the scene object tagged
// "GameController"; its GameController stores the status and relays it to the player object,
// whose PlayerData relays it on to the touch input (and, in automatic play, to the automatic
// tracer). Delivery is synchronous: every listener has run before the sender's next statement.
//
// Anything that changes the status of the game scene (the count-down, the level-up window, the
// pause screen) sends it with
//     gameControllerObject->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus, status);

#include "board/Enumerations.h"

namespace zt {

class IReceiveGameStatus {
public:
    virtual ~IReceiveGameStatus() = default;
    virtual void OnReceiveGameStatus(GameStatus status) = 0;
};

} // namespace zt
