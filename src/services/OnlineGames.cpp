#include "services/OnlineGames.h"

namespace zt {
namespace {

IOnlineGames* installed = nullptr;

} // namespace

IOnlineGames* OnlineGames() {
    return installed;
}

void SetOnlineGames(IOnlineGames* online) {
    installed = online;
}

} // namespace zt
