#pragma once

// A small HTTP server on the loopback address for the tests of the HTTP client: it listens on a
// free port, serves each connection on a thread of its own, keeps every request it read
// (method, path, body) and answers in the way the test chose:
// - Ok: "ok", after `answerDelay` when a test wants a slow server, keeping the connection open
//   for the next request;
// - Never: reads the request and then says nothing until the server goes;
// - Huge: a 10 MB answer; Endless: an answer that never ends (until the client hangs up);
// - Garbage: bytes that are no HTTP, then the connection closed.
// It counts the connections it accepted and the most it had open, and the most requests read
// and not yet answered, at once. Its destructor cuts every connection, so it ends by itself
// whatever the client does.

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <netinet/in.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zt::test {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string authorization;
    std::string body;
};

class LoopbackHttpServer {
public:
    enum class Answer { Ok, Never, Huge, Endless, Garbage };

    std::atomic<Answer> answer{Answer::Ok};
    std::atomic<std::chrono::milliseconds> answerDelay{std::chrono::milliseconds(0)};

    static constexpr std::size_t HugeBytes = 10 * 1024 * 1024;

    LoopbackHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 64);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        ::close(listener_);
        {
            std::lock_guard lock(mutex_);
            for (int connection : open_) {
                ::shutdown(connection, SHUT_RDWR);
            }
        }
        for (std::thread& handler : handlers_) {
            handler.join();
        }
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:PORT/"
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // What an Ok answer says from now on ("ok" with 200 until set).
    void AnswerOkWith(long status, std::string body) {
        std::lock_guard lock(mutex_);
        okStatus_ = status;
        okBody_ = std::move(body);
    }

    std::vector<ReceivedRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int Answered() const { return answered_; }
    int Connections() const { return accepted_; }
    int MostOpenAtOnce() const { return mostOpen_; }
    int MostUnansweredAtOnce() const { return mostUnanswered_; }

    // The fields of a form body, decoded, in their order.
    static std::vector<std::pair<std::string, std::string>> FormFields(const std::string& body) {
        std::vector<std::pair<std::string, std::string>> fields;
        std::size_t at = 0;
        // A field without "=" gets an empty value, and a trailing "&" yields one empty pair. For
        // "a=1&b" the starts are 0 and 4, then 6 passes the size of 5 and ends the loop.
        while (at <= body.size() && !body.empty()) {
            std::size_t end = body.find('&', at);
            if (end == std::string::npos) {
                end = body.size();
            }
            const std::string pair = body.substr(at, end - at);
            const std::size_t equals = pair.find('=');
            fields.emplace_back(decode(pair.substr(0, equals)),
                                equals == std::string::npos ? "" : decode(pair.substr(equals + 1)));
            at = end + 1;
        }
        return fields;
    }

