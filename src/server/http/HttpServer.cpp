#include "server/http/HttpServer.h"

#include "platform/Log.h"
#include "server/http/HttpSession.h"
#include "server/http/OpenFilesLimit.h"
#include "server/http/ServerContext.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zt::server {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// An accept that fails (out of descriptors, most likely) is tried again after this pause, so
// the loop does not spin while connections close.
constexpr auto AcceptRetryPause = std::chrono::milliseconds(50);

} // namespace

struct HttpServer::Impl {
    Impl(HttpServerOptions options, Router router)
        : options(std::move(options)), router(std::move(router)),
          context(this->options, this->router) {}

    void accept() {
        acceptor->async_accept(
            net::make_strand(io), [this](boost::system::error_code ec, tcp::socket socket) {
                if (ec == net::error::operation_aborted || context.stopping) {
                    return;
                }
                if (ec) {
                    if (!acceptFailing) {
                        platform::Log("http accept failed: " + ec.message());
                    }
                    acceptFailing = true;
                    retryTimer->expires_after(AcceptRetryPause);
                    retryTimer->async_wait([this](boost::system::error_code waited) {
                        if (!waited) {
                            accept();
                        }
                    });
                    return;
                }
                acceptFailing = false;
                if (context.Connections() >= options.maxConnections) {
                    boost::system::error_code ignored;
                    socket.close(ignored);
                } else {
                    StartSession(context, std::move(socket));
                }
                accept();
            });
    }

    bool listen() {
        boost::system::error_code ec;
        const net::ip::address address = net::ip::make_address(options.listenAddress, ec);
        if (ec) {
            platform::Log("http cannot listen: the address " + options.listenAddress +
                          " is not an IP address");
            return false;
        }
        const tcp::endpoint endpoint(address, options.port);
        acceptor.emplace(net::make_strand(io));
        retryTimer.emplace(acceptor->get_executor());
        acceptor->open(endpoint.protocol(), ec);
        if (!ec) {
            acceptor->set_option(net::socket_base::reuse_address(true), ec);
        }
        if (!ec) {
            acceptor->bind(endpoint, ec);
        }
        if (!ec) {
            acceptor->listen(net::socket_base::max_listen_connections, ec);
        }
        if (ec) {
            platform::Log("http cannot listen address=" + options.listenAddress +
                          " port=" + std::to_string(options.port) + ": " + ec.message());
            return false;
        }
        port = acceptor->local_endpoint().port();
        return true;
    }

    void waitForSessions(std::chrono::milliseconds bound) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (context.Connections() > 0 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void requestStop() {
        {
            std::lock_guard lock(runMutex);
            stopRequested = true;
        }
        runWake.notify_all();
    }

    HttpServerOptions options;
    Router router;
    ServerContext context;
    // Destroyed before the context: the connections it still holds leave the context's register.
    net::io_context io;
    // The network threads run until Stop(), also while no socket waits (every request with a
    // worker, the acceptor closed) and only the workers will post again.
    std::optional<net::executor_work_guard<net::io_context::executor_type>> keepRunning;
    std::optional<tcp::acceptor> acceptor;
    std::optional<net::steady_timer> retryTimer;
    std::optional<net::signal_set> signals;
    bool acceptFailing = false;
    std::vector<std::thread> threads;
    std::uint16_t port = 0;

    std::mutex stopMutex;
    bool started = false;
    bool stopped = false;

    std::mutex runMutex;
    std::condition_variable runWake;
    bool stopRequested = false;
};

HttpServer::HttpServer(HttpServerOptions options, Router router)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(router))) {}

HttpServer::~HttpServer() {
    Stop();
}

bool HttpServer::Start() {
    std::lock_guard lock(impl_->stopMutex);
    if (impl_->started || impl_->stopped) {
        return false;
    }
    if (impl_->options.raiseOpenFilesLimit) {
        RaiseOpenFilesLimit();
    }
    if (!impl_->listen()) {
        return false;
    }
    impl_->started = true;
    impl_->context.workers = std::make_unique<WorkerPool>(impl_->options.workerThreads,
                                                          impl_->options.maxQueuedRequests);
    impl_->keepRunning.emplace(impl_->io.get_executor());
    impl_->accept();
    const int threads = std::max(impl_->options.networkThreads, 1);
    for (int i = 0; i < threads; ++i) {
        impl_->threads.emplace_back([this] { impl_->io.run(); });
    }
    platform::Log("http listening address=" + impl_->options.listenAddress + " port=" +
                  std::to_string(impl_->port) + " network-threads=" + std::to_string(threads) +
                  " workers=" + std::to_string(std::max(impl_->options.workerThreads, 1)));
    return true;
}

std::uint16_t HttpServer::Port() const {
    return impl_->port;
}

std::size_t HttpServer::Connections() const {
    return impl_->context.Connections();
}

void HttpServer::Stop() {
    std::lock_guard lock(impl_->stopMutex);
    if (impl_->stopped || !impl_->started) {
        impl_->stopped = true;
        impl_->requestStop();
        return;
    }
    impl_->stopped = true;
    Impl& server = *impl_;
    server.context.stopping = true;
    net::post(server.acceptor->get_executor(), [&server] {
        boost::system::error_code ignored;
        server.acceptor->close(ignored);
        server.retryTimer->cancel();
    });
    CloseSessions(server.context, false);
    server.waitForSessions(server.options.stopGrace);
    if (server.context.Connections() > 0) {
        CloseSessions(server.context, true);
        server.waitForSessions(std::chrono::milliseconds(200));
    }
    server.keepRunning.reset();
    server.io.stop();
    for (std::thread& thread : server.threads) {
        thread.join();
    }
    server.context.workers->Stop();
    server.requestStop();
    platform::Log("http stopped");
}

bool HttpServer::Run() {
    if (!impl_->started && !Start()) {
        return false;
    }
    {
        std::lock_guard lock(impl_->stopMutex);
        if (impl_->stopped) {
            return true;
        }
        impl_->signals.emplace(impl_->io, SIGINT, SIGTERM);
        impl_->signals->async_wait([this](boost::system::error_code ec, int signal) {
            if (!ec) {
                platform::Log("http stopping on signal " + std::to_string(signal));
                impl_->requestStop();
            }
        });
    }
    platform::Log("http running until SIGINT or SIGTERM");
    {
        std::unique_lock lock(impl_->runMutex);
        impl_->runWake.wait(lock, [this] { return impl_->stopRequested; });
    }
    Stop();
    return true;
}

} // namespace zt::server
