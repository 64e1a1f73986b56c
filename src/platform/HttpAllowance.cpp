#include "platform/HttpAllowance.h"

#include "platform/Log.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace zt::platform {
namespace {

struct Allowance {
    std::mutex mutex;
    int perSecond = kDefaultRequestsPerSecond;
    double tokens = kDefaultRequestsPerSecond;
    std::chrono::steady_clock::time_point refilled = std::chrono::steady_clock::now();
    long dropped = 0;
};

Allowance& allowance() {
    static Allowance one;
    return one;
}

} // namespace

bool TakeHttpAllowance() {
    Allowance& a = allowance();
    std::lock_guard lock(a.mutex);
    const auto now = std::chrono::steady_clock::now();
    const double rate = a.perSecond;
    a.tokens =
        std::min(rate, a.tokens + std::chrono::duration<double>(now - a.refilled).count() * rate);
    a.refilled = now;
    if (a.tokens < 1.0) {
        return false;
    }
    a.tokens -= 1.0;
    return true;
}

void RefuseHttpRequest(HttpRequest& request, const std::string& why) {
    long dropped = 0;
    {
        Allowance& a = allowance();
        std::lock_guard lock(a.mutex);
        dropped = ++a.dropped;
    }
    request.Refuse(why);
    if (dropped == 1 || dropped % kDropsPerLogLine == 0) {
        Log("HTTP client: " + std::to_string(dropped) + (dropped == 1 ? " request" : " requests") +
            " dropped so far: at most " + std::to_string(kMaxRequestsInFlight) + " in flight and " +
            std::to_string(HttpRequestsPerSecond()) + " a second");
    }
}

int SetHttpRequestsPerSecond(int perSecond) {
    Allowance& a = allowance();
    std::lock_guard lock(a.mutex);
    const int before = a.perSecond;
    a.perSecond = std::max(1, perSecond);
    a.tokens = a.perSecond;
    return before;
}

int HttpRequestsPerSecond() {
    Allowance& a = allowance();
    std::lock_guard lock(a.mutex);
    return a.perSecond;
}

long HttpRequestsDropped() {
    Allowance& a = allowance();
    std::lock_guard lock(a.mutex);
    return a.dropped;
}

} // namespace zt::platform
