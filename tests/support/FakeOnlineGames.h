#pragma once

// An online side that answers as told: the boards from a page it holds (or none, as if the
// server could not be reached), the account's name, a transfer code, and what entering a code
// does. It remembers every fetch and every entered code, and can hold its answers back until
// the test releases them, as a slow network would. Installed for its lifetime.

#include "services/OnlineGames.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zt::test {

class FakeOnlineGames : public IOnlineGames {
public:
    struct Fetch {
        std::int32_t mode = 0;
        bool level = false;
        OnlineBoardPeriod period = OnlineBoardPeriod::Today;
        bool operator==(const Fetch&) const = default;
    };

    FakeOnlineGames() { SetOnlineGames(this); }
    ~FakeOnlineGames() override { SetOnlineGames(nullptr); }
    FakeOnlineGames(const FakeOnlineGames&) = delete;
    FakeOnlineGames& operator=(const FakeOnlineGames&) = delete;

    bool IsOnline() const override { return online; }
    void FetchBoard(std::int32_t mode, bool level, OnlineBoardPeriod period,
                    std::function<void(std::optional<OnlineBoardPage>)> done) override {
        fetches.push_back({mode, level, period});
        answer([this, done = std::move(done)] {
            if (!page) {
                online = false;
            }
            done(page);
        });
    }
    std::string AccountName() const override { return name; }
    void SetAccountName(const std::string& newName,
                        std::function<void(OnlineOutcome)> done) override {
        name = newName;
        answer([done = std::move(done)] { done({true, ""}); });
    }
    void MakeTransferCode(std::function<void(OnlineOutcome)> done) override {
        ++codesMade;
        answer([this, done = std::move(done)] { done(codeOutcome); });
    }
    void EnterTransferCode(const std::string& code,
                           std::function<void(OnlineOutcome)> done) override {
        enteredCodes.push_back(code);
        answer([this, done = std::move(done)] {
            if (enterOutcome.ok) {
                name = nameAfterEnter;
            }
            done(enterOutcome);
        });
    }

    void SubmitGame(FinishedGame game) override { submitted.push_back(std::move(game)); }
    void
    FetchGames(std::function<void(std::optional<std::vector<OnlineGameStatus>>)> done) override {
        answer([this, done = std::move(done)] { done(games); });
    }
    void ReportDailyGame(const DailyGameResult& result) override { dailyGames.push_back(result); }

    // Answers what was held back, in the order it was asked.
    void Release() {
        std::vector<std::function<void()>> due = std::move(held);
        held.clear();
        for (auto& run : due) {
            run();
        }
    }

    // A board of `players` made-up players, the player at `myRank` (0: not on it), as the
    // server answers it: the ten highest, and the three rows each side of the player's.
    static OnlineBoardPage Board(std::int64_t players, std::int64_t myRank, bool level = false) {
        static const char* const Names[] = {
            "Mika",  "Sora", "Leon",  "Aiko", "Noah",  "Yuki",  "Emma",  "Kai",
            "Lina",  "Omar", "Hana",  "Ravi", "Sofia", "Taro",  "Zoe",   "Ilya",
            "Nadia", "Ren",  "Chloe", "Amir", "Ines",  "Kenji", "Mara",  "Pablo",
            "Freya", "Jun",  "Lucia", "Otto", "Saki",  "Yara",  "Basil", "Dana"};
        auto rowAt = [&](std::int64_t rank) {
            OnlineBoardRow row;
            row.rank = rank;
            row.isMe = rank == myRank;
            row.name = row.isMe ? "Kiko" : Names[(rank - 1) % std::size(Names)];
            row.value = level ? 42 - rank : 2'480'000 - (rank - 1) * 73'150 - rank * rank * 311;
            return row;
        };
        OnlineBoardPage page;
        for (std::int64_t rank = 1; rank <= std::min<std::int64_t>(players, 10); ++rank) {
            page.top.push_back(rowAt(rank));
        }
        if (myRank > 0) {
            page.me = rowAt(myRank);
            for (std::int64_t rank = std::max<std::int64_t>(1, myRank - 3);
                 rank <= std::min(players, myRank + 3); ++rank) {
                page.around.push_back(rowAt(rank));
            }
        }
        return page;
    }

    bool online = true;
    bool holdAnswers = false;
    std::optional<OnlineBoardPage> page = Board(30, 17);
    std::vector<Fetch> fetches;
    std::vector<FinishedGame> submitted;
    std::optional<std::vector<OnlineGameStatus>> games = std::vector<OnlineGameStatus>{};
    std::string name;
    OnlineOutcome codeOutcome{true, "ABCD-2345"};
    OnlineOutcome enterOutcome{true, ""};
    std::string nameAfterEnter = "Mika";
    std::vector<std::string> enteredCodes;
    std::vector<DailyGameResult> dailyGames;
    int codesMade = 0;

private:
    void answer(std::function<void()> run) {
        if (holdAnswers) {
            held.push_back(std::move(run));
        } else {
            run();
        }
    }
    std::vector<std::function<void()>> held;
};

} // namespace zt::test
