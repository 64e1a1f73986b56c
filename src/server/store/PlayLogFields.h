#pragma once

// How both backends keep a play-log row's fields: one JSON array of [name, value] pairs, in the
// order the form carried them (a name may come twice). Text that is not UTF-8 is replaced as the
// JSON is written.

#include <string>
#include <utility>
#include <vector>

namespace zt::server {

std::string PlayLogFieldsJson(const std::vector<std::pair<std::string, std::string>>& fields);

// Appends the pairs of a stored text to out; false when it is not an array of pairs of text.
bool ReadPlayLogFields(const std::string& text,
                       std::vector<std::pair<std::string, std::string>>& out);

} // namespace zt::server
