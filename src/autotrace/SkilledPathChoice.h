#pragma once

// The path a person of some skill takes among the best paths: the perfect choice of
// PathChoice.h ranks the candidates, and the skill's table (SkillModel.h) says how often the
// first, second, third or fourth of them is the one seen, how often the path is left short and
// how often a clearly worse one is taken. Pure rules over the board records, like PathChoice.

#include "autotrace/PathChoice.h"

#include <optional>
#include <span>

namespace zt {
class Random;
struct SkillModel;
} // namespace zt

namespace zt::pathchoice {

// nullopt where ChoosePath has no path. The perfect table answers ChoosePath's path, drawing
// nothing.
std::optional<ChosenPath> ChooseSkilledPath(std::span<const ElementsPathList> bestPath,
                                            PlayType playType, const LevelProgress& progress,
                                            const SkillModel& skill, Random& random);

} // namespace zt::pathchoice
