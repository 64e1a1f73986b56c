// The real zentarow-server over PostgreSQL while the database goes away and comes back: clients
// that keep an outbox of score reports, as the game does, and send whatever was not
// acknowledged again. Whatever the server acknowledged must be stored, and once the outbox is
// empty every report must be stored exactly once and show on the boards.
//
// The cluster is the test's own (tools/pg-cluster.sh in a folder of its own), so halting it
// disturbs no other test of the suite.

#include "load/LoadRun.h"
#include "load/ServerProcess.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <pqxx/pqxx>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace zt::load;
using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 6;
constexpr std::size_t kBatch = 50; // the most reports a request may carry
const std::string kServer = std::string(ZT_TEST_BINARY_DIR) + "/bin/zentarow-server";

struct Player {
    std::int64_t accountId = 0;
    std::string token;
};

// The number after `"key":` in a JSON answer the test knows the shape of.
std::int64_t NumberAfter(const std::string& body, const std::string& key) {
    const std::size_t at = body.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::atoll(body.c_str() + at + key.size() + 3);
}

std::string TextAfter(const std::string& body, const std::string& key) {
    const std::string prefix = "\"" + key + "\":\"";
    const std::size_t at = body.find(prefix);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + prefix.size();
    return body.substr(from, body.find('"', from) - from);
}

struct Report {
    std::string id;
    std::int64_t score = 0;
};

// One device's outbox: every game adds a report; a batch of the oldest is sent and what the
// answer names as accepted leaves the outbox.
class Outbox {
public:
    Outbox(std::uint16_t port, Player player, int number)
        : port_(port), player_(std::move(player)), number_(number) {}

    void AddGame() {
        char id[40];
        std::snprintf(id, sizeof id, "%08x-0000-4000-8000-%012x", number_, made_);
        // Each game beats the last, so the player's best is their last game.
        pending_.push_back({id, 1000 + made_});
        all_.push_back(pending_.back());
        ++made_;
    }

    // True when the server answered 200 and the batch left the outbox.
    bool SendBatch() {
        if (pending_.empty()) {
            return true;
        }
        const std::size_t count = std::min(pending_.size(), kBatch);
        std::string body = "{\"reports\":[";
        for (std::size_t i = 0; i < count; ++i) {
            body += (i ? "," : "") + std::string("{\"id\":\"") + pending_[i].id +
                    "\",\"mode\":0,\"score\":" + std::to_string(pending_[i].score) +
                    ",\"level\":3,\"at\":" + std::to_string(std::time(nullptr)) + "}";
        }
        body += "]}";
        const SimpleAnswer answer =
            SendOne("127.0.0.1", port_, {"POST", "/v1/scores", body, player_.token});
        if (answer.status != 200) {
            ++failures_;
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (answer.body.find("\"" + pending_[i].id + "\"") != std::string::npos) {
                acknowledged_.insert(pending_[i].id);
            }
        }
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
        return true;
    }

    bool Empty() const { return pending_.empty(); }
    int Failures() const { return failures_; }
    const Player& Owner() const { return player_; }
    const std::vector<Report>& All() const { return all_; }
    const std::set<std::string>& Acknowledged() const { return acknowledged_; }

private:
    std::uint16_t port_;
    Player player_;
    int number_;
    int made_ = 0;
    int failures_ = 0;
    std::vector<Report> pending_;
    std::vector<Report> all_;
    std::set<std::string> acknowledged_;
};

