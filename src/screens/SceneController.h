#pragma once

// The start-up scene "SceneControl". When it first runs it prepares the run: pending
// notifications are cancelled, vertical sync goes off and the game paces at 25 frames per
// second, the saved game is read, and the games-service sign-in starts (its answer lands in
// SceneParameter::IsLoginInGameCenter). Then it opens the game scene when the saved game was
// left in the game scene, else the menu.
//
// A run started for one way of playing (--mode) opens the game scene whatever was saved.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>

namespace zt {

inline constexpr const char* SceneControlSceneName = "SceneControl";
inline constexpr const char* MenuSceneName = "Menu";

class SceneController : public engine::Component {
public:
    void Start() override;

    // Skip the menu and open the game scene (a run for one way of playing).
    void OpenGameDirectly(bool value) { openGameDirectly = value; }

private:
    bool openGameDirectly = false;
    std::string nextScene;
    engine::RoutineHandle loading;
};

} // namespace zt
