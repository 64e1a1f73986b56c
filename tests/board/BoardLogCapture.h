#pragma once

// Collects the board's diagnostic lines while it lives, and sends them back to stderr after.

#include "board/Diagnostics.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zt::test {

class BoardLogCapture {
public:
    BoardLogCapture() {
        SetBoardLogSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~BoardLogCapture() { SetBoardLogSink({}); }
    BoardLogCapture(const BoardLogCapture&) = delete;
    BoardLogCapture& operator=(const BoardLogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    int Count(std::string_view line) const {
        return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
    }

private:
    std::vector<std::string> lines_;
};

} // namespace zt::test
