#pragma once

// What the game's own screens ask of the games server beyond the games service's reports: the
// boards of every player for today, this week and all time, and the player's account (its name
// and the transfer codes that move it to another device). There is an online side only when a
// server is set (--server, ZENTAROW_SERVER or the build's ZT_SERVER_URL); without one
// OnlineGames() is nullptr and the screens show the local record, as before.
//
// Every answer comes on the frame loop's thread, possibly in a later frame; a callback is never
// called after the service is gone.

#include "services/DailyChallenge.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zt {

// Daily: today's daily challenge's board (of the way of playing the day plays).
enum class OnlineBoardPeriod : std::int32_t { Today = 0, Week = 1, AllTime = 2, Daily = 3 };

struct OnlineBoardRow {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t value = 0;
    bool isMe = false;

    bool operator==(const OnlineBoardRow&) const = default;
};

struct OnlineBoardPage {
    std::vector<OnlineBoardRow> top;
    std::optional<OnlineBoardRow> me;   // none: the player has no entry on this board yet
    std::vector<OnlineBoardRow> around; // the rows about the player's, the player's included
};

// A finished game of the daily challenge, for the day's board.
struct DailyGameResult {
    DailyGame game;
    std::int64_t score = 0;
    std::int32_t level = 0;
    std::int64_t at = 0; // when it ended

    bool operator==(const DailyGameResult&) const = default;
};

// The outcome of an account operation: ok, or a message for the player (already translated).
struct OnlineOutcome {
    bool ok = false;
    std::string message;
};

// A finished game with its replay (the replay file's text, compressed as a zlib stream and in
// base64), to be verified by the server before it is ranked.
struct FinishedGame {
    std::int32_t playTypeMode = 0;
    std::int64_t score = 0;
    std::int32_t level = 1;
    std::uint64_t seed = 0;
    std::string replay;
};

// One of the player's games as the server holds it: pending (not yet verified), verified
// (ranked), rejected or unverified, with the reason for the last two.
struct OnlineGameStatus {
    std::string id;
    std::int32_t playTypeMode = 0;
    std::int64_t score = 0;
    std::int32_t level = 0;
    std::int64_t at = 0;
    std::string status;
    std::string reason;

    bool operator==(const OnlineGameStatus&) const = default;
};

class IOnlineGames {
public:
    virtual ~IOnlineGames() = default;
    // Whether the server answered the last request (a board fetched while not is answered from
    // nothing: the screen shows the local board with a line saying it is offline).
    virtual bool IsOnline() const = 0;
    // std::nullopt when the server could not be reached.
    virtual void FetchBoard(std::int32_t playTypeMode, bool levelBoard, OnlineBoardPeriod period,
                            std::function<void(std::optional<OnlineBoardPage>)> done) = 0;
    // Empty until the first sign-in reached the server.
    virtual std::string AccountName() const = 0;
    virtual void SetAccountName(const std::string& name,
                                std::function<void(OnlineOutcome)> done) = 0;
    // A code for another device, valid for ten minutes: the outcome's message is the code.
    virtual void MakeTransferCode(std::function<void(OnlineOutcome)> done) = 0;
    // Moves this device onto the account of the code; its best scores and achievements come
    // down merged with this device's.
    virtual void EnterTransferCode(const std::string& code,
                                   std::function<void(OnlineOutcome)> done) = 0;
    // Queues a finished game with its replay; the score report of the same game over goes with
    // it instead of on its own.
    virtual void SubmitGame(FinishedGame game) = 0;
    // The player's latest games on the server, newest first; std::nullopt when it could not be
    // reached.
    virtual void
    FetchGames(std::function<void(std::optional<std::vector<OnlineGameStatus>>)> done) = 0;
    // Queues a daily challenge's game for the server (through the outbox: offline, it goes
    // when the server answers again). The server ranks the account's first try of the day.
    virtual void ReportDailyGame(const DailyGameResult& result) = 0;
};

// The service in use, or nullptr without a server. Not owned.
IOnlineGames* OnlineGames();
void SetOnlineGames(IOnlineGames* online);

} // namespace zt
