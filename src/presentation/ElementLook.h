#pragma once

// The numbers behind a piece view's look: the font size of its number, and how a selection state
// scales the view and changes the number it shows. Kept apart from the views so that the rules
// read in one place and can be checked without a scene.

#include <string>

namespace zt {

// Font size of a piece's number: longer numbers get a smaller font so they stay inside the piece.
int NumberFontSize(int points);

// The number a piece view shows for a selection state (MatrixData::ElementSelected as int):
// a piece inside a combo run shows ten times its points.
int ShownPoints(int selectType, int points);

// The uniform scale of a piece view for a selection state; `selectedScale` is the play
// controller's scale for a traced piece (larger while the remove item is active).
float SelectionScale(int selectType, float selectedScale);

// A number as the pieces and sliders show it: plain decimal, no grouping.
std::string PlainNumber(long long value);

} // namespace zt
