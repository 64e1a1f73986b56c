#include "server/api/PlayLogRoutes.h"

#include "server/api/ApiAnswers.h"
#include "server/api/FormDecoding.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace zt::server {
namespace {

// The media type without its parameters, in lower case.
std::string mediaType(const HttpRequest& request) {
    std::string type = request.Header("content-type");
    type = type.substr(0, type.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) {
        type.pop_back();
    }
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type;
}

} // namespace

void AddPlayLogRoutes(Router& router, ApiContext& context) {
    for (const PlayLogRecord& record : PlayLogRecords()) {
        router.Add("POST", std::string(kPlayLogFolder) + record.script, kPlayLogFormBytes,
                   [&context, &record](const HttpRequest& request, const PathParameters&) {
                       return PostPlayLogForm(context, record, request);
                   });
    }
}

HttpResponse PostPlayLogForm(ApiContext& context, const PlayLogRecord& record,
                             const HttpRequest& request) {
    if (request.body.size() > kPlayLogFormBytes) {
        return ErrorAnswer(413, "a play-log form is at most 8 KiB");
    }
    if (mediaType(request) != "application/x-www-form-urlencoded") {
        return ErrorAnswer(400, "a play-log record is an application/x-www-form-urlencoded form");
    }
    std::variant<FormPairs, FormError> pairs = DecodeForm(request.body);
    if (auto* error = std::get_if<FormError>(&pairs)) {
        return ErrorAnswer(400, error->message);
    }
    std::variant<PlayLogRow, FormError> row =
        CheckPlayLogForm(record, std::get<FormPairs>(pairs), context.now());
    if (auto* error = std::get_if<FormError>(&row)) {
        return ErrorAnswer(400, error->message);
    }
    Answered<Store*> store = StoreOf(context, request);
    if (HttpResponse* answer = AnswerOf(store)) {
        return std::move(*answer);
    }
    Answered<Done> stored = FromStore(
        context, request, std::get<Store*>(store)->AddPlayLogRow(std::get<PlayLogRow>(row)));
    if (HttpResponse* answer = AnswerOf(stored)) {
        return std::move(*answer);
    }
    HttpResponse ok;
    ok.contentType = "text/plain; charset=utf-8";
    ok.body = "OK";
    return ok;
}

} // namespace zt::server
