/*
 * Runs a background thread that takes a connection, reads one request until its headers and
 * declared body are in, records it, waits, answers and closes. The test's thread gets the address
 * from BaseUrl and looks at the results through Requests, guarded by a mutex, and Answered, an
 * atomic count. A request is recorded before the delay and counted as answered only after the
 * send, so a test can see it arrive while its answer is still pending.
 */
#pragma once

// A small HTTP server on the loopback address for the tests of the HTTP client: it accepts one
// connection at a time on a free port, keeps every request it read (method, path, body), and
// answers each with "ok", after `answerDelay` when a test wants a slow server.

#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <netinet/in.h>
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
    std::string body;
};

class LoopbackHttpServer {
public:
    // Read by the server thread for each request, so set it before sending the request it should
    // slow down.
    std::chrono::milliseconds answerDelay{0};

    LoopbackHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname then reads back which one, for
        // BaseUrl.
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The flag must be set before the socket is shut down: the shutdown wakes a blocked accept,
    // and the loop then sees the flag and ends. The join also waits for a request in progress, its
    // delay included.
    ~LoopbackHttpServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:PORT/"
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    std::vector<ReceivedRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int Answered() const { return answered_; }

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
                continue;
            }
            handle(connection);
            ::close(connection);
        }
    }

    void handle(int connection) {
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t length = 0;
        while (true) {
            // With the blank line found at 34 and a content length of 5, the request is complete
            // at 34 + 4 + 5 = 43 bytes.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) {
                break;
            }
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) {
                return;
            }
            data.append(buffer, static_cast<std::size_t>(got));
            // Searches all the data so far, since the blank line may be split between two reads.
            if (headerEnd == std::string::npos &&
                (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                length = headerValue(data.substr(0, headerEnd), "content-length").empty()
                             ? 0
                             : std::stoul(headerValue(data.substr(0, headerEnd), "content-length"));
            }
        }
        ReceivedRequest request;
        const std::string head = data.substr(0, headerEnd);
        const std::size_t space = head.find(' ');
        request.method = head.substr(0, space);
        request.path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        request.contentType = headerValue(head, "content-type");
        request.body = data.substr(headerEnd + 4, length);
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(std::move(request));
        }
        std::this_thread::sleep_for(answerDelay);
        const std::string answer =
            "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        // MSG_NOSIGNAL makes a client that has already hung up a failed send instead of a SIGPIPE
        // that would end the test process.
        if (::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(answer.size())) {
            ++answered_;
        }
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
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> answered_{0};
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
};

} // namespace zt::test
