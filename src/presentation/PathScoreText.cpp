/*
 * Joins combo message and points: a count of 3 gives the message, a space, "3", a line break and
 * the points.
 */
#include "presentation/PathScoreText.h"

namespace zt {

std::string PathScoreText(std::string_view points, int comboCount, std::string_view comboMessage) {
    std::string text;
    if (comboCount >= 1) {
        text += comboMessage;
        if (comboCount >= 2) {
            text += ' ';
            text += std::to_string(comboCount);
        }
        text += '\n';
    }
    text += points;
    return text;
}

} // namespace zt
