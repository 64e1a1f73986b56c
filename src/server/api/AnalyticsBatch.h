#pragma once

// A batch of the game's analytics events (services/AnalyticsManager) as POST /v1/analytics
// carries it, checked before anything is stored: 1 to 100 events, each with the client's own
// id, one of the names the game sends, at most 16 parameters of integer or short text, and its
// time. One event that fails refuses the batch: a client that sends it is not the game, and a
// partly stored batch would be sent again in part.

#include "platform/JsonFwd.h"
#include "server/store/Store.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zt::server {

inline constexpr std::size_t kMaxEventsPerBatch = 100;
inline constexpr std::size_t kMaxEventParameters = 16;
// For an id, a parameter's name and a text value, in characters (code points).
inline constexpr std::size_t kMaxEventText = 64;

// Every name the game sends an event under.
const std::vector<std::string_view>& AnalyticsEventNames();

struct BatchError {
    std::string message;
};

std::variant<std::vector<AnalyticsEvent>, BatchError>
ReadAnalyticsBatch(const platform::Json& body);

} // namespace zt::server
