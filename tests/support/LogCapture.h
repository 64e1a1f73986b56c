#pragma once

// Collects the diagnostic log while it lives, so a test can assert on the lines a step wrote.

#include "platform/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace zt::test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    platform::LogSink previous_;
};

} // namespace zt::test
