#pragma once

// What the games server keeps, behind one small interface with two implementations: SQLite (one
// file in WAL mode, the embedded default) and PostgreSQL (a deployment). A Store is one
// connection and is used by one thread at a time; every worker of the server opens its own
// through a StoreFactory. Every query is a prepared statement: no text from a request is ever
// part of SQL.
//
// Errors are values: an operation that could not reach the database, or that the database
// refused, answers StoreError with one line of what happened, and the caller answers the client
// with a server error (the client's outbox sends the same report again later). Nothing here
// throws.
//
// Times are Unix seconds (UTC). A board's period is keyed by its first UTC day: all time 0,
// today the day number (days since 1970-01-01), this week the day number of its Monday, a
// daily challenge's board the day of its seed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zt::server {

struct StoreError {
    std::string message;
};

template <class T> using StoreResult = std::variant<T, StoreError>;

struct Done {};

struct Account {
    std::int64_t id = 0;
    std::string name;
    std::int64_t createdAt = 0;
};

// A board: the way of playing (PlayTypeMode 0 moves-easy, 1 moves-hard, 2 time) and what is
// ranked.
enum class BoardValue : std::int32_t { Score = 0, Level = 1 };
enum class BoardPeriod : std::int32_t { AllTime = 0, Week = 1, Today = 2, Daily = 3 };

struct BoardKey {
    std::int32_t playTypeMode = 0;
    BoardValue value = BoardValue::Score;
    BoardPeriod period = BoardPeriod::AllTime;
    std::int64_t periodStartDay = 0; // 0 for all time
};

struct BoardRow {
    std::int64_t rank = 0; // 1 for the best; equal values share a rank
    std::int64_t accountId = 0;
    std::string name;
    std::int64_t value = 0;
    std::int64_t at = 0; // when the value was reached
};

// One finished game as the client reported it. reportId is the client's own (a GUID), so a
// report sent again after a lost answer is recognised and counted once.
struct ScoreReport {
    std::string reportId;
    std::int32_t playTypeMode = 0;
    std::int64_t score = 0;
    std::int32_t level = 0;
    std::int64_t at = 0;
    // The day whose daily seed the game played, or none for a game of its own seed.
    std::optional<std::int64_t> dailyDay;
};

struct AchievementUnlock {
    std::int32_t index = 0; // 0 to 29
    std::int64_t at = 0;    // the first time it was earned
};

// The records a cloud save carries, each as the JSON text of its record (persistence/), checked
// by the caller before it is stored. playedAt is when the game was last played on the device
// that sent it; revision counts the saves stored for the account.
struct CloudSave {
    std::string settingsJson;
    std::string bestScoresJson;
    std::string gameJson; // empty: no game in progress
    std::int64_t playedAt = 0;
    std::int64_t revision = 0;
};

// One row of the play log (the form posts of the play-log uploader): which script it came to,
// the fields it carried, in order, and when it arrived.
enum class PlayLogTable : std::int32_t { Play = 0, PlayDetail = 1, PlayLevel = 2, PlayMoves = 3 };

struct PlayLogRow {
    PlayLogTable table = PlayLogTable::Play;
    std::vector<std::pair<std::string, std::string>> fields;
    std::int64_t receivedAt = 0;
};

// One analytics event of a batch; eventId is the client's own, so a batch sent twice counts once.
struct AnalyticsEvent {
    std::string eventId;
    std::string name;
    std::string parametersJson; // an object of name to integer or text
    std::int64_t at = 0;
};

// A finished game sent with its replay, and what became of it. A game waits in the queue as
// Pending until a verifier plays its replay; only a Verified game reaches the boards.
enum class GameStatus : std::int32_t { Pending = 0, Verified = 1, Rejected = 2, Unverified = 3 };

struct GameSubmission {
    std::string gameId; // the client's own (a GUID): sent again, it is the same game
    std::int32_t playTypeMode = 0;
    std::int64_t score = 0;
    std::int32_t level = 0;
    std::int64_t seed = 0;
    std::optional<std::int64_t> dailyDay; // the daily challenge's day number, none for a free game
    std::int64_t at = 0;                  // when it ended
    std::string replay;     // the compressed replay in base64, as sent; empty: no replay
    std::string replayHash; // SHA-256 of replay, hex: the same bytes sent again are one replay
};

