// The browser edition's HTTP client: each request is the page's fetch (platform/web/fetch.js),
// under the bounds of platform/HttpClient.h. The browser has no threads here, so the answer
// comes back on the page's main thread between two frames, and the frame loop sees the request
// done at its next look. What differs from the desktop's libcurl client:
// - the browser keeps the connections and shares them with the page's other loads;
// - it cannot tell the connection from the answer, so kTotalSeconds bounds the whole request
//   (the browser's own wait for a connection is shorter);
// - the page never ends a run: a request still out when the tab closes is the browser's to drop.

#include "platform/HttpAllowance.h"
#include "platform/HttpClient.h"
#include "platform/Json.h"

#include <emscripten.h>
#include <map>

extern "C" {
// Starts the fetch of request id; its end arrives through zt_fetch_done.
void zt_fetch_start(int id, const char* method, const char* url, const char* headersJson,
                    const char* body, int bodyLength, int maxAnswerBytes, int timeoutMs);
// Copies the ended fetch's answer and error text into the buffers (of the lengths
// zt_fetch_done told) and forgets it.
void zt_fetch_take(int id, char* body, char* error);
}

namespace zt::platform {
namespace {

struct Fetches {
    int nextId = 1;
    std::map<int, std::shared_ptr<HttpRequest>> inFlight;
};

Fetches& fetches() {
    static Fetches one;
    return one;
}

std::shared_ptr<HttpRequest> start(const std::string& method, const std::string& url,
                                   const HttpHeaders& headers, const std::string& body,
                                   long maxAnswerBytes) {
    auto request = std::make_shared<HttpRequest>();
    if (!TakeHttpAllowance()) {
        RefuseHttpRequest(*request, "more requests than " +
                                        std::to_string(HttpRequestsPerSecond()) + " a second");
        return request;
    }
    Fetches& f = fetches();
    if (f.inFlight.size() >= static_cast<size_t>(kMaxRequestsInFlight)) {
        RefuseHttpRequest(*request,
                          std::to_string(kMaxRequestsInFlight) + " requests are in flight already");
        return request;
    }
    Json headerList = Json::array();
    for (const auto& [name, value] : headers) {
        headerList.push_back(Json::array({name, value}));
    }
    const int id = f.nextId++;
    f.inFlight.emplace(id, request);
    zt_fetch_start(id, method.c_str(), url.c_str(), ToJsonText(headerList).c_str(), body.data(),
                   static_cast<int>(body.size()), static_cast<int>(maxAnswerBytes),
                   static_cast<int>(kTotalSeconds * 1000));
    return request;
}

} // namespace

std::shared_ptr<HttpRequest> StartHttpPostForm(const std::string& url, const FormFields& fields) {
    return start("POST", url, {{"Content-Type", "application/x-www-form-urlencoded"}},
                 EncodeForm(fields), kMaxAnswerBytes);
}

std::shared_ptr<HttpRequest> StartHttpGet(const std::string& url) {
    return start("GET", url, {}, {}, kMaxAnswerBytes);
}

std::shared_ptr<HttpRequest> StartHttpRequest(const std::string& method, const std::string& url,
                                              const HttpHeaders& headers, const std::string& body) {
    return start(method, url, headers, body, kMaxJsonAnswerBytes);
}

} // namespace zt::platform

// The page's end of a fetch: status 0 when no answer came, errorLength > 0 when it failed.
extern "C" EMSCRIPTEN_KEEPALIVE void zt_fetch_done(int id, int status, int bodyLength,
                                                   int errorLength) {
    auto& inFlight = zt::platform::fetches().inFlight;
    std::string body(static_cast<size_t>(bodyLength), '\0');
    std::string error(static_cast<size_t>(errorLength), '\0');
    zt_fetch_take(id, body.data(), error.data());
    const auto found = inFlight.find(id);
    if (found == inFlight.end()) {
        return;
    }
    const std::shared_ptr<zt::platform::HttpRequest> request = found->second;
    inFlight.erase(found);
    request->Finish(status, std::move(body), std::move(error));
}
