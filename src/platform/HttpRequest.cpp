// The state of one request, shared by the desktop's libcurl client and the browser edition's form
// of it (platform/web/).

#include "platform/HttpClient.h"

namespace zt::platform {

bool HttpRequest::IsDone() const {
    std::lock_guard lock(mutex_);
    return done_;
}

std::string HttpRequest::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

std::string HttpRequest::Text() const {
    std::lock_guard lock(mutex_);
    return body_;
}

bool HttpRequest::Refused() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

long HttpRequest::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void HttpRequest::Finish(long status, std::string body, std::string error) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
    done_ = true;
}

void HttpRequest::Refuse(std::string error) {
    std::lock_guard lock(mutex_);
    error_ = std::move(error);
    refused_ = true;
    done_ = true;
}

} // namespace zt::platform
