/*
 * Swaps in a log sink that copies each line into lines_ and puts the sink it displaced back on
 * destruction, so nested captures must end innermost first.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace zt::test {

LogCapture::LogCapture()
    : previous_(
          platform::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() {
    platform::SetLogSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

} // namespace zt::test
