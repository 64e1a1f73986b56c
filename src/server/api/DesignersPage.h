#pragma once

// The designers' page (designers.html beside this header), built into the program: one
// self-contained HTML file that asks the server for the report and the CSV files and draws its
// charts itself.

#include <string_view>

namespace zt::server {

std::string_view DesignersPageHtml();

} // namespace zt::server
