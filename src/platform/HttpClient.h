#pragma once

// HTTP requests that never hold up the frame: Start* hands the request to one worker thread
// (libcurl's multi interface) and returns at once; the frame looks at the request's state when
// it likes. A request runs until it is answered or fails, also when nobody looks any longer;
// a transfer that has made no progress for kGiveUpSeconds ends as an error, so a silent server
// cannot keep requests alive for the rest of the run.

#include "platform/FormEncoding.h"

#include <memory>
#include <mutex>
#include <string>

namespace zt::platform {

class HttpRequest {
public:
    // Answered (whatever the status) or failed.
    bool IsDone() const;
    // Empty unless the request failed (no connection, a bad address, ...).
    std::string Error() const;
    // The answer's body and status once done.
    std::string Text() const;
    long Status() const;

    // Used by the worker.
    void Finish(long status, std::string body, std::string error);

private:
    mutable std::mutex mutex_;
    bool done_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

inline constexpr long kGiveUpSeconds = 60;

// A POST of the fields, in order, as "application/x-www-form-urlencoded" (EncodeForm).
std::shared_ptr<HttpRequest> StartHttpPostForm(const std::string& url, const FormFields& fields);
std::shared_ptr<HttpRequest> StartHttpGet(const std::string& url);

} // namespace zt::platform
