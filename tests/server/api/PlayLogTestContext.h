#pragma once

// The play log's, analytics' and designers' routes over a fresh SQLite database in a temporary
// folder, driven through the Router as the HTTP layer drives them (no sockets), with a clock the
// test sets.

#include "server/api/AnalyticsRoutes.h"
#include "server/api/ApiContext.h"
#include "server/api/DesignersRoutes.h"
#include "server/api/PlayLogRoutes.h"
#include "server/http/HttpExchange.h"
#include "server/http/Router.h"
#include "server/store/Store.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zt::server::test {

inline constexpr std::int64_t kTestNow = 1767225600 + 12 * 3600; // 2026-01-01 12:00 UTC

class PlayLogTestContext {
public:
    PlayLogTestContext() {
        auto factory = MakeStoreFactory("sqlite:" + folder_.File("server.db"));
        if (auto* error = std::get_if<StoreError>(&factory)) {
            ADD_FAILURE() << error->message;
            return;
        }
        factory_ = std::move(std::get<std::unique_ptr<StoreFactory>>(factory));
        context_ = std::make_unique<ApiContext>(
            *factory_, 1, [this] { return now; }, ApiSettings{});
        AddPlayLogRoutes(router_, *context_);
        AddAnalyticsRoutes(router_, *context_);
        AddDesignersRoutes(router_, *context_);
        Store* store = Db();
        if (store == nullptr) {
            return;
        }
        if (auto migrated = store->Migrate(); std::holds_alternative<StoreError>(migrated)) {
            ADD_FAILURE() << std::get<StoreError>(migrated).message;
        }
    }

    ApiContext& Context() { return *context_; }

    // The answer of the route the request's method and path find; a body past the route's
    // limit is 413, as the HTTP layer answers it.
    HttpResponse Send(const HttpRequest& request) {
        const RouteMatch match = router_.Find(request.method, request.path);
        if (match.outcome != RouteOutcome::Found) {
            return HttpResponse{match.outcome == RouteOutcome::NotFound ? 404 : 405};
        }
        if (match.maxBodyBytes != 0 && request.body.size() > match.maxBodyBytes) {
            return HttpResponse{413};
        }
        return (*match.handler)(request, match.parameters);
    }

    // The worker's own connection, the one the handlers use.
    Store* Db() {
        auto store = context_->stores.For(0);
        if (auto* error = std::get_if<StoreError>(&store)) {
            ADD_FAILURE() << error->message;
            return nullptr;
        }
        return std::get<Store*>(store);
    }

    std::vector<PlayLogRow> Rows(PlayLogTable table) {
        auto rows = Db()->PlayLogRows(table, 0, 1LL << 40, 100000);
        if (auto* error = std::get_if<StoreError>(&rows)) {
            ADD_FAILURE() << error->message;
            return {};
        }
        return std::get<std::vector<PlayLogRow>>(rows);
    }

    std::size_t AllRows() {
        std::size_t count = 0;
        for (auto table : {PlayLogTable::Play, PlayLogTable::PlayDetail, PlayLogTable::PlayLevel,
                           PlayLogTable::PlayMoves}) {
            count += Rows(table).size();
        }
        return count;
    }

    void AddRow(PlayLogTable table, std::vector<std::pair<std::string, std::string>> fields,
                std::int64_t at) {
        auto added = Db()->AddPlayLogRow(PlayLogRow{table, std::move(fields), at});
        if (auto* error = std::get_if<StoreError>(&added)) {
            ADD_FAILURE() << error->message;
        }
    }

    std::int64_t now = kTestNow;

private:
    zt::test::TemporaryDataFolder folder_;
    std::unique_ptr<StoreFactory> factory_;
    std::unique_ptr<ApiContext> context_;
    Router router_;
};

inline HttpRequest MakeRequest(std::string method, std::string path, std::string body = {},
                               std::vector<std::pair<std::string, std::string>> headers = {},
                               std::vector<std::pair<std::string, std::string>> query = {}) {
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.body = std::move(body);
    request.headers = std::move(headers);
    request.query = std::move(query);
    request.remoteAddress = "127.0.0.1";
    return request;
}

} // namespace zt::server::test
