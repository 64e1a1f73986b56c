#pragma once

// A one-line progress bar for long terminal work ("[#####.....]  120/500 games"), redrawn in
// place. It draws only when told the stream is a terminal, so a log or a pipe gets none of it;
// Clear takes it off the line so that other output can be printed in its place.

#include <cstddef>
#include <iosfwd>
#include <string>

namespace zt::app {

class ProgressBar {
public:
    ProgressBar(std::ostream& terminal, bool enabled, std::size_t total, std::string unit);
    ~ProgressBar() { Clear(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Show(std::size_t done);
    void Clear();

    // The bar's text for done of total, without the carriage return.
    static std::string Text(std::size_t done, std::size_t total, const std::string& unit);

private:
    std::ostream& terminal_;
    bool enabled_;
    bool shown_ = false;
    std::size_t total_;
    std::string unit_;
};

// Whether standard error is a terminal (the progress bar's usual place).
bool StandardErrorIsTerminal();

} // namespace zt::app
