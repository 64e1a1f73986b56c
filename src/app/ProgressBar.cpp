/*
 * Redraws one terminal line from a done count and remembers whether a bar stands there, so that
 * clearing touches the line only when needed.
 */
#include "app/ProgressBar.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace zt::app {

ProgressBar::ProgressBar(std::ostream& terminal, bool enabled, std::size_t total, std::string unit)
    : terminal_(terminal), enabled_(enabled), total_(total), unit_(std::move(unit)) {}

std::string ProgressBar::Text(std::size_t done, std::size_t total, const std::string& unit) {
    constexpr std::size_t kWidth = 30;
    // Integer division rounds down: 120 of 500 fills 120 * 30 / 500 = 7 cells. A zero total counts
    // as full, which avoids dividing by zero, and a done above the total stops at 30.
    const std::size_t filled = total == 0 ? kWidth : std::min(kWidth, done * kWidth / total);
    // Padding done to the total's width keeps the line's length steady while the count grows.
    const auto digits = static_cast<int>(std::to_string(total).size());
    std::ostringstream text;
    text << '[' << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] "
         << std::setw(digits) << done << '/' << total << ' ' << unit;
    return text.str();
}

void ProgressBar::Show(std::size_t done) {
    if (!enabled_) {
        return;
    }
    terminal_ << '\r' << Text(done, total_, unit_) << std::flush;
    shown_ = true;
}

void ProgressBar::Clear() {
    if (enabled_ && shown_) {
        terminal_ << "\r\033[K" << std::flush;
        shown_ = false;
    }
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace zt::app