struct GameEntry {
    GameSubmission game; // without its replay
    GameStatus status = GameStatus::Pending;
    std::string reason; // empty, or why the game is rejected or unverified
    std::int64_t receivedAt = 0;
};

// A game taken from the queue by one verifier, locked to it until lockedUntil.
struct VerifyJob {
    std::int64_t jobId = 0;
    std::int64_t accountId = 0;
    GameSubmission game;
    std::int32_t attempts = 0; // takes so far, this one included
};

struct GameVerdict {
    GameStatus status = GameStatus::Rejected;
    std::string reason;
    // What the replay played (its seed, way of playing and input), hashed: the same play sent
    // again under another id, account or replay text is one play. Empty when not read.
    std::string playKey;
};

// A name report: who reported whose name, and when.
struct NameReport {
    std::int64_t reporterId = 0;
    std::int64_t accountId = 0;
    std::int64_t at = 0;
};

class Store {
public:
    virtual ~Store() = default;

    // Brings the schema to the newest version, one numbered migration at a time, each in a
    // transaction of its own; safe to call on every start and from several processes.
    virtual StoreResult<std::int32_t> Migrate() = 0;

    // Accounts. A token is stored only as its hash (the caller hashes); a transfer code too.
    // An account created without a name is called "Player" and its number ("Player 7").
    virtual StoreResult<Account> CreateAccount(const std::string& tokenHash,
                                               const std::string& name, std::int64_t now) = 0;
    virtual StoreResult<std::optional<Account>> AccountByToken(const std::string& tokenHash) = 0;
    virtual StoreResult<Done> SetName(std::int64_t accountId, const std::string& name) = 0;
    virtual StoreResult<Done> AddTransferCode(std::int64_t accountId, const std::string& codeHash,
                                              std::int64_t expiresAt) = 0;
    // Takes a code once: it is gone afterwards, used or expired. On success the new device's
    // token is added to the account, so both devices play as the same player.
    virtual StoreResult<std::optional<Account>>
    TakeTransferCode(const std::string& codeHash, std::int64_t now,
                     const std::string& newTokenHash) = 0;

    // Boards. AddScore raises the best values directly, as a verified game raises them.
    // A report updates the best value of its account on each of the six boards' three
    // periods; one already stored (same account and reportId) changes nothing and still
    // answers Done. A daily challenge's game (a report or a verified game) ranks only when it
    // is the account's first of that day and way of playing: then on the day's board too (its
    // start day the report's dailyDay). A later one is practice: stored, ranked nowhere, since
    // its player knew the board.
    virtual StoreResult<Done> AddScore(std::int64_t accountId, const ScoreReport& report) = 0;
    // The ways of playing (0 to 2) whose daily challenge of that day the account has tried.
    virtual StoreResult<std::vector<std::int32_t>> DailyTries(std::int64_t accountId,
                                                              std::int64_t day) = 0;
    virtual StoreResult<std::vector<BoardRow>> Top(const BoardKey& board, std::int32_t count) = 0;
    // The account's row and up to `each` rows either side of it; empty when it has none.
    virtual StoreResult<std::vector<BoardRow>> Around(const BoardKey& board, std::int64_t accountId,
                                                      std::int32_t each) = 0;

