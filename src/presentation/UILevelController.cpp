/*
 * Writes the level number into a label: SetGoalValue only stores it and clears isFinished, and the
 * next Update writes it once and goes idle again.
 */
#include "presentation/UILevelController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "presentation/ElementLook.h"
#include "presentation/SceneParts.h"

namespace zt {

void UILevelController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "textObject", textPath, "UILevelController");
}

void UILevelController::Awake() {
    textObject = FindPart(Object(), textPath, "UILevelController");
}

void UILevelController::SetGoalValue(std::int32_t goal) {
    goalValue = goal;
    isFinished = false;
}

// Of two levels set before one Update, only the later is shown.
void UILevelController::Update() {
    if (isFinished) {
        return;
    }
    SetLabelText(textObject, PlainNumber(goalValue));
    isFinished = true;
}

} // namespace zt
