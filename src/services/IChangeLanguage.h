#pragma once

// Told when the player steps to another language on a settings screen, so that what is on
// screen can set its labels again (Lang::BroadcastChangeLanguage sends it).

#include <cstdint>

namespace zt {

class IChangeLanguage {
public:
    virtual ~IChangeLanguage() = default;
    // langId is a Lang::LangType value.
    virtual void OnChangeLanguage(std::int32_t langId) = 0;
};

} // namespace zt
