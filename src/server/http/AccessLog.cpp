#include "server/http/AccessLog.h"

#include "platform/Log.h"
#include "server/http/RequestTarget.h"

#include <cstdio>

namespace zt::server {

std::string LogSafe(std::string_view text, std::size_t maxBytes, bool keepSpaces) {
    if (text.empty()) {
        return "-";
    }
    std::string out;
    const std::size_t shown = text.size() < maxBytes ? text.size() : maxBytes;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte >= 0x7f || (byte == 0x20 && !keepSpaces)) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        } else {
            out.push_back(static_cast<char>(byte));
        }
    }
    if (shown < text.size()) {
        out += "...";
    }
    return out;
}

std::string AccessLogLine(const AccessLogEntry& entry) {
    char timing[32];
    std::snprintf(timing, sizeof timing, "%.1f", entry.milliseconds);
    std::string line = "http method=";
    line += LogSafe(entry.method, 16);
    line += " path=";
    line += LogSafe(TargetPath(entry.target), 256);
    line += " status=" + std::to_string(entry.status);
    line += " bytes=" + std::to_string(entry.bytes);
    line += " ms=";
    line += timing;
    line += " remote=";
    line += LogSafe(entry.remote, 64);
    return line;
}

void LogAccess(const AccessLogEntry& entry) {
    platform::Log(AccessLogLine(entry));
}

} // namespace zt::server