// Every stored report id of each account, with how many times it is stored.
std::map<std::int64_t, std::map<std::string, int>> StoredReports(const std::string& uri,
                                                                 std::string& error) {
    std::map<std::int64_t, std::map<std::string, int>> stored;
    try {
        pqxx::connection db(uri);
        db.prepare("reports", "SELECT account_id, report_id FROM score_reports");
        pqxx::read_transaction transaction(db);
        for (const pqxx::row& row : transaction.exec_prepared("reports")) {
            ++stored[row[0].as<std::int64_t>()][row[1].as<std::string>()];
        }
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    return stored;
}

// The test's folder (the cluster, the server's data and log), removed at the end.
struct ScratchFolder {
    std::string path =
        std::string(ZT_TEST_BINARY_DIR) + "/postgres-outage-" + std::to_string(::getpid());
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

TEST(PostgresOutage, EveryAcknowledgedReportSurvivesAndResentOnesCountOnce) {
    const ScratchFolder scratch;
    const std::string& folder = scratch.path;
    PgCluster cluster(ZT_TEST_PG_CLUSTER_SCRIPT, folder + "/cluster");
    ASSERT_TRUE(cluster.Run("start"));
    // Its clients all send from this machine, far past a player's submission limits.
    ServerProcess server(kServer,
                         {"--data-dir", folder + "/data", "--workers", "4",
                          "--submissions-per-account", "0", "--submissions-per-address", "0"},
                         {"ZENTAROW_DATABASE=" + cluster.Uri()}, folder + "/server.log");
    ASSERT_NE(server.Port(), 0) << server.Error();

    std::vector<Outbox> outboxes;
    for (int i = 0; i < kPlayers; ++i) {
        const SimpleAnswer made = SendOne(
            "127.0.0.1", server.Port(),
            {"POST", "/v1/accounts", "{\"name\":\"Outbox " + std::to_string(i) + "\"}", ""});
        ASSERT_EQ(made.status, 201) << made.body;
        outboxes.emplace_back(
            server.Port(), Player{NumberAfter(made.body, "id"), TextAfter(made.body, "token")}, i);
    }

    // Each device plays a game every few milliseconds and sends its outbox, before, during and
    // after the outage, until told to stop playing; then it only empties its outbox.
    std::atomic<bool> playing{true};
    std::vector<std::thread> devices;
    for (Outbox& outbox : outboxes) {
        devices.emplace_back([&outbox, &playing] {
            while (playing.load()) {
                outbox.AddGame();
                outbox.SendBatch();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(10);
            while (!outbox.Empty() && Clock::now() < giveUp) {
                if (!outbox.SendBatch()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const bool halted = cluster.Run("halt");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const bool started = cluster.Run("start");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    playing = false;
    for (std::thread& device : devices) {
        device.join();
    }
    ASSERT_TRUE(halted);
    ASSERT_TRUE(started);

    std::string error;
    const auto stored = StoredReports(cluster.Uri(), error);
    ASSERT_TRUE(error.empty()) << error;
    int failures = 0;
    for (const Outbox& outbox : outboxes) {
        failures += outbox.Failures();
        EXPECT_TRUE(outbox.Empty()) << "player " << outbox.Owner().accountId;
        const auto found = stored.find(outbox.Owner().accountId);
        ASSERT_NE(found, stored.end()) << "player " << outbox.Owner().accountId;
        const std::map<std::string, int>& mine = found->second;
        EXPECT_EQ(mine.size(), outbox.All().size());
        for (const std::string& id : outbox.Acknowledged()) {
            EXPECT_EQ(mine.count(id), 1u) << "acknowledged, then lost: " << id;
        }
        for (const Report& report : outbox.All()) {
            const auto at = mine.find(report.id);
            EXPECT_TRUE(at != mine.end() && at->second == 1)
                << "stored other than once: " << report.id;
        }
    }
    // The outage was felt: some sends failed and were sent again.
    EXPECT_GT(failures, 0);

    // The board shows each player once, with the best of all their games: the last one.
    const SimpleAnswer board = SendOne("127.0.0.1", server.Port(),
                                       {"GET", "/v1/boards/0/score?period=all&top=100", "", ""});
    ASSERT_EQ(board.status, 200) << board.body;
    for (const Outbox& outbox : outboxes) {
        const std::string name =
            "\"name\":\"Outbox " + std::to_string(&outbox - outboxes.data()) + "\"";
        const std::size_t at = board.body.find(name);
        ASSERT_NE(at, std::string::npos) << board.body;
        EXPECT_EQ(board.body.find(name, at + 1), std::string::npos) << board.body;
        const std::size_t row = board.body.rfind('{', at);
        EXPECT_EQ(NumberAfter(board.body.substr(row, board.body.find('}', at) - row), "value"),
                  outbox.All().back().score);
    }
    EXPECT_EQ(server.Stop(), 0);
}

} // namespace
