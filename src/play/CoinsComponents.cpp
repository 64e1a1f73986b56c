/*
 * Binds the coins display and the three item-button markers to the strings by which scene
 * templates name them; RegisterGameSceneComponents calls it with the other registrations.
 */
#include "play/CoinsComponents.h"

#include "engine/Templates.h"
#include "play/ItemButtonMarkers.h"
#include "play/UICoinsController.h"

namespace zt {

void RegisterCoinsComponents(engine::TemplateLibrary& templates) {
    templates.RegisterComponentType<UICoinsController>("UICoinsController");
    templates.RegisterComponentType<RemoveElement>("RemoveElement");
    templates.RegisterComponentType<AddMoves>("AddMoves");
    templates.RegisterComponentType<Hint>("Hint");
}

} // namespace zt
