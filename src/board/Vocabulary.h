#pragma once

// The one include that brings the game's vocabulary: the enumerations, the colour mapping, the
// cell and path records and the evaluation grid, plus the small mappings between them.

#include "board/ColorInfo.h"
#include "board/ElementData.h"
#include "board/Enumerations.h"
#include "board/EvalMatrix.h"

#include <cstdint>

namespace zt {

// Moves mode is split by type; time mode is one way of playing whatever the type.
PlayTypeMode GetPlayTypeMode(PlayType playType, PlayMode playMode);

// Steps of the tutorial of a way of playing; 0 when the combination is no way of playing. A
// stored step above this number reads as TutorialStatus::End.
std::int32_t NumberOfTutorial(PlayType playType, PlayMode playMode);

// A stored quality outside the known values falls back to Low.
LightQuality GetLightQuality(std::int32_t quality);

} // namespace zt
