#pragma once

// The desktop edition's stand-ins for the outside services that draw screens of their own: the
// games service (its leaderboard and achievement screens), the share sheet (an in-game panel)
// and the rewarded-video networks (a short in-game film). The services reach them through the
// interfaces in services/; the screens install them here, since only the screens may draw them.

namespace zt {

// Idempotent; the registration of the screens' components calls it.
void InstallLocalServices();

} // namespace zt
