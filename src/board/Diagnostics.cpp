/*
 * Sends each board line to the one sink held in a function-local static, or to stderr while that
 * sink is empty.
 */
#include "board/Diagnostics.h"

#include <cstdio>
#include <string>
#include <utility>

namespace zt {
namespace {

std::function<void(std::string_view)>& currentSink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

} // namespace

void BoardLog(std::string_view line) {
    if (const auto& sink = currentSink()) {
        sink(line);
        return;
    }
    // A view need not be null-terminated, so the length is passed explicitly.
    std::string text(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void SetBoardLogSink(std::function<void(std::string_view)> sink) {
    currentSink() = std::move(sink);
}

} // namespace zt
