#pragma once

// The /v1 routes over a fresh SQLite store in a temporary folder, driven through the Router as
// the HTTP layer drives them (no sockets), on a clock the test moves.

#include "platform/Json.h"
#include "server/api/ApiContext.h"
#include "server/api/ApiRoutes.h"
#include "server/http/HttpExchange.h"
#include "server/http/Router.h"
#include "support/TemporaryDataFolder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace zt::server::test {

// 2026-01-01 12:00 UTC, a Thursday: its week began on Monday 2025-12-29.
inline constexpr std::int64_t kThursdayNoon = 1'767'268'800;
inline constexpr std::int64_t kDay = 86400;
// The server secret of the tests' context: the daily seeds are drawn from it.
inline constexpr const char* kTestSecret = "test-secret-0123456789abcdef0123456789";

struct Player {
    std::int64_t id = 0;
    std::string name;
    std::string token;
};

class ApiTest : public ::testing::Test {
protected:
    ApiTest();

    // path may carry a query ("/v1/boards/0/score?period=week"); an empty token sends none.
    HttpResponse Send(const std::string& method, const std::string& path,
                      const std::string& body = "", const std::string& token = "");
    // The same with the Authorization header as given (empty: none).
    HttpResponse SendAuthorized(const std::string& method, const std::string& path,
                                const std::string& body, const std::string& authorization);
    // The answer's body as JSON (null when it is not JSON).
    static platform::Json Answer(const HttpResponse& response);

    Player SignUp(const std::string& name = "");
    // One finished game of the player on the boards, as if verified.
    void Report(const Player& player, const std::string& id, int mode, std::int64_t score,
                int level, std::int64_t at);

    std::int64_t now = kThursdayNoon;
    std::string address = "127.0.0.1"; // where the requests come from
    zt::test::TemporaryDataFolder folder;
    std::unique_ptr<StoreFactory> factory;
    std::unique_ptr<Store> inspector; // a connection of the test's own, to look at what was kept
    std::unique_ptr<ApiContext> context;
    Router router;
};

} // namespace zt::server::test
