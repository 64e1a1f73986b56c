#include "load/LoadRun.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <mutex>
#include <sys/resource.h>
#include <thread>

namespace zt::load {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

http::request<http::string_body> ToBeast(const LoadRequest& request, const std::string& host) {
    http::request<http::string_body> out;
    out.method_string(request.method);
    out.target(request.target);
    out.version(11);
    out.set(http::field::host, host);
    out.keep_alive(true);
    if (!request.token.empty()) {
        out.set(http::field::authorization, "Bearer " + request.token);
    }
    if (!request.body.empty()) {
        out.set(http::field::content_type, "application/json");
        out.body() = request.body;
    }
    out.prepare_payload();
    return out;
}

// What every connection shares: the options, the clock's end and the counters.
struct Run {
    const LoadOptions& options;
    tcp::endpoint endpoint;
    Clock::time_point end;
    std::atomic<std::int64_t> started{0};
    std::atomic<std::int64_t> ok{0};
    std::atomic<std::int64_t> failures{0};
    std::mutex failureMutex;
    std::string firstFailure;

    void Fail(const std::string& what) {
        failures.fetch_add(1);
        std::lock_guard lock(failureMutex);
        if (firstFailure.empty()) {
            firstFailure = what;
        }
    }
    bool Over() const { return Clock::now() >= end; }
};

// One keep-alive connection sending its requests one after another.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::io_context& io, Run& run, std::int32_t index)
        : io_(io), run_(run), index_(index), socket_(io), retry_(io) {}

    void Start() { Connect(); }
    std::vector<double>& Latencies() { return latencies_; }

private:
    void Connect() {
        if (run_.Over()) {
            return;
        }
        socket_ = tcp::socket(io_);
        socket_.async_connect(run_.endpoint, [self = shared_from_this()](beast::error_code ec) {
            if (ec) {
                self->run_.Fail("connect: " + ec.message());
                self->RetryLater();
                return;
            }
            self->Send();
        });
    }

    void RetryLater() {
        retry_.expires_after(std::chrono::milliseconds(20));
        retry_.async_wait([self = shared_from_this()](beast::error_code) { self->Connect(); });
    }

    void Send() {
        if (run_.Over() || run_.started.fetch_add(1) >= run_.options.maxRequests) {
            beast::error_code ignored;
            socket_.shutdown(tcp::socket::shutdown_both, ignored);
            return;
        }
        request_ = ToBeast(run_.options.makeRequest(index_, sequence_++), run_.options.host);
        sentAt_ = Clock::now();
        http::async_write(socket_, request_,
                          [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (ec) {
                                  self->Broken("write: " + ec.message());
                                  return;
                              }
                              self->Receive();
                          });
    }

    void Receive() {
        response_ = {};
        http::async_read(socket_, buffer_, response_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec) {
                                 self->Broken("read: " + ec.message());
                                 return;
                             }
                             self->Answered();
                         });
    }

    void Answered() {
        const std::chrono::duration<double, std::milli> took = Clock::now() - sentAt_;
        latencies_.push_back(took.count());
        const unsigned status = response_.result_int();
        if (status >= 200 && status < 300) {
            run_.ok.fetch_add(1);
        } else {
            run_.Fail("status " + std::to_string(status) + ": " + response_.body().substr(0, 200));
        }
        if (!response_.keep_alive()) {
            Connect();
            return;
        }
        Send();
    }

    void Broken(const std::string& what) {
        if (run_.Over()) {
            return;
        }
        run_.Fail(what);
        buffer_.clear();
        Connect();
    }

    asio::io_context& io_;
    Run& run_;
    std::int32_t index_;
    tcp::socket socket_;
    asio::steady_timer retry_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
    std::int64_t sequence_ = 0;
    Clock::time_point sentAt_;
    std::vector<double> latencies_;
};

double Percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

tcp::endpoint Endpoint(const std::string& host, std::uint16_t port) {
    return {asio::ip::make_address(host), port};
}

} // namespace

long RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return -1;
    }
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    return static_cast<long>(limit.rlim_cur);
}

LoadResult RunLoad(const LoadOptions& options) {
    asio::io_context io(options.threads);
    Run run{options, Endpoint(options.host, options.port), Clock::now() + options.duration};
    std::vector<std::shared_ptr<Connection>> connections;
    for (std::int32_t i = 0; i < options.connections; ++i) {
        connections.push_back(std::make_shared<Connection>(io, run, i));
        connections.back()->Start();
    }
    const Clock::time_point began = Clock::now();
    std::vector<std::thread> threads;
    for (std::int32_t i = 1; i < options.threads; ++i) {
        threads.emplace_back([&io] { io.run(); });
    }
    io.run();
    for (std::thread& thread : threads) {
        thread.join();
    }
    LoadResult result;
    result.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::vector<double> latencies;
    for (const auto& connection : connections) {
        latencies.insert(latencies.end(), connection->Latencies().begin(),
                         connection->Latencies().end());
    }
    std::sort(latencies.begin(), latencies.end());
    result.requests = static_cast<std::int64_t>(latencies.size());
    result.ok = run.ok.load();
    result.failures = run.failures.load();
    result.p50Ms = Percentile(latencies, 0.50);
    result.p99Ms = Percentile(latencies, 0.99);
    result.maxMs = latencies.empty() ? 0 : latencies.back();
    result.firstFailure = run.firstFailure;
    return result;
}

struct IdleConnections::State {
    asio::io_context io;
    std::vector<tcp::socket> sockets;
};

IdleConnections::IdleConnections(const std::string& host, std::uint16_t port, std::int32_t count)
    : state_(std::make_unique<State>()) {
    RaiseOpenFileLimit();
    const tcp::endpoint endpoint = Endpoint(host, port);
    for (std::int32_t i = 0; i < count; ++i) {
        tcp::socket socket(state_->io);
        beast::error_code ec;
        socket.connect(endpoint, ec);
        if (ec) {
            break;
        }
        state_->sockets.push_back(std::move(socket));
    }
}

IdleConnections::~IdleConnections() = default;

std::int32_t IdleConnections::Opened() const {
    return static_cast<std::int32_t>(state_->sockets.size());
}

std::int32_t IdleConnections::ClosedByServer() {
    std::int32_t closed = 0;
    for (tcp::socket& socket : state_->sockets) {
        socket.non_blocking(true);
        char byte = 0;
        beast::error_code ec;
        const std::size_t got = socket.read_some(asio::buffer(&byte, 1), ec);
        if (ec == asio::error::eof || (!ec && got == 0) || (ec && ec != asio::error::would_block)) {
            ++closed;
        }
    }
    return closed;
}

SimpleAnswer SendOne(const std::string& host, std::uint16_t port, const LoadRequest& request) {
    asio::io_context io;
    tcp::socket socket(io);
    beast::error_code ec;
    socket.connect(Endpoint(host, port), ec);
    if (ec) {
        return {};
    }
    http::request<http::string_body> out = ToBeast(request, host);
    out.keep_alive(false);
    http::write(socket, out, ec);
    if (ec) {
        return {};
    }
    beast::flat_buffer buffer;
    http::response<http::string_body> answer;
    http::read(socket, buffer, answer, ec);
    if (ec) {
        return {};
    }
    return {static_cast<int>(answer.result_int()), answer.body()};
}

} // namespace zt::load
