#pragma once

// Names the item flow's components for templates: the confirmation window, the remove-element
// screen and the confirmation's OK marker. Call once per world, before the play interface is
// instantiated. The item bar's own markers come with the coins display.
//
// Templates: "Items/PlayConfirm" (the confirmation window, tagged "UIPlayConfirm", which holds
// the UIPlayConfirm controller; each theme dresses it as "/UI/PlayConfirm") and
// "Items/RemoveElement" (the remove-element screen).

namespace zt::engine {
class TemplateLibrary;
}

namespace zt {

void RegisterItemComponents(engine::TemplateLibrary& templates);

} // namespace zt
