#include "server/api/DesignersRoutes.h"

#include "platform/Json.h"
#include "server/api/ApiAnswers.h"
#include "server/api/DayRange.h"
#include "server/api/DesignersAccess.h"
#include "server/api/DesignersPage.h"
#include "server/api/DesignersReport.h"
#include "server/api/PlayLogCsv.h"
#include "server/api/PlayLogRecords.h"

namespace zt::server {
namespace {

// The play log is not for caches between the server and the designer.
HttpResponse privately(HttpResponse response) {
    response.headers.emplace_back("Cache-Control", "no-store");
    response.headers.emplace_back("X-Content-Type-Options", "nosniff");
    return response;
}

Answered<DayRange> rangeOf(ApiContext& context, const HttpRequest& request) {
    std::variant<DayRange, RangeError> range =
        ReadDayRange(request.Query("from"), request.Query("to"), context.now());
    if (auto* error = std::get_if<RangeError>(&range)) {
        return ErrorAnswer(400, error->message);
    }
    return std::get<DayRange>(range);
}

} // namespace

void AddDesignersRoutes(Router& router, ApiContext& context) {
    using Handler = HttpResponse (*)(ApiContext&, const HttpRequest&);
    const std::pair<const char*, Handler> routes[] = {{"/designers/", GetDesignersPage},
                                                      {"/v1/designers/report", GetDesignersReport},
                                                      {"/v1/designers/playlog.csv", GetPlayLogCsv}};
    for (const auto& [pattern, handle] : routes) {
        router.Add("GET", pattern, 0,
                   [&context, handle](const HttpRequest& request, const PathParameters&) {
                       return handle(context, request);
                   });
    }
    // The page's address as one may type it.
    router.Add("GET", "/designers", 0, [](const HttpRequest&, const PathParameters&) {
        HttpResponse moved;
        moved.status = 301;
        moved.contentType = "text/plain; charset=utf-8";
        moved.headers.emplace_back("Location", "/designers/");
        return moved;
    });
}

HttpResponse GetDesignersPage(ApiContext& context, const HttpRequest& request) {
    if (auto refused =
            RefuseDesigners(context.settings.designersKey, request, DesignersResource::Page)) {
        return *refused;
    }
    HttpResponse page;
    page.contentType = "text/html; charset=utf-8";
    page.body = std::string(DesignersPageHtml());
    // The page's own script and style only, talking to this server only.
    page.headers.emplace_back("Content-Security-Policy",
                              "default-src 'none'; script-src 'unsafe-inline'; style-src "
                              "'unsafe-inline'; connect-src 'self'; frame-ancestors 'none'");
    page.headers.emplace_back("Referrer-Policy", "no-referrer");
    return privately(std::move(page));
}

HttpResponse GetDesignersReport(ApiContext& context, const HttpRequest& request) {
    if (auto refused =
            RefuseDesigners(context.settings.designersKey, request, DesignersResource::Data)) {
        return *refused;
    }
    Answered<DayRange> range = rangeOf(context, request);
    if (HttpResponse* answer = AnswerOf(range)) {
        return std::move(*answer);
    }
    Answered<Store*> store = StoreOf(context, request);
    if (HttpResponse* answer = AnswerOf(store)) {
        return std::move(*answer);
    }
    Answered<platform::Json> report = FromStore(
        context, request, DesignersReport(*std::get<Store*>(store), std::get<DayRange>(range)));
    if (HttpResponse* answer = AnswerOf(report)) {
        return std::move(*answer);
    }
    return privately(JsonAnswer(std::get<platform::Json>(report)));
}

HttpResponse GetPlayLogCsv(ApiContext& context, const HttpRequest& request) {
    if (auto refused =
            RefuseDesigners(context.settings.designersKey, request, DesignersResource::Data)) {
        return *refused;
    }
    const PlayLogRecord* record = PlayLogRecordNamed(request.Query("table"));
    if (record == nullptr) {
        return ErrorAnswer(400, "table is one of play, detail, level and moves");
    }
    Answered<DayRange> range = rangeOf(context, request);
    if (HttpResponse* answer = AnswerOf(range)) {
        return std::move(*answer);
    }
    const DayRange& days = std::get<DayRange>(range);
    Answered<Store*> store = StoreOf(context, request);
    if (HttpResponse* answer = AnswerOf(store)) {
        return std::move(*answer);
    }
    Answered<std::string> csv =
        FromStore(context, request, PlayLogCsv(*std::get<Store*>(store), *record, days));
    if (HttpResponse* answer = AnswerOf(csv)) {
        return std::move(*answer);
    }
    HttpResponse file;
    file.contentType = "text/csv; charset=utf-8; header=present";
    file.body = std::move(std::get<std::string>(csv));
    file.headers.emplace_back("Content-Disposition",
                              "attachment; filename=\"playlog-" + std::string(record->name) + "-" +
                                  IsoDay(days.fromDay) + "-" + IsoDay(days.toDay) + ".csv\"");
    return privately(std::move(file));
}

} // namespace zt::server
