#include "screens/LocalServices.h"

#include "screens/LocalGamesService.h"
#include "screens/LocalVideoNetwork.h"
#include "screens/UISharePanel.h"
#include "services/AdController.h"
#include "services/GamesService.h"
#include "services/ShareSheet.h"

#include <memory>

namespace zt {

void InstallLocalServices() {
    static LocalGamesService games;
    static PanelShareSheet panel;
    SetLocalGamesService(&games);
    SetLocalShareSheet(&panel);
    AdController::SetLocalNetworks([](engine::World& world, const std::string& name) {
        return std::make_unique<LocalVideoNetwork>(world, name);
    });
}

} // namespace zt
