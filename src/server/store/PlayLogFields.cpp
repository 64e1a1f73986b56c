#include "server/store/PlayLogFields.h"

#include "platform/Json.h"

namespace zt::server {

std::string PlayLogFieldsJson(const std::vector<std::pair<std::string, std::string>>& fields) {
    platform::Json pairs = platform::Json::array();
    for (const auto& [name, value] : fields) {
        pairs.push_back(platform::Json::array({name, value}));
    }
    return platform::ToJsonText(pairs);
}

bool ReadPlayLogFields(const std::string& text,
                       std::vector<std::pair<std::string, std::string>>& out) {
    std::string error;
    std::optional<platform::Json> pairs =
        platform::ParseJsonText(text, platform::JsonLimits{2, 1}, error);
    if (!pairs || !pairs->is_array()) {
        return false;
    }
    for (const platform::Json& pair : *pairs) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            return false;
        }
        out.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return true;
}

} // namespace zt::server
