#pragma once

// The menu's status broadcast: the settings screen sends MenuStatus::Menu to the menu's root
// when it has finished closing, and the root passes it on to every listener on the menu screen.

#include "board/Enumerations.h"

namespace zt {

class IReceiveMenuStatus {
public:
    virtual ~IReceiveMenuStatus() = default;
    virtual void OnReceiveMenuStatus(MenuStatus status) = 0;
};

} // namespace zt
