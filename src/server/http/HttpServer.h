#pragma once

// The games server's HTTP/1.1 front: it accepts connections, reads and bounds each request,
// hands it to a handler of the Router on a worker thread and writes the answer back.
//
// It is built on Boost.Beast over Asio because asynchronous I/O holds many slow or idle clients
// (a phone on a poor network, a browser's kept-alive connection) on a few network threads,
// without a thread or a blocked call for each; the handlers, which may wait on the database, run
// on a separate pool so that waiting never stalls a socket. Boost stays inside this layer: this
// header shows none of it.
//
// Every limit is a bound the server keeps whatever a client sends: the head's size (431), the
// body's size per route (413, from the Content-Length before the body is read, or as a chunked
// body grows past it), the time for the head, the body, an idle keep-alive and a stalled write
// (the connection closes), the number of connections (more are closed at once) and the requests
// waiting for a worker (503). A handler that throws is answered 500 and the server goes on.

#include "server/http/Router.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zt::server {

struct HttpServerOptions {
    std::string listenAddress = "127.0.0.1";
    std::uint16_t port = 0; // 0: any free port (Port() tells which after Start)
    int networkThreads = 2;
    int workerThreads = 4;
    std::size_t maxHeaderBytes = 8 * 1024;
    std::size_t defaultMaxBodyBytes = 64 * 1024;    // a route's own limit wins...
    std::size_t largestMaxBodyBytes = 1024 * 1024;  // ...up to this
    std::chrono::milliseconds headTimeout{10'000};  // from the connection or the head's first byte
    std::chrono::milliseconds bodyTimeout{30'000};  // from the end of the head
    std::chrono::milliseconds idleTimeout{60'000};  // a kept-alive connection between requests
    std::chrono::milliseconds writeTimeout{30'000}; // an answer the client does not read
    std::chrono::milliseconds stopGrace{5'000}; // Stop() waits this long for requests in progress
    std::size_t maxConnections = 20'000;
    std::size_t maxQueuedRequests = 10'000; // waiting for a worker; more are answered 503
    bool raiseOpenFilesLimit = true;
};

class HttpServer {
public:
    HttpServer(HttpServerOptions options, Router router);
    ~HttpServer(); // Stop()s
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds, listens and starts the threads. False (with one log line) when the address cannot
    // be listened on; once only.
    bool Start();
    // The port listened on, after Start.
    std::uint16_t Port() const;
    // Open connections now (a test waits for the server to close some).
    std::size_t Connections() const;
    // Stops accepting, closes idle connections, lets requests in progress be answered for up to
    // stopGrace, then closes the rest and joins every thread. Safe to call more than once and
    // from any thread but the server's own.
    void Stop();
    // For the program: Start()s if not yet started, blocks until SIGINT or SIGTERM (or Stop()
    // from another thread), then Stop()s. False if it could not start.
    bool Run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zt::server
