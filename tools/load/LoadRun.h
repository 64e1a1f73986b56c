#pragma once

// A load generator for the games server: many keep-alive connections on loopback, each sending
// requests one after another as fast as answers come (a closed loop, as players' clients do),
// for a bounded time and a bounded number of requests. What it measures is what the server
// promises: requests a second, the answers' statuses and the latency percentiles. It can also
// hold thousands of idle connections open, to show that they do not starve the busy ones.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zt::load {

struct LoadRequest {
    std::string method = "GET";
    std::string target = "/";
    std::string body;
    std::string token; // sent as a bearer token when not empty
};

// Called for each request: the connection (0 to connections - 1) and the request's number on
// that connection. Called from the generator's threads, so it must not touch shared state
// without a lock.
using MakeRequest = std::function<LoadRequest(std::int32_t connection, std::int64_t sequence)>;

struct LoadOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;
    std::int32_t connections = 32;
    std::int32_t threads = 2;
    std::chrono::milliseconds duration{2000};
    std::int64_t maxRequests = 10'000'000; // across all connections
    MakeRequest makeRequest;
};

struct LoadResult {
    std::int64_t requests = 0; // answered, whatever the status
    std::int64_t ok = 0;       // 2xx
    std::int64_t failures = 0; // broken connections and non-2xx answers
    double seconds = 0;
    double p50Ms = 0, p99Ms = 0, maxMs = 0;
    std::string firstFailure; // what the first failure was, for the report

    double PerSecond() const { return seconds > 0 ? static_cast<double>(requests) / seconds : 0; }
};

LoadResult RunLoad(const LoadOptions& options);

// Idle connections held open until the object is destroyed. Opened() tells how many connected;
// the operating system's descriptor limit is raised to its hard limit first.
class IdleConnections {
public:
    IdleConnections(const std::string& host, std::uint16_t port, std::int32_t count);
    ~IdleConnections();
    IdleConnections(const IdleConnections&) = delete;
    IdleConnections& operator=(const IdleConnections&) = delete;

    std::int32_t Opened() const;
    // Connections the server has closed since they opened (read at the time of the call).
    std::int32_t ClosedByServer();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// One request on a connection of its own, for set-up (creating accounts) and checks; the answer
// body, or empty with status 0 when the connection failed.
struct SimpleAnswer {
    int status = 0;
    std::string body;
};
SimpleAnswer SendOne(const std::string& host, std::uint16_t port, const LoadRequest& request);

// Raises the soft limit on open descriptors to the hard one; returns the new soft limit.
long RaiseOpenFileLimit();

} // namespace zt::load
