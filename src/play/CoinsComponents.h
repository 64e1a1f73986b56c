#pragma once

// Registers the coins display and the item-button markers under the type names templates use:
// "UICoinsController", "RemoveElement", "AddMoves", "Hint".

namespace zt::engine {
class TemplateLibrary;
}

namespace zt {

void RegisterCoinsComponents(engine::TemplateLibrary& templates);

} // namespace zt
