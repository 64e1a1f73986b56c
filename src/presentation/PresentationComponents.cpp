#include "presentation/PresentationComponents.h"

#include "engine/Templates.h"
#include "presentation/CircleSliderController.h"
#include "presentation/ColorTable.h"
#include "presentation/CountDownController.h"
#include "presentation/ElementController.h"
#include "presentation/FinishedGoalMark.h"
#include "presentation/LevelBarController.h"
#include "presentation/MirroredRow.h"
#include "presentation/ThemeComponents.h"
#include "presentation/UILevelController.h"
#include "presentation/UIMovesController.h"
#include "presentation/UIPathScoreController.h"
#include "presentation/UIPlay.h"
#include "presentation/UIScoreController.h"
#include "presentation/UITimeAlarmBackground.h"
#include "presentation/UiTextLabel.h"

namespace zt {

void RegisterPresentationComponents(engine::TemplateLibrary& templates) {
    templates.RegisterComponentType<ColorTable>("ColorTable");
    templates.RegisterComponentType<ElementController>("ElementController");
    templates.RegisterComponentType<CircleSliderController>("CircleSliderController");
    templates.RegisterComponentType<FinishedGoalMark>("FinishedGoalMark");
    templates.RegisterComponentType<LevelBarController>("LevelBarController");
    templates.RegisterComponentType<UIMovesController>("UIMovesController");
    templates.RegisterComponentType<UIScoreController>("UIScoreController");
    templates.RegisterComponentType<UIPathScoreController>("UIPathScoreController");
    templates.RegisterComponentType<UILevelController>("UILevelController");
    templates.RegisterComponentType<UIPlay>("UIPlay");
    templates.RegisterComponentType<CountDownController>("CountDownController");
    templates.RegisterComponentType<UITimeAlarmBackground>("UITimeAlarmBackground");
    templates.RegisterComponentType<UiTextLabel>("UiTextLabel");
    templates.RegisterComponentType<MirroredRow>("MirroredRow");
    RegisterThemeComponents(templates);
}

} // namespace zt
