#pragma once

// The colour of a piece's number. It is picked against the face the number sits on, so that it
// stays readable on every theme's colours: light ink on dark faces, dark ink on light ones.

#include "board/Enumerations.h"
#include "engine/Math.h"
#include "engine/render/Material.h"

namespace zt {

// The colour a number reads against: a dot shows its material's colour at its centre; a cube's
// faces are lit from half to all of that colour as it turns, so the middle of that range stands
// for them.
engine::Color PieceFace(const engine::Material& material, ElementShape shape);

// Light or dark ink, whichever stands out more from `face`.
engine::Color NumberInk(engine::Color face);

} // namespace zt
