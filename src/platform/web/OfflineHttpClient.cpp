// The browser edition's form of the HTTP requests: the page sends none (the play log is a
// desktop build's tool), so every request ends at once with an error saying so.

#include "platform/HttpClient.h"

namespace zt::platform {
namespace {

std::shared_ptr<HttpRequest> refused() {
    auto request = std::make_shared<HttpRequest>();
    request->Finish(0, {}, "the browser edition sends no HTTP requests");
    return request;
}

} // namespace

std::shared_ptr<HttpRequest> StartHttpPostForm(const std::string&, const FormFields&) {
    return refused();
}

std::shared_ptr<HttpRequest> StartHttpGet(const std::string&) {
    return refused();
}

std::shared_ptr<HttpRequest> StartHttpRequest(const std::string&, const std::string&,
                                              const HttpHeaders&, const std::string&) {
    return refused();
}

// Nothing is sent, so there is no rate to keep and nothing is dropped.
int SetHttpRequestsPerSecond(int) {
    return kDefaultRequestsPerSecond;
}

int HttpRequestsPerSecond() {
    return kDefaultRequestsPerSecond;
}

long HttpRequestsDropped() {
    return 0;
}

} // namespace zt::platform
