#pragma once

// The records' JSON type, named without its definition: for headers that only declare readers
// and writers, so that the many files including them do not parse the whole JSON library.

#include <nlohmann/json_fwd.hpp>

namespace zt::platform {

using Json = nlohmann::ordered_json;

} // namespace zt::platform
