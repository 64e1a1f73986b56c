#include "server/http/HttpSession.h"

#include "platform/Log.h"
#include "server/http/AccessLog.h"
#include "server/http/ErrorResponse.h"
#include "server/http/RequestTarget.h"

#include <algorithm>
#include <array>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zt::server {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// After an answer that closes the connection, what the client still sends is read and dropped
// for a moment: closing with unread bytes would reset the connection and could lose the answer
// (a 413 sent while the body still arrives).
constexpr auto LingerTime = std::chrono::milliseconds(500);
constexpr std::size_t LingerBytes = 1024 * 1024;

bool isTokenChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool validHeader(const std::string& name, const std::string& value) {
    return !name.empty() && std::all_of(name.begin(), name.end(), isTokenChar) &&
           value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

std::string lowerCase(beast::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

HttpResponse runHandler(const RouteHandler& handler, const HttpRequest& request,
                        const PathParameters& parameters) {
    try {
        return handler(request, parameters);
    } catch (const std::exception& error) {
        platform::Log("http handler failed method=" + LogSafe(request.method, 16) + " path=" +
                      LogSafe(request.path, 256) + " error=" + LogSafe(error.what(), 200, true));
    } catch (...) {
        platform::Log("http handler failed method=" + LogSafe(request.method, 16) +
                      " path=" + LogSafe(request.path, 256) + " error=unknown");
    }
    return ErrorResponse(500, "the server failed to answer");
}

} // namespace

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(ServerContext& context, tcp::socket socket, std::uint64_t id)
        : context_(context), stream_(std::move(socket)), id_(id) {
        beast::error_code ec;
        const tcp::endpoint remote = stream_.socket().remote_endpoint(ec);
        if (!ec) {
            remote_ = remote.address().to_string();
        }
    }

    ~HttpSession() {
        std::lock_guard lock(context_.mutex);
        context_.sessions.erase(id_);
    }

    void Begin() {
        if (context_.stopping) {
            close();
            return;
        }
        readHead();
    }

    beast::tcp_stream::executor_type Executor() { return stream_.get_executor(); }

    void OnServerStop(bool hard) {
        closeAfterAnswer_ = true;
        if (hard || state_ == State::WaitingForRequest || state_ == State::Reading) {
            close();
        }
    }

private:
    enum class State { WaitingForRequest, Reading, Handling, Writing, Closing };

    // Between requests: the next head's first byte may take the idle time, the rest of the head
    // only the head time from there.
    void waitForRequest() {
        if (context_.stopping || closeAfterAnswer_) {
            closeGracefully();
            return;
        }
        if (buffer_.size() > 0) {
            readHead();
            return;
        }
        state_ = State::WaitingForRequest;
        stream_.expires_after(context_.options.idleTimeout);
        stream_.async_read_some(
            buffer_.prepare(1024),
            [self = shared_from_this()](beast::error_code ec, std::size_t bytes) {
                if (ec) {
                    self->close();
                    return;
                }
                self->buffer_.commit(bytes);
                self->readHead();
            });
    }

    void readHead() {
        state_ = State::Reading;
        method_.clear();
        target_.clear();
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(context_.options.maxHeaderBytes));
        parser_->body_limit(context_.options.largestMaxBodyBytes);
        stream_.expires_after(context_.options.headTimeout);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHead(ec); });
    }

    void onHead(beast::error_code ec) {
        started_ = Clock::now();
        if (ec) {
            failRead(ec);
            return;
        }
        const auto& message = parser_->get();
        method_ = std::string(message.method_string());
        target_ = std::string(message.target());
        std::optional<RequestTarget> target = ParseRequestTarget(target_);
        if (!target) {
            answerError(ErrorResponse(400, "the request's target is not a path"));
            return;
        }
        target_parsed_ = std::move(*target);
        match_ = context_.router.Find(method_, target_parsed_.path);
        std::size_t limit = context_.options.defaultMaxBodyBytes;
        if (match_.outcome == RouteOutcome::Found && match_.maxBodyBytes > 0) {
            limit = std::min(match_.maxBodyBytes, context_.options.largestMaxBodyBytes);
        }
        const auto length = parser_->content_length();
        if (length && *length > limit) {
            answerError(ErrorResponse(413, "the body is larger than this path takes"));
            return;
        }
        parser_->body_limit(limit);
        if (parser_->is_done()) {
            dispatch();
            return;
        }
        if (beast::iequals(message[http::field::expect], "100-continue")) {
            sendContinue();
            return;
        }
        readBody();
    }

    // A client that asked whether to send its body (curl does, for a large one) hears yes now
    // instead of waiting a second for it.
    void sendContinue() {
        continue_.emplace(http::status::continue_, 11);
        stream_.expires_after(context_.options.writeTimeout);
        http::async_write(stream_, *continue_,
                          [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (ec) {
                                  self->close();
                                  return;
                              }
                              self->readBody();
                          });
    }

    void readBody() {
        stream_.expires_after(context_.options.bodyTimeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec) {
                                 self->failRead(ec);
                                 return;
                             }
                             self->dispatch();
                         });
    }

    // A request that could not be read: a few are answered, the rest (the client went, or took
    // too long) close the connection quietly.
    void failRead(beast::error_code ec) {
        const bool parseError =
            ec.category() == http::make_error_code(http::error::header_limit).category();
        if (!parseError || ec == http::error::end_of_stream || ec == http::error::partial_message) {
            close();
            return;
        }
        if (parser_ && parser_->got_some()) {
            const auto& message = parser_->get();
            method_ = std::string(message.method_string());
            target_ = std::string(message.target());
        }
        if (ec == http::error::header_limit) {
            answerError(ErrorResponse(431, "the request's head is too large"));
        } else if (ec == http::error::body_limit) {
            answerError(ErrorResponse(413, "the body is larger than this path takes"));
        } else {
            answerError(ErrorResponse(400, "the request is not HTTP/1.1 as it should be"));
        }
    }

    void dispatch() {
        state_ = State::Handling;
        stream_.expires_never();
        auto message = parser_->release();
        parser_.reset();
        keepAlive_ = message.keep_alive();
        head_ = message.method() == http::verb::head;

        HttpRequest request;
        request.method = method_;
        request.path = std::move(target_parsed_.path);
        request.query = std::move(target_parsed_.query);
        for (const auto& field : message) {
            request.headers.emplace_back(lowerCase(field.name_string()),
                                         std::string(field.value()));
        }
        request.body = std::move(message.body());
        request.remoteAddress = remote_;

        if (match_.outcome == RouteOutcome::NotFound) {
            answer(ErrorResponse(404, "no such path"));
            return;
        }
        if (match_.outcome == RouteOutcome::MethodNotAllowed) {
            HttpResponse response = ErrorResponse(405, "this path does not take " + method_);
            std::string allow;
            for (const std::string& method : match_.allowed) {
                allow += (allow.empty() ? "" : ", ") + method;
            }
            response.headers.emplace_back("Allow", allow);
            answer(std::move(response));
            return;
        }
        const RouteHandler* handler = match_.handler;
        PathParameters parameters = std::move(match_.parameters);
        const bool posted = context_.workers->TryPost(
            [self = shared_from_this(), handler, request = std::move(request),
             parameters = std::move(parameters)](std::int32_t worker) mutable {
                request.worker = worker;
                HttpResponse response = runHandler(*handler, request, parameters);
                net::post(self->stream_.get_executor(),
                          [self, response = std::move(response)]() mutable {
                              self->answer(std::move(response));
                          });
            });
        if (!posted) {
            answer(ErrorResponse(503, "the server is busy: send again later"));
        }
    }

    // An answer to a request that was not read to its end: the connection cannot go on.
    void answerError(HttpResponse response) {
        closeAfterAnswer_ = true;
        keepAlive_ = false;
        head_ = method_ == "HEAD";
        answer(std::move(response));
    }

    void answer(HttpResponse response) {
        if (state_ == State::Closing) {
            return;
        }
        state_ = State::Writing;
        int status = response.status;
        if (status < 100 || status > 599) {
            platform::Log("http handler answered status=" + std::to_string(status) +
                          " path=" + LogSafe(TargetPath(target_), 256) + ": sent as 500");
            response = ErrorResponse(500, "the server failed to answer");
            status = 500;
        }
        response_.emplace();
        auto& out = *response_;
        out.version(11);
        out.result(static_cast<unsigned>(status));
        if (!response.contentType.empty()) {
            out.set(http::field::content_type, response.contentType);
        }
        for (const auto& [name, value] : response.headers) {
            if (validHeader(name, value)) {
                out.set(name, value);
            } else {
                platform::Log("http handler header dropped path=" +
                              LogSafe(TargetPath(target_), 256) + " name=" + LogSafe(name, 64));
            }
        }
        bodyBytes_ = response.body.size();
        out.body() = std::move(response.body);
        out.keep_alive(keepAlive_ && !closeAfterAnswer_ && !context_.stopping);
        out.prepare_payload();
        if (head_) {
            // A HEAD's answer says the length of the GET's, without the body.
            out.body().clear();
        }
        stream_.expires_after(context_.options.writeTimeout);
        http::async_write(stream_, out,
                          [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              self->onWritten(ec);
                          });
    }

    void onWritten(beast::error_code ec) {
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - started_;
        LogAccess({method_, target_, static_cast<int>(response_->result_int()), bodyBytes_,
                   elapsed.count(), remote_});
        const bool keepAlive = response_->keep_alive();
        response_.reset();
        if (ec) {
            close();
            return;
        }
        if (!keepAlive) {
            closeGracefully();
            return;
        }
        waitForRequest();
    }

    void closeGracefully() {
        state_ = State::Closing;
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(LingerTime);
        drain();
    }

    void drain() {
        stream_.async_read_some(
            net::buffer(drainBuffer_),
            [self = shared_from_this()](beast::error_code ec, std::size_t bytes) {
                self->drained_ += bytes;
                if (ec || self->drained_ > LingerBytes) {
                    self->close();
                    return;
                }
                self->drain();
            });
    }

    void close() {
        state_ = State::Closing;
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.socket().close(ignored);
    }

    ServerContext& context_;
    beast::tcp_stream stream_;
    std::uint64_t id_;
    std::string remote_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::empty_body>> continue_;
    std::optional<http::response<http::string_body>> response_;
    std::array<char, 4096> drainBuffer_{};
    std::size_t drained_ = 0;
    State state_ = State::Reading;
    bool closeAfterAnswer_ = false;
    bool keepAlive_ = false;
    bool head_ = false;
    // The request being answered, for its log line.
    std::string method_;
    std::string target_;
    RequestTarget target_parsed_;
    RouteMatch match_;
    std::size_t bodyBytes_ = 0;
    Clock::time_point started_ = Clock::now();
};

void StartSession(ServerContext& context, tcp::socket socket) {
    std::shared_ptr<HttpSession> session;
    {
        std::lock_guard lock(context.mutex);
        const std::uint64_t id = context.nextSessionId++;
        session = std::make_shared<HttpSession>(context, std::move(socket), id);
        context.sessions.emplace(id, session);
    }
    // Everything a connection does runs on its own strand, which Stop() also posts to.
    net::dispatch(session->Executor(), [session] { session->Begin(); });
}

void CloseSessions(ServerContext& context, bool hard) {
    std::vector<std::shared_ptr<HttpSession>> open;
    {
        std::lock_guard lock(context.mutex);
        for (const auto& [id, weak] : context.sessions) {
            if (auto session = weak.lock()) {
                open.push_back(std::move(session));
            }
        }
    }
    for (auto& session : open) {
        net::dispatch(session->Executor(), [session, hard] { session->OnServerStop(hard); });
    }
}

} // namespace zt::server
