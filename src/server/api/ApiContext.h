#pragma once

// What every handler of the games server needs: a database connection for the worker it runs
// on, the clock, and the few settings the answers name. Handlers are free functions of this
// context and the request; the context is made once by the program (or a test) and outlives
// the server.

#include "server/api/BoardCache.h"
#include "server/api/SubmissionLimits.h"
#include "server/store/Store.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zt::server {

struct ApiSettings {
    std::string databaseKind = "sqlite"; // as GET /v1/health names it: sqlite or postgresql
    // The key the designers' page and its data ask for (ZENTAROW_DESIGNERS_KEY); without one
    // they are served to this machine (loopback) only.
    std::string designersKey;
    // How long the top rows of a board may be served from memory (BoardCache); 0 reads them
    // from the store every time, as tests that post and read in the same second need.
    std::int64_t boardCacheSeconds = 0;
    // For clients that send no replay yet: a score report is ranked as it comes (and listed as
    // an unverified game). Off, only a game its replay proves reaches the boards.
    bool rankUnverified = true;
    // The secret the daily seeds are drawn from (ServerSecret.h); the same for every server and
    // verifier of one database.
    std::string serverSecret;
    // How many finished games an account and an address may send a minute (SubmissionLimits).
    SubmissionRates submissionRates;
    // The words no name may hold, in lower case (NameWords.h); empty: no list.
    std::vector<std::string> nameWords;
};

// One Store per worker, opened on the worker's first request and opened again after a request
// whose store failed, so a database that went away and came back is found again without a
// restart. Worker w's store is only ever touched from the thread running worker w.
class WorkerStores {
public:
    WorkerStores(StoreFactory& factory, std::int32_t workers);

    // The worker's store, opened when it has none; a StoreError when it cannot be opened or the
    // worker is not one of this server's.
    StoreResult<Store*> For(std::int32_t worker);
    // Drops the worker's store after an error, so its next request opens a new connection.
    void Forget(std::int32_t worker);

    std::int32_t Workers() const { return static_cast<std::int32_t>(stores_.size()); }

private:
    StoreFactory& factory_;
    std::vector<std::unique_ptr<Store>> stores_;
};

struct ApiContext {
    ApiContext(StoreFactory& factory, std::int32_t workers, std::function<std::int64_t()> clock,
               ApiSettings settings);

    WorkerStores stores;
    // Unix seconds; the system clock in the program, a clock the test moves in tests.
    std::function<std::int64_t()> now;
    ApiSettings settings;
    BoardCache boards;
    SubmissionLimits submissions;
};

} // namespace zt::server
