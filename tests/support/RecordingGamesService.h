#pragma once

// A games service that only remembers what the game asked of it: the sign-in (answered as
// told), each report in order, and the screens it was asked to show. Installed for its
// lifetime.

#include "services/GamesService.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zt::test {

class RecordingGamesService : public IGamesService {
public:
    struct Report {
        std::string id;
        double value = 0; // a score, a level or a percentage
        bool operator==(const Report&) const = default;
    };

    explicit RecordingGamesService(bool signInAnswer = true) : signInAnswer(signInAnswer) {
        SetGamesService(this);
    }
    ~RecordingGamesService() override { SetGamesService(nullptr); }
    RecordingGamesService(const RecordingGamesService&) = delete;
    RecordingGamesService& operator=(const RecordingGamesService&) = delete;

    void SignIn(GamesCallback done) override {
        ++signIns;
        done(signInAnswer);
    }
    bool IsReachable() const override { return reachable; }
    void ReportScore(const std::string& id, std::int64_t score, GamesCallback done) override {
        scores.push_back({id, static_cast<double>(score)});
        done(true);
    }
    void ReportProgress(const std::string& id, float percent, GamesCallback done) override {
        achievements.push_back({id, percent});
        done(true);
    }
    void ShowLeaderboardUI(engine::World&) override { ++leaderboardShown; }
    void ShowAchievementsUI(engine::World&) override { ++achievementsShown; }

    bool signInAnswer = true;
    bool reachable = true;
    int signIns = 0;
    std::vector<Report> scores;
    std::vector<Report> achievements;
    int leaderboardShown = 0;
    int achievementsShown = 0;
};

} // namespace zt::test
