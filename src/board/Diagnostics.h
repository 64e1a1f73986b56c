#pragma once

// The board's own diagnostic hook. The rules library uses nothing but the standard library, so it
// cannot reach the game's log; whoever links it (the app, a test) points this hook at the log it
// wants. Until then every line goes to stderr.

#include <functional>
#include <string_view>

namespace zt {

// Writes one line. The text should not end in a newline; one is added for stderr.
void BoardLog(std::string_view line);

// Replaces where board lines go. An empty sink restores stderr.
void SetBoardLogSink(std::function<void(std::string_view)> sink);

} // namespace zt
