#pragma once

// The answers every /v1 handler gives in the same form: a JSON value, an error as
// {"error": "bad_request", "message": "..."} with its HTTP status, a request body read as one
// bounded JSON object, and a database failure as 503 with one log line. A step that can end the
// request answers Answered<T>: the value to go on with, or the response to send at once.

#include "platform/Json.h"
#include "server/api/ApiContext.h"
#include "server/http/HttpExchange.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <variant>

namespace zt::server {

template <class T> using Answered = std::variant<T, HttpResponse>;

// The response to send at once, or nullptr to go on with the value.
template <class T> HttpResponse* AnswerOf(Answered<T>& answered) {
    return std::get_if<HttpResponse>(&answered);
}

// How large and how deep a request body may be: 64 KiB for every route but the cloud save's.
struct BodyLimits {
    std::size_t maxBytes = 0;
    platform::JsonLimits json;
};
inline constexpr BodyLimits kJsonBodyLimits{64 * 1024, {32, 256}};
inline constexpr BodyLimits kSaveBodyLimits{256 * 1024, {32, 1024}};

HttpResponse JsonAnswer(const platform::Json& value, int status = 200);
// The error named by the status (400 bad_request, 401 unauthorized, 404 not_found, ...).
HttpResponse ErrorAnswer(int status, std::string_view message);

// The body as a JSON object: 413 past maxBytes, 400 for a text that is not JSON, nests past the
// limit or is not an object.
Answered<platform::Json> ReadJsonBody(const HttpRequest& request, const BodyLimits& limits);

// 503 unavailable for a store that failed, with one log line naming the request; the worker's
// connection is dropped so its next request opens a new one.
HttpResponse StoreFailure(ApiContext& context, const HttpRequest& request, const StoreError& error);

// The worker's store, or 503.
Answered<Store*> StoreOf(ApiContext& context, const HttpRequest& request);

// A store's result, or 503.
template <class T>
Answered<T> FromStore(ApiContext& context, const HttpRequest& request, StoreResult<T>&& result) {
    if (auto* error = std::get_if<StoreError>(&result)) {
        return StoreFailure(context, request, *error);
    }
    return std::move(std::get<T>(result));
}

} // namespace zt::server
