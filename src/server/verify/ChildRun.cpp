#include "server/verify/ChildRun.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zt::server {
namespace {

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) {
        out.push_back(text.data());
    }
    out.push_back(nullptr);
    return out;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void becomeChild(int outFd, const char* program, char* const* argv, char* const* envp,
                              const ChildLimits& limits) {
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || dup2(null, STDIN_FILENO) < 0 || dup2(outFd, STDOUT_FILENO) < 0 ||
        dup2(null, STDERR_FILENO) < 0) {
        _exit(126);
    }
    const rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds),
                     static_cast<rlim_t>(limits.cpuSeconds + 1)};
    setrlimit(RLIMIT_CPU, &cpu);
    if (limits.addressSpaceBytes > 0) {
        const rlimit memory{limits.addressSpaceBytes, limits.addressSpaceBytes};
        setrlimit(RLIMIT_AS, &memory);
    }
    setpgid(0, 0); // a group of its own, so a kill reaches whatever it started
    const rlimit noCores{0, 0};
    setrlimit(RLIMIT_CORE, &noCores);
    closefrom(STDERR_FILENO + 1);
    execve(program, argv, envp);
    _exit(127);
}

} // namespace

ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment, const ChildLimits& limits) {
    ChildOutcome outcome;
    std::vector<std::string> argTexts = args;
    std::vector<std::string> envTexts = environment;
    std::vector<char*> argv = pointers(argTexts);
    std::vector<char*> envp = pointers(envTexts);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        outcome.why = std::string("no pipe: ") + std::strerror(errno);
        return outcome;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        outcome.why = std::string("no fork: ") + std::strerror(errno);
        close(pipeFds[0]);
        close(pipeFds[1]);
        return outcome;
    }
    if (pid == 0) {
        becomeChild(pipeFds[1], program.c_str(), argv.data(), envp.data(), limits);
    }
    close(pipeFds[1]);
    const auto deadline = std::chrono::steady_clock::now() + limits.wallClock;
    bool timedOut = false;
    char chunk[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd watch{pipeFds[0], POLLIN, 0};
        const int ready = poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        const ssize_t got = read(pipeFds[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break; // the child closed its output: it ended, or is about to
        }
        const std::size_t room =
            limits.outputBytes - std::min(limits.outputBytes, outcome.out.size());
        outcome.out.append(chunk, std::min(room, static_cast<std::size_t>(got)));
    }
    close(pipeFds[0]);
    // A child that closed its output may still run: it gets the rest of the time, no more.
    int status = 0;
    bool reaped = false;
    while (!timedOut && !reaped) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        reaped = done == pid || (done < 0 && errno != EINTR);
        if (!reaped && std::chrono::steady_clock::now() >= deadline) {
            timedOut = true;
        } else if (!reaped) {
            usleep(2000);
        }
    }
    if (timedOut) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (timedOut) {
        outcome.end = ChildOutcome::End::TimedOut;
    } else if (WIFSIGNALED(status)) {
        outcome.end = ChildOutcome::End::Signalled;
        outcome.code = WTERMSIG(status);
    } else {
        outcome.end = ChildOutcome::End::Exited;
        outcome.code = WEXITSTATUS(status);
    }
    return outcome;
}

} // namespace zt::server
