#pragma once

// A server on a free loopback port with the routes a test gives, short timeouts, and the log
// collected from every thread (the platform's own capture is for one thread).

#include "platform/Log.h"
#include "server/http/HttpServer.h"

#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zt::test {

class SharedLog {
public:
    SharedLog() {
        previous_ = platform::SetLogSink([this](std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~SharedLog() { platform::SetLogSink(std::move(previous_)); }
    SharedLog(const SharedLog&) = delete;
    SharedLog& operator=(const SharedLog&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // The lines holding the fragment.
    std::vector<std::string> Matching(std::string_view fragment) const {
        std::vector<std::string> found;
        for (const std::string& line : Lines()) {
            if (line.find(fragment) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    platform::LogSink previous_;
};

inline server::HttpServerOptions TestOptions() {
    server::HttpServerOptions options;
    options.networkThreads = 2;
    options.workerThreads = 2;
    options.headTimeout = std::chrono::milliseconds(2000);
    options.bodyTimeout = std::chrono::milliseconds(2000);
    options.idleTimeout = std::chrono::milliseconds(2000);
    options.writeTimeout = std::chrono::milliseconds(2000);
    options.stopGrace = std::chrono::milliseconds(1000);
    options.raiseOpenFilesLimit = false;
    return options;
}

// Declared after the log, so the server's last lines still reach it.
struct RunningServer {
    explicit RunningServer(server::Router router, server::HttpServerOptions options = TestOptions())
        : server(std::make_unique<server::HttpServer>(std::move(options), std::move(router))) {
        started = server->Start();
    }

    SharedLog log;
    std::unique_ptr<server::HttpServer> server;
    bool started = false;

    std::uint16_t Port() const { return server->Port(); }
};

} // namespace zt::test