private:
    // More connections than this over a test are a fault of the client; they are closed unread.
    static constexpr std::size_t MaxHandlers = 256;
    static constexpr std::size_t MaxRequestBytes = 1 << 20;
    // An endless answer still ends, long after any client should have hung up.
    static constexpr std::uint64_t EndlessLimitBytes = 1ull << 32;

    static std::string decode(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // "%41+b" becomes "A b"; a "%" with fewer than two characters after it stays as it is.
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
                i += 2;
            } else {
                out += text[i] == '+' ? ' ' : text[i];
            }
        }
        return out;
    }

    void serve() {
        while (!stopping_) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            ++accepted_;
            std::lock_guard lock(mutex_);
            if (stopping_ || handlers_.size() >= MaxHandlers) {
                ::close(connection);
                continue;
            }
            open_.insert(connection);
            mostOpen_ = std::max(mostOpen_.load(), static_cast<int>(open_.size()));
            handlers_.emplace_back([this, connection] {
                handle(connection);
                std::lock_guard closing(mutex_);
                open_.erase(connection);
                ::close(connection);
            });
        }
    }

    void handle(int connection) {
        std::string pending;
        while (!stopping_) {
            ReceivedRequest request;
            if (!readRequest(connection, pending, request)) {
                return;
            }
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(std::move(request));
                mostUnanswered_ = std::max(mostUnanswered_.load(), ++unanswered_);
            }
            const bool keepOpen = respond(connection);
            {
                std::lock_guard lock(mutex_);
                --unanswered_;
            }
            if (!keepOpen) {
                return;
            }
        }
    }

    // One request from the connection (bytes after it stay in pending); false when the client
    // hung up or sent too much.
    bool readRequest(int connection, std::string& pending, ReceivedRequest& request) {
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t length = 0;
        while (headerEnd == std::string::npos || pending.size() < headerEnd + 4 + length) {
            if (headerEnd == std::string::npos &&
                (headerEnd = pending.find("\r\n\r\n")) != std::string::npos) {
                const std::string value =
                    headerValue(pending.substr(0, headerEnd), "content-length");
                length = value.empty() ? 0 : std::stoul(value);
                continue;
            }
            if (pending.size() > MaxRequestBytes) {
                return false;
            }
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) {
                return false;
            }
            pending.append(buffer, static_cast<std::size_t>(got));
        }
        const std::string head = pending.substr(0, headerEnd);
        const std::size_t space = head.find(' ');
        request.method = head.substr(0, space);
        request.path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        request.contentType = headerValue(head, "content-type");
        request.authorization = headerValue(head, "authorization");
        request.body = pending.substr(headerEnd + 4, length);
        pending.erase(0, headerEnd + 4 + length);
        return true;
    }

    // Answers as the test chose; whether the connection stays open for another request.
    bool respond(int connection) {
        switch (answer.load()) {
        case Answer::Ok:
            if (!sleepUnlessStopping(answerDelay.load())) {
                return false;
            }
            if (!sendAll(connection, okAnswer())) {
                return false;
            }
            ++answered_;
            return true;
        case Answer::Never:
            while (sleepUnlessStopping(std::chrono::milliseconds(10))) {
            }
            return false;
        case Answer::Huge:
            sendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(HugeBytes) +
                                    "\r\nConnection: close\r\n\r\n");
            sendFiller(connection, HugeBytes);
            return false;
        case Answer::Endless:
            sendAll(connection, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            sendFiller(connection, EndlessLimitBytes);
            return false;
        case Answer::Garbage:
            sendAll(connection, garbage());
            return false;
        }
        return false;
    }

    std::string okAnswer() {
        std::string body;
        {
            std::lock_guard lock(mutex_);
            body = okBody_;
        }
        return "HTTP/1.1 " + std::to_string(okStatus_.load()) +
               " OK\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: keep-alive\r\n\r\n" + body;
    }

    // false when the server began to stop first.
    bool sleepUnlessStopping(std::chrono::milliseconds duration) const {
        const auto until = std::chrono::steady_clock::now() + duration;
        while (!stopping_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !stopping_;
    }

    static bool sendAll(int connection, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t put =
                ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(put);
        }
        return true;
    }

    // Bytes of the body until the count, the client hanging up or the server stopping.
    void sendFiller(int connection, std::uint64_t count) const {
        const std::string block(64 * 1024, 'x');
        for (std::uint64_t sent = 0; sent < count && !stopping_; sent += block.size()) {
            if (!sendAll(connection, block)) {
                return;
            }
        }
    }

    static std::string garbage() {
        std::string bytes = "\x16\x03\x01 not HTTP at all\r\n\r\n";
        std::uint32_t state = 12345;
        for (int i = 0; i < 4096; ++i) {
            state = state * 1103515245u + 12345u;
            bytes += static_cast<char>(state >> 24);
        }
        return bytes;
    }

    static std::string headerValue(const std::string& head, const std::string& lowerName) {
        std::string lower = head;
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // The leading line break keeps the name from matching the end of a longer header's name.
        const std::size_t at = lower.find("\r\n" + lowerName + ":");
        if (at == std::string::npos) {
            return {};
        }
        // The 3 skips the line break and the colon; offsets found in the lowercase copy hold in
        // head because both have the same length.
        const std::size_t start = head.find_first_not_of(' ', at + lowerName.size() + 3);
        return head.substr(start, head.find("\r\n", start) - start);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> handlers_;
    std::set<int> open_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> answered_{0};
    std::atomic<int> accepted_{0};
    std::atomic<int> mostOpen_{0};
    int unanswered_ = 0; // under mutex_
    std::atomic<int> mostUnanswered_{0};
    mutable std::mutex mutex_;
    std::string okBody_ = "ok";
    std::atomic<long> okStatus_{200};
    std::vector<ReceivedRequest> requests_;
};

} // namespace zt::test
