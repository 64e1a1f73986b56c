#include "platform/HelpText.h"

namespace zt::platform {

void AppendHelpEntry(std::string& text, std::string_view left, std::string_view help,
                     std::size_t column) {
    text += "  ";
    text += left;
    text.append(column - left.size(), ' ');
    for (std::size_t start = 0;;) {
        const std::size_t end = help.find('\n', start);
        text += help.substr(start, end - start);
        text += '\n';
        if (end == std::string_view::npos) {
            return;
        }
        text.append(2 + column, ' ');
        start = end + 1;
    }
}

} // namespace zt::platform
