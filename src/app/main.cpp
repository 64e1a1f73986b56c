#include <cstdio>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const zt::app::ParseResult parsed = zt::app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zentarow: %s\nTry 'zentarow --help'.\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(zt::app::UsageText().c_str(), stdout);
        return 0;
    }
    std::puts("Zentarow: the board rules are built; the window and the game scene are not yet.");
    return 0;
}
