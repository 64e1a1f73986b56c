// Who gets the designers' page and data: with a key, whoever gives it in the Authorization
// header; without one, this machine only.

#include "server/api/DesignersAccess.h"

#include "PlayLogTestContext.h"
#include "server/api/DayRange.h"
#include "server/api/DesignersRoutes.h"

#include <gtest/gtest.h>

namespace zt::server {
namespace {

using test::MakeRequest;
using test::PlayLogTestContext;

struct AccessCase {
    const char* name;
    std::string key;           // the server's setting
    std::string authorization; // the request's header, empty for none
    std::string address;
    int page;   // status of GET /designers/
    int report; // status of the report and of the CSV
};

TEST(DesignersAccess, AsksForTheKeyOrServesLoopbackOnly) {
    const std::string key = "correct horse battery staple";
    const AccessCase cases[] = {
        {"the key", key, "Bearer " + key, "203.0.113.9", 200, 200},
        {"a wrong key", key, "Bearer correct horse battery stapler", "203.0.113.9", 200, 401},
        {"the key's start", key, "Bearer correct", "127.0.0.1", 200, 401},
        {"the key in another scheme", key, "Basic " + key, "127.0.0.1", 200, 401},
        {"an empty bearer", key, "Bearer ", "127.0.0.1", 200, 401},
        {"no key given, even from loopback", key, "", "127.0.0.1", 200, 401},
        {"no key set, from loopback", "", "", "127.0.0.1", 200, 200},
        {"no key set, from another loopback address", "", "", "127.3.4.5", 200, 200},
        {"no key set, from IPv6 loopback", "", "", "::1", 200, 200},
        {"no key set, from mapped loopback", "", "", "::ffff:127.0.0.1", 200, 200},
        {"no key set, from another address", "", "", "192.168.1.20", 403, 403},
        {"no key set, a key given from another address", "", "Bearer x", "10.0.0.1", 403, 403},
        {"no key set, from mapped other", "", "", "::ffff:10.0.0.1", 403, 403},
        {"no key set, from an address that starts like loopback", "", "", "127.0.0.1.evil", 403,
         403},
        {"no key set, no address", "", "", "", 403, 403},
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayLogTestContext test;
        test.Context().settings.designersKey = c.key;
        std::vector<std::pair<std::string, std::string>> headers;
        if (!c.authorization.empty()) {
            headers.emplace_back("authorization", c.authorization);
        }
        auto request = [&](const std::string& path,
                           std::vector<std::pair<std::string, std::string>> query) {
            HttpRequest made = MakeRequest("GET", path, "", headers, std::move(query));
            made.remoteAddress = c.address;
            return made;
        };
        const HttpResponse page = test.Send(request("/designers/", {}));
        EXPECT_EQ(page.status, c.page) << page.body;
        const HttpResponse report = test.Send(request("/v1/designers/report", {}));
        EXPECT_EQ(report.status, c.report) << report.body;
        const HttpResponse csv =
            test.Send(request("/v1/designers/playlog.csv", {{"table", "play"}}));
        EXPECT_EQ(csv.status, c.report) << csv.body;
        if (c.report == 403) {
            EXPECT_NE(report.body.find("ZENTAROW_DESIGNERS_KEY"), std::string::npos);
        }
    }
}

TEST(DesignersAccess, ComparesSecretsWhole) {
    EXPECT_TRUE(SameSecret("abc", "abc"));
    EXPECT_FALSE(SameSecret("abc", "abd"));
    EXPECT_FALSE(SameSecret("abc", "abcd"));
    EXPECT_FALSE(SameSecret("", "a"));
}

TEST(DesignersRoutes, ServeThePageTheReportAndTheCsv) {
    PlayLogTestContext test;
    const HttpResponse moved = test.Send(MakeRequest("GET", "/designers"));
    EXPECT_EQ(moved.status, 301);
    EXPECT_EQ(moved.headers,
              (std::vector<std::pair<std::string, std::string>>{{"Location", "/designers/"}}));
    const HttpResponse page = test.Send(MakeRequest("GET", "/designers/"));
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(page.body.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.body.find("/v1/designers/report"), std::string::npos);
    EXPECT_NE(page.body.find("/v1/designers/playlog.csv"), std::string::npos);

    const HttpResponse report = test.Send(MakeRequest("GET", "/v1/designers/report", "", {},
                                                      {{"from", "2026-01-01"}, {"to", "20455"}}));
    EXPECT_EQ(report.status, 200) << report.body;
    EXPECT_NE(report.body.find(R"("to":"2026-01-02")"), std::string::npos) << report.body;

    const HttpResponse csv = test.Send(MakeRequest("GET", "/v1/designers/playlog.csv", "", {},
                                                   {{"table", "moves"}, {"from", "2026-01-01"}}));
    EXPECT_EQ(csv.status, 200) << csv.body;
    EXPECT_EQ(csv.contentType.rfind("text/csv", 0), 0u);
    EXPECT_EQ(csv.body.rfind("received_at_utc,device_id,", 0), 0u);

    for (const auto& query : std::vector<std::vector<std::pair<std::string, std::string>>>{
             {{"table", "players"}}, {}, {{"table", "play"}, {"from", "2026-13-01"}}}) {
        EXPECT_EQ(test.Send(MakeRequest("GET", "/v1/designers/playlog.csv", "", {}, query)).status,
                  400);
    }
}

struct RangeCase {
    const char* name;
    std::string from;
    std::string to;
    bool ok;
    std::int64_t fromDay = 0;
    std::int64_t toDay = 0;
};

TEST(DayRange, ReadsDatesAndDayNumbers) {
    const std::int64_t now = 20454 * 86400 + 3600; // 2026-01-01 01:00
    const RangeCase cases[] = {
        {"the last 30 days by default", "", "", true, 20425, 20454},
        {"ISO dates", "2026-01-01", "2026-01-31", true, 20454, 20484},
        {"day numbers", "20454", "20455", true, 20454, 20455},
        {"one day", "2024-02-29", "2024-02-29", true, 19782, 19782},
        {"from only", "2025-12-30", "", true, 20452, 20454},
        {"the first day", "1970-01-01", "0", true, 0, 0},
        {"a day that does not exist", "2025-02-29", "", false},
        {"month 13", "2026-13-01", "", false},
        {"day 0", "2026-01-00", "", false},
        {"from after to", "2026-01-02", "2026-01-01", false},
        {"a negative day number", "-1", "", false},
        {"a date in another form", "01/01/2026", "", false},
        {"a time with the date", "2026-01-01T00:00", "", false},
        {"more than ten years", "2000-01-01", "2026-01-01", false},
        {"a day number past year 9999", "", "99999999", false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto range = ReadDayRange(c.from, c.to, now);
        ASSERT_EQ(std::holds_alternative<DayRange>(range), c.ok);
        if (c.ok) {
            EXPECT_EQ(std::get<DayRange>(range).fromDay, c.fromDay);
            EXPECT_EQ(std::get<DayRange>(range).toDay, c.toDay);
        }
    }
    EXPECT_EQ(IsoDay(20454), "2026-01-01");
    EXPECT_EQ(IsoTime(1767225600 + 86399), "2026-01-01 23:59:59");
}

} // namespace
} // namespace zt::server
