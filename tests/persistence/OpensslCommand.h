#pragma once

// Runs the openssl command line tool, an implementation of AES independent of ours, so the
// tests can check our files against it in both directions. The program is started directly
// with an argument vector (no shell), reading and writing files.

#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace zt::test {

// The exit status of `openssl args...`, or -1 when the program could not be started.
inline int RunOpenssl(const std::vector<std::string>& args) {
    std::vector<std::string> words{"openssl"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "openssl", nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    const int code = WEXITSTATUS(status);
    // posix_spawnp reports a missing program as exit status 127 of the child.
    return code == 127 ? -1 : code;
}

// `openssl enc` with a raw key and IV (given as hexadecimal), one direction.
inline int OpensslAes128Cbc(bool decrypt, const std::string& keyHex, const std::string& ivHex,
                            const std::string& in, const std::string& out) {
    return RunOpenssl({"enc", decrypt ? "-d" : "-e", "-aes-128-cbc", "-K", keyHex, "-iv", ivHex,
                       "-in", in, "-out", out});
}

} // namespace zt::test
