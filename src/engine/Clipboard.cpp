/*
 * Holds the installed clipboard in one file-local pointer; until SetClipboard supplies one,
 * CopyToClipboard logs and returns false instead of dereferencing null.
 */
#include "engine/Clipboard.h"

#include "platform/Log.h"

namespace zt::engine {
namespace {
Clipboard* current = nullptr;
} // namespace

void SetClipboard(Clipboard* clipboard) {
    current = clipboard;
}

Clipboard* CurrentClipboard() {
    return current;
}

bool CopyToClipboard(const std::string& text) {
    if (current == nullptr) {
        platform::Log("clipboard: this run has no clipboard; nothing was copied");
        return false;
    }
    return current->SetText(text);
}

} // namespace zt::engine
