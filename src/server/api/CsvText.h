#pragma once

// Text for a CSV file that designers open in a spreadsheet: RFC 4180 (fields with a comma, a
// quote or a line break inside quotes, quotes doubled, rows ending in CRLF), and a field a
// spreadsheet would run as a formula (one starting with "=", "+", "-", "@", a tab or a carriage
// return) led by an apostrophe so it shows as the text it is. A plain number such as "-12" is no
// formula and is left as it is, so negative figures stay figures.

#include <string>
#include <string_view>
#include <vector>

namespace zt::server {

std::string CsvField(std::string_view text);
// The fields joined by commas, with the closing CRLF.
std::string CsvRow(const std::vector<std::string_view>& fields);

} // namespace zt::server
