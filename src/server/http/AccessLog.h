#pragma once

// One log line per answered request:
//     http method=POST path=/v1/scores status=200 bytes=123 ms=0.8 remote=127.0.0.1
// The path is shown as it came and without its query, which could carry a secret; headers and
// bodies never appear. Bytes outside printable ASCII are shown escaped, so a request cannot
// write lines of its own into the log.

#include <cstddef>
#include <string>
#include <string_view>

namespace zt::server {

struct AccessLogEntry {
    std::string_view method; // empty when the request could not be read
    std::string_view target; // the raw target; its query is cut off here
    int status = 0;
    std::size_t bytes = 0; // of the answer's body
    double milliseconds = 0;
    std::string_view remote;
};

std::string AccessLogLine(const AccessLogEntry& entry);
void LogAccess(const AccessLogEntry& entry);

// Text from a request made safe for a log line: bounded, with bytes outside printable ASCII
// (and spaces, unless it ends the line) escaped as %XX.
std::string LogSafe(std::string_view text, std::size_t maxBytes, bool keepSpaces = false);

} // namespace zt::server
