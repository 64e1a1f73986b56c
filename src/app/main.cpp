#include "app/CommandLine.h"
#include "app/Run.h"
#include "board/Diagnostics.h"
#include "platform/Log.h"

#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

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
    // The rules cannot see the platform, so their lines are handed to the one log here.
    zt::SetBoardLogSink([](std::string_view line) { zt::platform::Log(line); });
    return zt::app::Run(parsed.options, std::cout, std::cerr);
}