    // Games and their verification queue. AddGame stores a game as Pending, answering the stored
    // entry; a game sent before (same account and gameId) is not stored again and answers as it
    // stands. A game without a replay is stored Unverified ("no_replay"); one whose replay bytes
    // were sent before (replayHash) Rejected ("reused").
    virtual StoreResult<GameEntry> AddGame(std::int64_t accountId, const GameSubmission& game,
                                           std::int64_t now) = 0;
    // The account's games, newest first, at most `limit`.
    virtual StoreResult<std::vector<GameEntry>> RecentGames(std::int64_t accountId,
                                                            std::int32_t limit) = 0;
    // Takes the oldest Pending game that no verifier holds (or whose holder's lock ran out: that
    // verifier stopped), locks it to `worker` until now + lockSeconds and counts the take. Any
    // number of verifiers take from one queue at once; none takes a game another holds.
    virtual StoreResult<std::optional<VerifyJob>>
    TakeJob(const std::string& worker, std::int64_t now, std::int64_t lockSeconds) = 0;
    // Settles a game taken by `worker`: Verified updates its account's best values as of its
    // `at` (as AddScore does), unless another game already claimed the verdict's playKey, which
    // makes it Rejected ("reused"). Answers false, changing nothing, when the game is no longer
    // this worker's (its lock ran out and another verifier took it, or it is settled): of two
    // verifiers that played one game, one verdict counts.
    virtual StoreResult<bool> FinishJob(std::int64_t jobId, const std::string& worker,
                                        const GameVerdict& verdict) = 0;

    // The daily challenge's seeds, one per day and way of playing. IssueSeed keeps the first
    // seed issued for a day and way of playing and answers the one kept, so servers issuing at
    // once agree.
    virtual StoreResult<std::int64_t> IssueSeed(std::int64_t day, std::int32_t playTypeMode,
                                                std::int64_t seed) = 0;
    virtual StoreResult<std::optional<std::int64_t>> IssuedSeed(std::int64_t day,
                                                                std::int32_t playTypeMode) = 0;

    // Name reports, one per reporter and account (a report sent again changes nothing).
    virtual StoreResult<Done> AddNameReport(const NameReport& report) = 0;
    virtual StoreResult<std::vector<NameReport>> NameReports(std::int32_t limit) = 0;
    virtual StoreResult<std::optional<Account>> AccountById(std::int64_t accountId) = 0;

    // Achievements: a union; an unlock keeps its earliest date.
    virtual StoreResult<Done> AddAchievements(std::int64_t accountId,
                                              const std::vector<AchievementUnlock>& unlocks) = 0;
    virtual StoreResult<std::vector<AchievementUnlock>> Achievements(std::int64_t accountId) = 0;

    // Cloud saves. PutSave stores the save when expectedRevision is the stored one (0 for none)
    // and answers the new revision; std::nullopt when another device saved in between, so the
    // caller merges again.
    virtual StoreResult<std::optional<CloudSave>> LoadSave(std::int64_t accountId) = 0;
    virtual StoreResult<std::optional<std::int64_t>>
    PutSave(std::int64_t accountId, const CloudSave& save, std::int64_t expectedRevision) = 0;

    // The play log and analytics, for the designers' page.
    virtual StoreResult<Done> AddPlayLogRow(const PlayLogRow& row) = 0;
    // accountId 0 for events sent without a token: they are kept too, counted once per id
    // among themselves.
    virtual StoreResult<Done> AddAnalyticsEvents(std::int64_t accountId,
                                                 const std::vector<AnalyticsEvent>& events) = 0;
    // The play-log rows of one table received in [fromAt, toAt), oldest first, at most `limit`
    // (none for a limit of 0 or less, as for every count and limit here).
    virtual StoreResult<std::vector<PlayLogRow>>
    PlayLogRows(PlayLogTable table, std::int64_t fromAt, std::int64_t toAt, std::int32_t limit) = 0;
    // An account's analytics events, oldest first, at most `limit`.
    virtual StoreResult<std::vector<AnalyticsEvent>> AnalyticsEvents(std::int64_t accountId,
                                                                     std::int32_t limit) = 0;
};

// Opens a connection to the database named by a location: "sqlite:PATH" or
// "postgresql://..." (libpq's connection URI). Each call gives a connection of its own.
class StoreFactory {
public:
    virtual ~StoreFactory() = default;
    virtual StoreResult<std::unique_ptr<Store>> Open() = 0;
};

StoreResult<std::unique_ptr<StoreFactory>> MakeStoreFactory(const std::string& location);

} // namespace zt::server
