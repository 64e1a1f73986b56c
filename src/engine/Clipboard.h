#pragma once

// The system clipboard, for the few texts the player may copy out of the game (a shared result).
// The window backend installs one; a headless run has none, and a copy then fails with a log
// line. Tests install a recording one.

#include <string>

namespace zt::engine {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False (logged by the implementation) when the system refused the text.
    virtual bool SetText(const std::string& text) = 0;
};

// nullptr removes the clipboard. Not owned.
void SetClipboard(Clipboard* clipboard);
Clipboard* CurrentClipboard();

// Puts the text on the clipboard; false, with a log line, when the run has none.
[[nodiscard]] bool CopyToClipboard(const std::string& text);

} // namespace zt::engine
