#include "server/api/ApiAnswers.h"

#include "platform/Log.h"
#include "server/http/ErrorResponse.h"

#include <string>

namespace zt::server {
HttpResponse JsonAnswer(const platform::Json& value, int status) {
    HttpResponse response;
    response.status = status;
    response.body = platform::ToJsonText(value);
    return response;
}

HttpResponse ErrorAnswer(int status, std::string_view message) {
    return ErrorResponse(status, message);
}

Answered<platform::Json> ReadJsonBody(const HttpRequest& request, const BodyLimits& limits) {
    if (request.body.size() > limits.maxBytes) {
        return ErrorAnswer(413, "the body is larger than " +
                                    std::to_string(limits.maxBytes / 1024) + " KiB");
    }
    std::string error;
    std::optional<platform::Json> json = platform::ParseJsonText(request.body, limits.json, error);
    if (!json) {
        return ErrorAnswer(400, "the body " + error);
    }
    if (!json->is_object()) {
        return ErrorAnswer(400, "the body is not a JSON object");
    }
    return std::move(*json);
}

HttpResponse StoreFailure(ApiContext& context, const HttpRequest& request,
                          const StoreError& error) {
    platform::Log("server: " + request.method + " " + request.path +
                  ": the database failed: " + error.message);
    context.stores.Forget(request.worker);
    return ErrorAnswer(503, "the database did not answer: send again later");
}

Answered<Store*> StoreOf(ApiContext& context, const HttpRequest& request) {
    return FromStore(context, request, context.stores.For(request.worker));
}

} // namespace zt::server
