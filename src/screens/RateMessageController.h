#pragma once

// The dialog that asks the player to rate the game, shown once by the game-over screen after a
// new best score beyond level 4. Yes opens the store page, No does not; either way the dialog
// goes half a second later. A second tap in that half second does what the first did.
//
// Template type "RateMessageController"; its parts are the labels "Title", "Message" and the
// buttons "Yes" and "No" (each with a child label "Label").

#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>

namespace zt {

class RateMessageController : public engine::Component {
public:
    enum class Answer : std::int32_t { Yes = 0, No = 1 };
    static constexpr float CloseWait = 0.5f;

    void TapYes();
    void TapNo();

    void Awake() override;

private:
    void answer(Answer given);
    engine::Routine waitAndClose();
    engine::RoutineHandle closing;
};

} // namespace zt
