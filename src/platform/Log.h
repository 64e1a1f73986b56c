#pragma once

// The game's one diagnostic log. Every failure the game survives is reported here as a single
// line, so that a player's stderr (or a test) can tell what was skipped and why.

#include <functional>
#include <string_view>

namespace zt::platform {

using LogSink = std::function<void(std::string_view line)>;

// Writes one line. The text should not end in a newline; one is added for stderr.
void Log(std::string_view line);

// Replaces where lines go and returns the previous destination. An empty sink restores stderr.
LogSink SetLogSink(LogSink sink);

} // namespace zt::platform
