#include "server/api/AnalyticsBatch.h"

#include "platform/Json.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zt::server {
namespace {

using platform::Json;

std::size_t codePoints(const std::string& text) {
    // The parser has checked the UTF-8; every byte but a continuation byte starts a character.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool shortText(const Json& value, bool mayBeEmpty) {
    if (!value.is_string()) {
        return false;
    }
    const std::size_t length = codePoints(value.get_ref<const std::string&>());
    return (mayBeEmpty || length > 0) && length <= kMaxEventText;
}

bool int32Value(const Json& value) {
    std::int32_t number = 0;
    return platform::ReadValue(value, number);
}

std::string checkParameters(const Json& params) {
    if (!params.is_object()) {
        return "its params are not an object";
    }
    if (params.size() > kMaxEventParameters) {
        return "it has more than " + std::to_string(kMaxEventParameters) + " params";
    }
    for (const auto& [name, value] : params.items()) {
        if (!shortText(Json(name), false)) {
            return "a param's name is empty or longer than " + std::to_string(kMaxEventText) +
                   " characters";
        }
        if (!int32Value(value) && !shortText(value, true)) {
            return "the param \"" + name + "\" is neither a 32-bit integer nor a text of at most " +
                   std::to_string(kMaxEventText) + " characters";
        }
    }
    return {};
}

// Empty when the event is one the game could have sent; otherwise why not.
std::string checkEvent(const Json& event, AnalyticsEvent& out) {
    if (!event.is_object()) {
        return "it is not an object";
    }
    const auto id = event.find("id");
    const auto name = event.find("name");
    const auto params = event.find("params");
    const auto at = event.find("at");
    if (id == event.end() || !shortText(*id, false)) {
        return "its id is missing, empty or longer than " + std::to_string(kMaxEventText) +
               " characters";
    }
    const auto& names = AnalyticsEventNames();
    if (name == event.end() || !name->is_string() ||
        std::find(names.begin(), names.end(), name->get_ref<const std::string&>()) == names.end()) {
        return "its name is not one of the game's events";
    }
    if (params == event.end()) {
        return "it has no params";
    }
    if (std::string why = checkParameters(*params); !why.empty()) {
        return why;
    }
    if (at == event.end() || !platform::ReadValue(*at, out.at) || out.at < 0) {
        return "its time (at) is missing or not Unix seconds";
    }
    out.eventId = id->get<std::string>();
    out.name = name->get<std::string>();
    out.parametersJson = platform::ToJsonText(*params);
    return {};
}

} // namespace

const std::vector<std::string_view>& AnalyticsEventNames() {
    static const std::vector<std::string_view> names = {
        "Tutorial_MoveEasy",      "Tutorial_MoveHard",
        "Tutorial_Error",         "GameOver_MoveEasy",
        "GameOver_MoveHard",      "GameOver_Error",
        "Level_MoveEasy",         "Level_MoveHard",
        "Level_MoveError",        "Theme",
        "UsedItem_RemoveElement", "UsedItem_AddMoves",
        "UsedItem_Hint",          "NotificationGotCoins",
        "ChangedLanguage"};
    return names;
}

std::variant<std::vector<AnalyticsEvent>, BatchError> ReadAnalyticsBatch(const Json& body) {
    const auto events = body.find("events");
    if (events == body.end() || !events->is_array() || events->empty() ||
        events->size() > kMaxEventsPerBatch) {
        return BatchError{"events must be a list of 1 to " + std::to_string(kMaxEventsPerBatch) +
                          " events"};
    }
    std::vector<AnalyticsEvent> batch(events->size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (std::string why = checkEvent((*events)[i], batch[i]); !why.empty()) {
            return BatchError{"event " + std::to_string(i) + " is refused: " + why};
        }
    }
    return batch;
}

} // namespace zt::server
