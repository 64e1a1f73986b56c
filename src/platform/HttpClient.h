#pragma once

// HTTP requests that never hold up the frame and that no server can drown: Start* hands the
// request to one worker thread (libcurl's multi interface) and returns at once; the frame looks
// at the request's state when it likes. What a server can cost the game is bounded:
// - at most kMaxRequestsInFlight requests at once and, over the run, HttpRequestsPerSecond() a
//   second (automatic play would make hundreds); a further one is refused at once (Refused()),
//   so a slow or silent server cannot pile up transfers, memory or descriptors, and a fast one
//   is not flooded. Refusals are counted, with a log line for the first and every
//   kDropsPerLogLine-th;
// - the worker keeps that many connections alive and reuses them, rather than one per request;
// - an answer longer than kMaxAnswerBytes (kMaxJsonAnswerBytes for StartHttpRequest) ends its
//   transfer as an error;
// - connecting may take kConnectSeconds and the whole transfer kTotalSeconds, so a silent
//   server frees its place in the end;
// - the end of the program waits for the worker at most kStopWaitMilliseconds, whatever the
//   server does.

#include "platform/FormEncoding.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace zt::platform {

class HttpRequest {
public:
    // Answered (whatever the status), failed or refused.
    bool IsDone() const;
    // Empty unless the request failed or was refused (no connection, a bad address, ...).
    std::string Error() const;
    // Never sent: too many requests were in flight.
    bool Refused() const;
    // The answer's body and status once done.
    std::string Text() const;
    long Status() const;

    // Used by the client.
    void Finish(long status, std::string body, std::string error);
    void Refuse(std::string error);

private:
    mutable std::mutex mutex_;
    bool done_ = false;
    bool refused_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

inline constexpr int kMaxRequestsInFlight = 4;
inline constexpr long kMaxAnswerBytes = 64 * 1024;
// The games server's answers: a cloud save comes down whole (at most 256 KiB, and its envelope).
inline constexpr long kMaxJsonAnswerBytes = 320 * 1024;
inline constexpr long kConnectSeconds = 5;
inline constexpr long kTotalSeconds = 15;
inline constexpr int kStopWaitMilliseconds = 300;
inline constexpr int kDropsPerLogLine = 10000;
inline constexpr int kDefaultRequestsPerSecond = 8;

// The rate requests may start at, on average in real time, with a second's worth at once;
// returns the one before. Tests of the client raise it.
int SetHttpRequestsPerSecond(int perSecond);
int HttpRequestsPerSecond();
// Requests refused so far in this run.
long HttpRequestsDropped();

// A POST of the fields, in order, as "application/x-www-form-urlencoded" (EncodeForm).
std::shared_ptr<HttpRequest> StartHttpPostForm(const std::string& url, const FormFields& fields);
std::shared_ptr<HttpRequest> StartHttpGet(const std::string& url);

// Header lines (name, value) sent as they are, in order.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Any method with the caller's headers and body (e.g. JSON with "Content-Type:
// application/json" and "Authorization: Bearer ..."), under the same bounds as the others, but
// for an answer of up to kMaxJsonAnswerBytes. An empty body sends none (a POST or PUT sends an
// empty one).
std::shared_ptr<HttpRequest> StartHttpRequest(const std::string& method, const std::string& url,
                                              const HttpHeaders& headers, const std::string& body);

} // namespace zt::platform
