#pragma once

// The games service and the online side of the game when a games server is set: the game's
// reports go both to the edition's local service (which draws the screens and keeps the local
// record, so an offline game still shows its boards) and to the outbox (services/Outbox.h),
// from which they reach the server when it answers (services/OutboxSender.h). It also keeps
// the cloud save: every change of the settings, best scores or saved game queues an upload, at
// most one every kSaveEverySeconds and one more when the service ends; a device that has not
// played yet, and one that entered a transfer code, takes the server's save and merges it with
// its own (persistence/CloudSave.h).
//
// Signing in answers as the local service does, at once; the account is made (POST
// /v1/accounts) or checked (GET /v1/me) on the side, and tried again after the back-off while
// the server cannot be reached. Its token lives in the account record (services/OnlineAccount.h).
// Nothing happens between the frames: Poll, called once a frame, hands out the answers and
// starts what is due.

#include "services/AnalyticsService.h"
#include "services/Backoff.h"
#include "services/GamesService.h"
#include "services/OnlineAccount.h"
#include "services/OnlineGames.h"
#include "services/OnlineRequests.h"
#include "services/Outbox.h"
#include "services/OutboxSender.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

struct OnlineAccountAnswer;

struct OnlineServiceSetup {
    std::string serverUrl;          // "http://host:port", with or without a final "/"
    std::string folder;             // the data folder: the outbox and the account record
    std::string key;                // the record files' key
    IGamesService* local = nullptr; // the edition's own service; not owned, never nullptr
    OnlineHttpStart start;          // empty: the desktop's HTTP client
    std::function<double()> clock;  // seconds on a steady clock; empty: the system's
};

class OnlineGamesService final : public IGamesService, public IOnlineGames {
public:
    static constexpr double kSaveEverySeconds = 5.0;
    // The daily seeds are asked for once a start and then hourly (a day's come a day ahead);
    // after a failure, again a minute later.
    static constexpr double kDailyEverySeconds = 3600.0;
    static constexpr double kDailyRetrySeconds = 60.0;

    // Reads the outbox and the account record.
    explicit OnlineGamesService(OnlineServiceSetup setup);
    // Queues the save still owed (it goes at the next start); sends nothing more.
    ~OnlineGamesService() override;
    OnlineGamesService(const OnlineGamesService&) = delete;
    OnlineGamesService& operator=(const OnlineGamesService&) = delete;

    void SignIn(GamesCallback done) override;
    bool IsReachable() const override;
    void ReportScore(const std::string& leaderboardId, std::int64_t score,
                     GamesCallback done) override;
    void ReportProgress(const std::string& achievementId, float percent,
                        GamesCallback done) override;
    void ShowLeaderboardUI(engine::World& world) override;
    void ShowAchievementsUI(engine::World& world) override;

    bool IsOnline() const override;
    void FetchBoard(std::int32_t playTypeMode, bool levelBoard, OnlineBoardPeriod period,
                    std::function<void(std::optional<OnlineBoardPage>)> done) override;
    std::string AccountName() const override;
    void SetAccountName(const std::string& name, std::function<void(OnlineOutcome)> done) override;
    void MakeTransferCode(std::function<void(OnlineOutcome)> done) override;
    void EnterTransferCode(const std::string& code,
                           std::function<void(OnlineOutcome)> done) override;
    void SubmitGame(FinishedGame game) override;
    void
    FetchGames(std::function<void(std::optional<std::vector<OnlineGameStatus>>)> done) override;
    void ReportDailyGame(const DailyGameResult& result) override;

    // One frame's work: answers, the sign-in, the save owed, the outbox.
    void Poll();
    // An analytics event for the server (the local log is the caller's).
    void QueueEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
    // The records changed: a save is owed.
    void NoteRecordsChanged() { saveOwed_ = true; }

    const Outbox& PendingOutbox() const { return outbox_; }
    const Backoff& ServerBackoff() const { return backoff_; }
    bool SignedIn() const { return signedIn_; }

private:
    double now() const { return setup_.clock(); }
    void startSignIn();
    void signedIn(const OnlineAnswer& answer, double sentAt, bool created);
    void keepAccount(const OnlineAccountAnswer& answer);
    void queueScore(const std::string& leaderboardId, std::int64_t value);
    void queueSave();
    void downloadSave(std::function<void(bool merged)> done);
    void failed(const OnlineAnswer& answer, double sentAt);
    void fetchDaily();

    OnlineServiceSetup setup_;
    Outbox outbox_;
    OnlineRequests requests_;
    Backoff backoff_;
    OutboxSender sender_;
    std::optional<OnlineAccount> account_;
    bool signInWanted_ = false;
    bool signingIn_ = false;
    bool signedIn_ = false;
    bool saveOwed_ = false;
    std::optional<double> lastSave_;
    // The last game sent with its replay: its score and level reports are part of it.
    std::optional<FinishedGame> submitted_;
    bool dailyFetching_ = false;
    std::optional<double> dailyDueAt_; // none: at once
};

} // namespace zt
