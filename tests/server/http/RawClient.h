#pragma once

// A client on a bare socket to 127.0.0.1, so a test can send exactly the bytes it means (half
// a head, a lying length, a chunked body) and see exactly what comes back, each wait bounded.

#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zt::test {

struct Reply {
    int status = 0;
    std::vector<std::pair<std::string, std::string>> headers; // names in lower case
    std::string body;

    std::string Header(std::string_view name) const {
        for (const auto& [key, value] : headers) {
            if (key == name) {
                return value;
            }
        }
        return {};
    }
};

class RawClient {
public:
    explicit RawClient(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        if (fd_ >= 0 &&
            ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RawClient() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return fd_ >= 0; }

    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // One answer; a HEAD's has no body whatever its length says. Nothing if the connection
    // closed or the time ran out first.
    std::optional<Reply> Read(std::chrono::milliseconds timeout = std::chrono::seconds(5),
                              bool withBody = true) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        std::size_t headEnd;
        while ((headEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
            if (!fill(end)) {
                return std::nullopt;
            }
        }
        Reply reply = parseHead(pending_.substr(0, headEnd));
        pending_.erase(0, headEnd + 4);
        const std::string length = reply.Header("content-length");
        const std::size_t bodyBytes = withBody && !length.empty() ? std::stoul(length) : 0;
        while (pending_.size() < bodyBytes) {
            if (!fill(end)) {
                return std::nullopt;
            }
        }
        reply.body = pending_.substr(0, bodyBytes);
        pending_.erase(0, bodyBytes);
        return reply;
    }

    // Whether the server closed the connection within the time (bytes before the end are
    // dropped).
    bool ClosedWithin(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (true) {
            const int status = waitReadable(end);
            if (status <= 0) {
                return false;
            }
            char chunk[4096];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got <= 0) {
                return true;
            }
        }
    }

private:
    // 1 readable, 0 timed out, -1 failed.
    int waitReadable(std::chrono::steady_clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return 0;
        }
        pollfd wanted{fd_, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
        return ready < 0 ? -1 : ready;
    }

    bool fill(std::chrono::steady_clock::time_point end) {
        if (waitReadable(end) <= 0) {
            return false;
        }
        char chunk[16384];
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) {
            return false;
        }
        pending_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    static Reply parseHead(const std::string& head) {
        Reply reply;
        std::size_t lineEnd = head.find("\r\n");
        const std::string statusLine = head.substr(0, lineEnd);
        if (statusLine.size() >= 12) {
            reply.status = std::stoi(statusLine.substr(9, 3));
        }
        while (lineEnd != std::string::npos) {
            const std::size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line = head.substr(start, lineEnd - start);
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) {
                continue;
            }
            std::string name = line.substr(0, colon);
            for (char& c : name) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            std::size_t valueStart = colon + 1;
            while (valueStart < line.size() && line[valueStart] == ' ') {
                ++valueStart;
            }
            reply.headers.emplace_back(std::move(name), line.substr(valueStart));
        }
        return reply;
    }

    int fd_ = -1;
    std::string pending_;
};

// "GET /path HTTP/1.1" with a Host and any more header lines ("Name: value\r\n" each).
inline std::string Request(std::string_view method, std::string_view target,
                           std::string_view body = {}, std::string_view moreHeaders = {}) {
    std::string text = std::string(method) + " " + std::string(target) +
                       " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(moreHeaders);
    if (!body.empty()) {
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    text += "\r\n";
    text += body;
    return text;
}

} // namespace zt::test
