#pragma once

// Gives the online service its frame: a component on a persistent object whose Update polls
// the service, so answers come on the frame loop's thread, between the other components'.

#include "engine/Component.h"
#include "services/OnlineGamesService.h"

namespace zt {

class OnlineServicePump : public engine::Component {
public:
    explicit OnlineServicePump(OnlineGamesService& service) : service_(service) {}
    void Update() override { service_.Poll(); }

private:
    OnlineGamesService& service_;
};

} // namespace zt
