#pragma once

// The part of the HTTP bounds (platform/HttpClient.h) that every edition's client keeps the
// same way: the rate requests may start at, a token bucket in real time with a second's worth
// at once, and the count of requests refused with its log lines. Each client keeps its own
// count of requests in flight, which only it can see end.

#include "platform/HttpClient.h"

#include <string>

namespace zt::platform {

// Takes one request's start from the rate; false when none is left this moment.
bool TakeHttpAllowance();

// Ends the request as refused (never sent) with why, counted among the dropped.
void RefuseHttpRequest(HttpRequest& request, const std::string& why);

} // namespace zt::platform
