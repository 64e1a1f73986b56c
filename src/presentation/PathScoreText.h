#pragma once

// The text of the path-score line above the board while a path is traced.

#include <string>
#include <string_view>

namespace zt {

// `points` is already formatted for the language; `comboMessage` is the language's word for a
// combo. No combo: the points alone; one combo: the word over the points; more: the word and the
// count over the points.
std::string PathScoreText(std::string_view points, int comboCount, std::string_view comboMessage);

} // namespace zt
