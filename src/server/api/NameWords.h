#pragma once

// The words no name on the boards may hold (--name-words): a file of the deployment's, one word
// a line, read once at start. A name holding one anywhere, in any case, is refused. Case is
// folded for ASCII letters only (without ICU's tables): the list names the other forms it means.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::server {

// The file's words in lower case: blank lines and lines starting with '#' are skipped, spaces
// around a word dropped. None when the file cannot be read.
std::optional<std::vector<std::string>> LoadNameWords(const std::string& path);

// Empty when the name holds none of the words (given in lower case), else the message for the
// player.
std::string CheckNameWords(std::string_view name, const std::vector<std::string>& words);

} // namespace zt::server
