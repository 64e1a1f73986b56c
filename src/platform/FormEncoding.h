#pragma once

// The body of a form post, "application/x-www-form-urlencoded". One encoding for every edition,
// so a post reads alike whichever build sent it.

#include <string>
#include <utility>
#include <vector>

namespace zt::platform {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// name=value pairs in the given order, joined by "&"; every byte of a name or value but the
// unreserved letters, digits and "-._~" becomes %XX (upper-case hex), as libcurl's own escaping
// does, so a space is %20 rather than "+".
std::string EncodeForm(const FormFields& fields);

} // namespace zt::platform
