// The real program end to end: zentarow-server started on 127.0.0.1 with port 0 and a fresh
// SQLite folder, talked to over a socket, stopped with SIGTERM.

#include "support/TemporaryDataFolder.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const std::string kProgram = std::string(ZT_TEST_BINARY_DIR) + "/bin/zentarow-server";

// The program, its stdout as a pipe, and a SIGTERM and wait at the end whatever the test did.
class RunningServer {
public:
    explicit RunningServer(std::vector<std::string> args) {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        args.insert(args.begin(), kProgram);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        out_ = pipe[0];
    }
    ~RunningServer() {
        Stop();
        if (out_ >= 0) {
            ::close(out_);
        }
    }

    // The first line of stdout, waiting at most 20 seconds for it.
    std::string FirstLine() {
        std::string line;
        char c = 0;
        while (line.find('\n') == std::string::npos) {
            pollfd ready{out_, POLLIN, 0};
            if (::poll(&ready, 1, 20'000) <= 0 || ::read(out_, &c, 1) != 1) {
                break;
            }
            line.push_back(c);
        }
        return line;
    }

    // The exit status after SIGTERM.
    int Stop() {
        if (pid_ <= 0) {
            return -1;
        }
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// One request on a connection of its own; the whole answer as the server wrote it.
std::string roundTrip(int port, const std::string& request) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(socket, request.data(), request.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        for (;;) {
            pollfd ready{socket, POLLIN, 0};
            if (::poll(&ready, 1, 10'000) <= 0) {
                break;
            }
            const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            answer.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(socket);
    return answer;
}

std::string request(const std::string& method, const std::string& path, const std::string& body,
                    const std::string& token = "") {
    std::string text =
        method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!token.empty()) {
        text += "Authorization: Bearer " + token + "\r\n";
    }
    if (!body.empty()) {
        text += "Content-Type: application/json\r\n";
    }
    text += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return text;
}

std::string bodyOf(const std::string& answer) {
    const std::size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

TEST(ServerProgram, ServesTheApiOnTheLoopbackPortItPrints) {
    zt::test::TemporaryDataFolder folder;
    RunningServer server({"--port", "0", "--data-dir", folder.Path(), "--workers", "2"});
    const std::string line = server.FirstLine();
    const std::string prefix = "zentarow-server listening on http://127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const int port = std::stoi(line.substr(prefix.size()));
    ASSERT_GT(port, 0);

    const std::string health = roundTrip(port, request("GET", "/v1/health", ""));
    EXPECT_EQ(health.rfind("HTTP/1.1 200", 0), 0u) << health;
    EXPECT_EQ(bodyOf(health), R"({"ok":true,"database":"sqlite"})");

    const std::string created =
        roundTrip(port, request("POST", "/v1/accounts", R"({"name":"Mika"})"));
    ASSERT_EQ(created.rfind("HTTP/1.1 201", 0), 0u) << created;
    const std::size_t at = bodyOf(created).find(R"("token":")");
    ASSERT_NE(at, std::string::npos) << created;
    const std::string token = bodyOf(created).substr(at + 9, 64);
    const std::string me = roundTrip(port, request("GET", "/v1/me", "", token));
    EXPECT_NE(bodyOf(me).find(R"("name":"Mika")"), std::string::npos) << me;

    const std::string tooLarge =
        roundTrip(port, request("POST", "/v1/scores", std::string(100 * 1024, ' '), token));
    EXPECT_EQ(tooLarge.rfind("HTTP/1.1 413", 0), 0u) << tooLarge.substr(0, 200);
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.File("zentarow.sqlite")));
}

TEST(ServerProgram, ABadOptionIsExitTwoAndAnUnusableDatabaseExitOne) {
    // `timeout` bounds a run that would otherwise go on serving.
    const auto exitOf = [](const std::vector<std::string>& args) {
        std::string command = "timeout 20 '" + kProgram + "'";
        for (const std::string& arg : args) {
            command += " '" + arg + "'";
        }
        const int status = std::system((command + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    zt::test::TemporaryDataFolder folder;
    // A folder where the database file should be: SQLite cannot open it.
    std::filesystem::create_directory(folder.File("db"));
    EXPECT_EQ(exitOf({"--port", "http"}), 2);
    EXPECT_EQ(exitOf({"--port", "0", "--database", "sqlite:" + folder.File("db")}), 1);
    EXPECT_EQ(exitOf({"--port", "0", "--database", "mysql://db/z"}), 1);
    EXPECT_EQ(exitOf({"--port", "0", "--data-dir", folder.Path(), "--name-words",
                      folder.File("no-such-list")}),
              1);
    EXPECT_EQ(exitOf({"--help"}), 0);
}

} // namespace
