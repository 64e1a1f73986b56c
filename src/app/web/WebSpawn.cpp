// The browser has no programs to start, and the one the game starts is the desktop's page
// opener: on the web, "xdg-open ADDRESS" opens the address in a new tab. Only http and https
// addresses are opened; anything else, and any other program, is refused as a missing program
// would be, so the caller logs it and goes on.

#include <cerrno>
#include <cstring>
#include <emscripten.h>
#include <spawn.h>
#include <string_view>

EM_JS(void, zt_open_address, (const char* address),
      { window.open(UTF8ToString(address), '_blank', 'noopener'); });

extern "C" int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const argv[], char* const[]) {
    if (file == nullptr || std::string_view(file) != "xdg-open" || argv == nullptr ||
        argv[1] == nullptr || argv[2] != nullptr) {
        return ENOENT;
    }
    const std::string_view address(argv[1]);
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        return EINVAL;
    }
    zt_open_address(argv[1]);
    if (pid) {
        *pid = 0;
    }
    return 0;
}
