#include "services/WebPage.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace zt {

std::string PrivacyPolicyAddress(std::string_view baseAddress, std::string_view langFileName) {
    if (baseAddress.empty()) {
        return {};
    }
    std::string address(baseAddress);
    address += "privacy-policy-";
    address += langFileName;
    address += '/';
    return address;
}

std::string_view PrivacyPolicyBaseAddress() {
#ifdef ZT_PRIVACY_POLICY_BASE_URL
    return ZT_PRIVACY_POLICY_BASE_URL;
#else
    return {};
#endif
}

namespace {
WebPageOpener& installedOpener() {
    static WebPageOpener opener;
    return opener;
}
} // namespace

WebPageOpener SetWebPageOpener(WebPageOpener opener) {
    return std::exchange(installedOpener(), std::move(opener));
}

bool OpenWebPage(const std::string& address) {
    if (const WebPageOpener& opener = installedOpener()) {
        return opener(address);
    }
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        platform::Log(std::string("OpenWebPage: the browser could not be started: ") +
                      std::strerror(error));
        return false;
    }
    // xdg-open hands the page to the browser and returns; waiting here keeps no zombie behind.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

} // namespace zt
