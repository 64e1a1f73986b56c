/*
 * Passes each line to the installed sink, or, while that is empty as it is at the start, writes it
 * with its newline to stderr in one call.
 */
#include "platform/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace zt::platform {
namespace {

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

} // namespace

void Log(std::string_view line) {
    if (const LogSink& sink = currentSink()) {
        sink(line);
        return;
    }
    std::string text(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
}

LogSink SetLogSink(LogSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

} // namespace zt::platform
