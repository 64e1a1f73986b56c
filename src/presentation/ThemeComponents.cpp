/*
 * Ties the theme manager, themed parts, backgrounds and effects to the names templates use for
 * them. The types go into the library passed in, and nothing is created here.
 */
#include "presentation/ThemeComponents.h"

#include "engine/Templates.h"
#include "presentation/BackgroundController.h"
#include "presentation/ElementAttackController.h"
#include "presentation/ElementEffectController.h"
#include "presentation/ElementTapEffectController.h"
#include "presentation/ElementToonEffectController.h"
#include "presentation/GameBackgroundController.h"
#include "presentation/ItemAddMovesAttackController.h"
#include "presentation/ItemAddMovesController.h"
#include "presentation/MenuBackgroundCandyController.h"
#include "presentation/MenuBackgroundController.h"
#include "presentation/SliderExplosionController.h"
#include "presentation/SliderToonExplosionController.h"
#include "presentation/ThemeManager.h"
#include "presentation/ThemeSkin.h"

namespace zt {

void RegisterThemeComponents(engine::TemplateLibrary& templates) {
    // ThemeManager::get looks for this component on the object its template builds, so the name
    // has to be registered before the first get of a world.
    templates.RegisterComponentType<ThemeManager>("ThemeManager");
    templates.RegisterComponentType<ThemedPart>("ThemedPart");
    templates.RegisterComponentType<GameBackgroundController>("GameBackgroundController");
    templates.RegisterComponentType<BackgroundController>("BackgroundController");
    templates.RegisterComponentType<MenuBackgroundController>("MenuBackgroundController");
    templates.RegisterComponentType<MenuBackgroundCandyController>("MenuBackgroundCandyController");
    templates.RegisterComponentType<ElementTapEffectController>("ElementTapEffectController");
    // This effect and its toon variant have separate template paths; ThemeManager::TemplatePart
    // picks the toon path for Candy and this one for Space and Black.
    templates.RegisterComponentType<ElementEffectController>("ElementEffectController");
    templates.RegisterComponentType<ElementToonEffectController>("ElementToonEffectController");
    templates.RegisterComponentType<ElementAttackController>("ElementAttackController");
    // Both landing explosions are registered because ThemeManager uses one path,
    // "/Effects/SliderExplosion", for every theme. The template file found there decides which of
    // the two components is built, so the choice is made in data and not in code.
    templates.RegisterComponentType<SliderExplosionController>("SliderExplosionController");
    templates.RegisterComponentType<SliderToonExplosionController>("SliderToonExplosionController");
    templates.RegisterComponentType<ItemAddMovesController>("ItemAddMovesController");
    templates.RegisterComponentType<ItemAddMovesAttackController>("ItemAddMovesAttackController");
}

} // namespace zt
