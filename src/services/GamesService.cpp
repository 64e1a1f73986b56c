/*
 * Chooses between an installed games service and a local one that is constructed on the first
 * request.
 */
#include "services/GamesService.h"

#include "services/LocalGamesService.h"

namespace zt {
namespace {

IGamesService* current = nullptr;

} // namespace

IGamesService& GamesService() {
    static LocalGamesService local;
    return current != nullptr ? *current : local;
}

void SetGamesService(IGamesService* service) {
    current = service;
}

} // namespace zt
