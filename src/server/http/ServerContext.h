#pragma once

// What every connection shares with its server, which outlives them all: the options, the
// routes, the workers and the register of open connections that Stop() and the connection
// limit look at. Internal to this layer.

#include "server/http/HttpServer.h"
#include "server/http/WorkerPool.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace zt::server {

class HttpSession;

struct ServerContext {
    ServerContext(const HttpServerOptions& options, const Router& router)
        : options(options), router(router) {}

    const HttpServerOptions& options;
    const Router& router;
    std::unique_ptr<WorkerPool> workers;
    std::atomic<bool> stopping{false};

    std::size_t Connections() const {
        std::lock_guard lock(mutex);
        return sessions.size();
    }

    mutable std::mutex mutex;
    std::unordered_map<std::uint64_t, std::weak_ptr<HttpSession>> sessions;
    std::uint64_t nextSessionId = 0;
};

} // namespace zt::server
