/*
 * Stateless rules that turn points and a selection code into a font size, a shown number or a
 * scale. Codes other than 1 and 2 count as unselected.
 */
#include "presentation/ElementLook.h"

namespace zt {

namespace {
constexpr int kSelectedChecked = 1;
constexpr int kSelectedCombo = 2;
constexpr float kComboScale = 1.3f;
} // namespace

// One size per digit count: 99 gives 13, 100 gives 12, and 100000 or more stays at 9.
int NumberFontSize(int points) {
    if (points < 100) {
        return 13;
    }
    if (points < 1000) {
        return 12;
    }
    if (points < 10000) {
        return 11;
    }
    if (points < 100000) {
        return 10;
    }
    return 9;
}

// 25 points show as 250 in a combo and as 25 otherwise.
int ShownPoints(int selectType, int points) {
    return selectType == kSelectedCombo ? points * 10 : points;
}

float SelectionScale(int selectType, float selectedScale) {
    switch (selectType) {
    case kSelectedChecked:
        return selectedScale;
    case kSelectedCombo:
        return kComboScale;
    default:
        return 1.0f;
    }
}

std::string PlainNumber(long long value) {
    return std::to_string(value);
}

} // namespace zt
