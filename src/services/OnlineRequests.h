#pragma once

// The games server's requests as the online service makes them: JSON to an address under the
// server's, with the account's token when it has one, answered on the frame loop's thread
// (Poll) and never after this object is gone. The requests go out through a seam, a function
// that starts one HTTP request: the desktop's libcurl client (platform/HttpClient.h), the
// browser's fetch later, or a test's fake.

#include "platform/HttpClient.h"
#include "platform/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zt {

using OnlineHttpStart = std::function<std::shared_ptr<platform::HttpRequest>(
    const std::string& method, const std::string& url, const platform::HttpHeaders& headers,
    const std::string& body)>;

struct OnlineAnswer {
    long status = 0;                    // 0: the server was not reached
    std::optional<platform::Json> json; // the body, when it was JSON
    std::string error;                  // why it was not reached

    bool Reached() const { return status != 0; }
    bool Ok() const { return status >= 200 && status < 300 && json.has_value(); }
    // Worth sending again later: not reached, or the server was busy or broken.
    bool Transient() const { return !Reached() || status == 429 || status >= 500; }
};

class OnlineRequests {
public:
    OnlineRequests(std::string serverUrl, OnlineHttpStart start);

    // The token sent from now on (empty: none).
    void SetToken(std::string token) { token_ = std::move(token); }
    bool HasToken() const { return !token_.empty(); }

    // path starts with "/"; an empty body sends none. done runs in a later Poll.
    void Send(const std::string& method, const std::string& path, const platform::Json* body,
              std::function<void(const OnlineAnswer&)> done);
    // Hands the finished requests their answers.
    void Poll();

    // Whether the last answer came from the server.
    bool LastReached() const { return lastReached_; }

private:
    struct Pending {
        std::shared_ptr<platform::HttpRequest> request;
        std::string what; // method and path, for the log
        std::function<void(const OnlineAnswer&)> done;
    };

    std::string serverUrl_;
    OnlineHttpStart start_;
    std::string token_;
    std::vector<Pending> pending_;
    bool lastReached_ = false;
};

} // namespace zt
