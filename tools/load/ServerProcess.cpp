#include "load/ServerProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zt::load {
namespace {

constexpr const char* kListening = "zentarow-server listening on http://127.0.0.1:";

// The first line the child writes, waiting at most 20 seconds for it (a server that cannot
// reach its database exits without one).
std::string FirstLine(int fd) {
    std::string line;
    char c = 0;
    while (line.find('\n') == std::string::npos && line.size() < 512) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 20'000) <= 0 || ::read(fd, &c, 1) != 1) {
            break;
        }
        line.push_back(c);
    }
    return line;
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

} // namespace

ServerProcess::ServerProcess(const std::string& program, std::vector<std::string> args,
                             const std::vector<std::string>& environment,
                             const std::string& logFile) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        error_ = "no pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    args.insert(args.begin(), {program, "--listen", "127.0.0.1", "--port", "0"});
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables(environment);
    for (char** variable = environ; *variable != nullptr; ++variable) {
        variables.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid_ = -1;
        error_ = "cannot run " + program;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (pid_ > 0) {
        const std::string line = FirstLine(pipe[0]);
        const std::string prefix = kListening;
        if (line.rfind(prefix, 0) == 0) {
            port_ = static_cast<std::uint16_t>(std::atoi(line.c_str() + prefix.size()));
        } else {
            error_ = "the server printed no port (its log: " + logFile + ")";
        }
    }
    ::close(pipe[0]);
}

ServerProcess::~ServerProcess() {
    Stop();
}

int ServerProcess::Stop() {
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

PgCluster::PgCluster(std::string script, std::string folder)
    : script_(std::move(script)), folder_(std::move(folder)) {}

PgCluster::~PgCluster() {
    Run("stop");
}

bool PgCluster::Run(const std::string& command, const std::string& options) const {
    const std::string line =
        Quoted(script_) + " " + command + " " + Quoted(folder_) + " " + options + " >/dev/null";
    return std::system(line.c_str()) == 0;
}

std::string PgCluster::Uri() const {
    std::ifstream file(folder_ + "/url");
    std::string uri;
    std::getline(file, uri);
    return uri;
}

} // namespace zt::load
