#pragma once

// The menu's quit dialog: "Quit the game?" with Yes and No (its parts "QuitMessage_Message",
// "QuitMessage_Yes" and "QuitMessage_No", each button's text its child "Label"). The back key
// counts as No. An answer is given once; a second of the button's sound later, No closes the
// dialog and lets the menu open another, Yes ends the app.

#include "engine/Component.h"
#include "engine/Routine.h"

namespace zt {

class QuitMessageController : public engine::Component {
public:
    enum class Answer { Yes = 0, No = 1 };
    static constexpr float AnswerDelay = 1.0f;

    void Awake() override;
    void Update() override;
    void TapYes();
    void TapNo();

    bool Answered() const { return answered; }

private:
    engine::Routine waitAndAnswer(Answer answer);

    bool answered = false;
    engine::RoutineHandle answering;
};

} // namespace zt
