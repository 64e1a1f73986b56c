#pragma once

// Where a finger sliding in a straight line across the board rests on the way. Between two
// samples of a touch the finger may cross several cells; each cell whose hit area (the octagon
// of presentation/PositionInfo.h) the segment crosses must count as if the finger had stopped
// there, in the order the finger reached them.

#include "presentation/PositionInfo.h"

#include <vector>

namespace zt {

// A point strictly inside each hit area the segment from `from` to `to` (world points on the
// board's plane) passes through, in the order it enters them: the middle of the segment's
// chord through the octagon, so the board's own hit test finds that cell there. The cell
// holding `from` is left out (the finger was there already) and so is the one holding `to`,
// which the finger reaches at `to` itself; a segment that only grazes a corner adds nothing.
std::vector<Point3> CellsCrossedBySlide(Point3 from, Point3 to);

} // namespace zt
