#include "services/OnlineGamesService.h"

#include "persistence/RankingDataController.h"
#include "persistence/RecordsChanged.h"
#include "platform/Guid.h"
#include "platform/Log.h"
#include "platform/SystemTime.h"
#include "services/DeviceRecords.h"
#include "services/Lang.h"
#include "services/OnlineAnswers.h"
#include "services/OnlineIds.h"

#include <chrono>
#include <utility>

namespace zt {
namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the player reads comes from the language files; the server's own message, written for
// whoever runs it, goes to the log.
OnlineOutcome refusedBecause(const char* textKey) {
    return {false, Lang::Instance().GetText(textKey)};
}

OnlineOutcome refusal(const OnlineAnswer& answer, const char* textKey) {
    if (!answer.Reached()) {
        return refusedBecause("Online_Offline");
    }
    const std::string message = answer.json ? ReadErrorMessage(*answer.json) : std::string();
    platform::Log("OnlineGames: refused (" + std::to_string(answer.status) + ")" +
                  (message.empty() ? std::string() : ": " + message));
    return refusedBecause(textKey);
}

} // namespace

OnlineGamesService::OnlineGamesService(OnlineServiceSetup setup)
    : setup_(std::move(setup)), outbox_(setup_.folder, setup_.key),
      requests_(setup_.serverUrl,
                setup_.start ? setup_.start : OnlineHttpStart(&platform::StartHttpRequest)),
      sender_(outbox_, requests_, backoff_, [this] { return now(); }) {
    sender_.OnUnauthorized([this] {
        signedIn_ = false;
        signInWanted_ = true;
    });
    if (!setup_.clock) {
        setup_.clock = steadySeconds;
    }
    outbox_.Load();
    account_ = LoadOnlineAccount(setup_.folder, setup_.key);
    if (account_) {
        requests_.SetToken(account_->token);
    }
    SetRecordsChangedListener([this] { NoteRecordsChanged(); });
}

OnlineGamesService::~OnlineGamesService() {
    SetRecordsChangedListener({});
    if (saveOwed_) {
        queueSave();
    }
}

void OnlineGamesService::SignIn(GamesCallback done) {
    setup_.local->SignIn(std::move(done));
    signInWanted_ = true;
    startSignIn();
}

bool OnlineGamesService::IsReachable() const {
    // Reports wait in the outbox for the server, so the game may always make them.
    return setup_.local->IsReachable();
}

void OnlineGamesService::ReportScore(const std::string& leaderboardId, std::int64_t score,
                                     GamesCallback done) {
    queueScore(leaderboardId, score);
    setup_.local->ReportScore(leaderboardId, score, std::move(done));
}

void OnlineGamesService::ReportProgress(const std::string& achievementId, float percent,
                                        GamesCallback done) {
    setup_.local->ReportProgress(achievementId, percent, std::move(done));
    const std::optional<std::int32_t> index = OnlineAchievementIndex(achievementId);
    if (percent < 100.0f || !index) {
        return;
    }
    const auto same = [&](const OutboxEntry& entry) {
        return entry.body.contains("index") && entry.body["index"] == *index;
    };
    if (outbox_.Newest(OutboxKind::Achievement, same) != nullptr) {
        return;
    }
    // The local record keeps the first unlock's date; the server keeps the earliest of all.
    const std::optional<std::int64_t> first =
        RankingDataController::Instance().UnlockDate(achievementId);
    platform::Json body = platform::Json::object();
    body["index"] = *index;
    body["at"] = first.value_or(platform::SystemTime::Now());
    outbox_.Add({OutboxKind::Achievement, platform::NewGuidN(), std::move(body)});
}

void OnlineGamesService::ShowLeaderboardUI(engine::World& world) {
    setup_.local->ShowLeaderboardUI(world);
}

void OnlineGamesService::ShowAchievementsUI(engine::World& world) {
    setup_.local->ShowAchievementsUI(world);
}

void OnlineGamesService::queueScore(const std::string& leaderboardId, std::int64_t value) {
    const std::optional<OnlineBoardId> board = OnlineBoardOfLeaderboard(leaderboardId);
    if (!board) {
        return;
    }
    // The game over's reports that came after its game: the game carries them.
    if (submitted_ && submitted_->playTypeMode == board->mode &&
        value == (board->level ? submitted_->level : submitted_->score)) {
        return;
    }
    // The game reports a game over's level right after its score: the two go as one report.
    if (board->level) {
        const OutboxEntry* score = outbox_.Newest(OutboxKind::Score, [&](const OutboxEntry& e) {
            return e.body.contains("mode") && e.body["mode"] == board->mode &&
                   !e.body.contains("level") && !sender_.InFlight(e.id);
        });
        if (score != nullptr) {
            platform::Json body = score->body;
            body["level"] = value;
            outbox_.Update(score->id, std::move(body));
            return;
        }
    }
    platform::Json body = platform::Json::object();
    body["mode"] = board->mode;
    body[board->level ? "level" : "score"] = value;
    body["at"] = platform::SystemTime::Now();
    outbox_.Add({OutboxKind::Score, platform::NewGuidN(), std::move(body)});
}

void OnlineGamesService::SubmitGame(FinishedGame game) {
    // The game over's reports that came before its game go with it, unless already on their way.
    std::vector<std::string> reported;
    for (const OutboxEntry& entry : outbox_.Entries()) {
        if (entry.kind == OutboxKind::Score && !sender_.InFlight(entry.id) &&
            entry.body.value("mode", -1) == game.playTypeMode &&
            entry.body.value("score", game.score) == game.score &&
            entry.body.value("level", std::int64_t{game.level}) == game.level) {
            reported.push_back(entry.id);
        }
    }
    outbox_.Remove(reported);
    platform::Json body = platform::Json::object();
    body["mode"] = game.playTypeMode;
    body["score"] = game.score;
    body["level"] = game.level;
    body["seed"] = game.seed;
    body["daily"] = nullptr;
    body["at"] = platform::SystemTime::Now();
    body["replay"] = game.replay;
    game.replay.clear();
    submitted_ = std::move(game);
    outbox_.Add({OutboxKind::Game, platform::NewGuidN(), std::move(body)});
}

void OnlineGamesService::FetchGames(
    std::function<void(std::optional<std::vector<OnlineGameStatus>>)> done) {
    requests_.Send("GET", "/v1/games?count=20", nullptr,
                   [done = std::move(done)](const OnlineAnswer& answer) {
                       if (done) {
                           done(answer.Ok() ? ReadGamesAnswer(*answer.json) : std::nullopt);
                       }
                   });
}

void OnlineGamesService::QueueEvent(std::string_view name,
                                    const std::vector<AnalyticsParameter>& parameters) {
    platform::Json params = platform::Json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    platform::Json body = platform::Json::object();
    body["name"] = std::string(name);
    body["params"] = std::move(params);
    body["at"] = platform::SystemTime::Now();
    outbox_.Add({OutboxKind::Analytics, platform::NewGuidN(), std::move(body)});
}

void OnlineGamesService::queueSave() {
    const CloudRecords records = DeviceCloudRecords();
    saveOwed_ = false;
    lastSave_ = now();
    if (const std::string problem = CheckCloudRecords(records); !problem.empty()) {
        platform::Log("OnlineGames: the records are not uploaded: " + problem);
        return;
    }
    outbox_.Add({OutboxKind::Save, platform::NewGuidN(), CloudSaveBody(records)});
}

void OnlineGamesService::Poll() {
    requests_.Poll();
    if (signInWanted_) {
        startSignIn();
    }
    if (saveOwed_ && (!lastSave_ || now() - *lastSave_ >= kSaveEverySeconds)) {
        queueSave();
    }
    if (requests_.HasToken()) {
        sender_.Pump();
    }
    if (signedIn_ && !dailyFetching_ && (!dailyDueAt_ || now() >= *dailyDueAt_)) {
        fetchDaily();
    }
}

// The answer goes straight into the daily record, which the menu reads: the day's game is there
// for the next start even if the server is gone by then.
void OnlineGamesService::fetchDaily() {
    dailyFetching_ = true;
    requests_.Send("GET", "/v1/daily", nullptr, [this](const OnlineAnswer& answer) {
        dailyFetching_ = false;
        DailyRecord record = LoadDailyRecord(setup_.folder, setup_.key);
        if (!answer.Ok() || !TakeDailyAnswer(record, *answer.json)) {
            dailyDueAt_ = now() + kDailyRetrySeconds;
            return;
        }
        dailyDueAt_ = now() + kDailyEverySeconds;
        if (!SaveDailyRecord(record, setup_.folder, setup_.key)) {
            platform::Log("OnlineGames: the daily seeds could not be kept");
        }
    });
}

void OnlineGamesService::ReportDailyGame(const DailyGameResult& result) {
    platform::Json body = platform::Json::object();
    body["mode"] = result.game.playTypeMode;
    body["score"] = result.score;
    body["level"] = result.level;
    body["at"] = result.at;
    body["daily"] = result.game.day;
    body["seed"] = result.game.seed;
    outbox_.Add({OutboxKind::Score, platform::NewGuidN(), std::move(body)});
}

void OnlineGamesService::startSignIn() {
    if (signingIn_ || signedIn_ || !backoff_.Ready(now())) {
        return;
    }
    signingIn_ = true;
    const double sentAt = now();
    if (account_) {
        requests_.Send("GET", "/v1/me", nullptr, [this, sentAt](const OnlineAnswer& answer) {
            signedIn(answer, sentAt, false);
        });
        return;
    }
    const platform::Json body = platform::Json::object();
    requests_.Send("POST", "/v1/accounts", &body,
                   [this, sentAt](const OnlineAnswer& answer) { signedIn(answer, sentAt, true); });
}

void OnlineGamesService::signedIn(const OnlineAnswer& answer, double sentAt, bool created) {
    signingIn_ = false;
    const std::optional<OnlineAccountAnswer> read =
        answer.Ok() ? ReadAccountAnswer(*answer.json) : std::nullopt;
    if (read && (!created || !read->token.empty())) {
        backoff_.Succeeded();
        keepAccount(*read);
        signedIn_ = true;
        // A device that has not played yet takes what its account has already.
        if (IsUnplayed(DeviceCloudRecords())) {
            downloadSave({});
        }
        return;
    }
    if (answer.status == 401 && !created) {
        // The server no longer knows the token (a new database): the device signs up anew.
        platform::Log("OnlineGames: the server does not know this device's account; it signs "
                      "up anew");
        account_.reset();
        requests_.SetToken({});
        return;
    }
    failed(answer, sentAt);
}

void OnlineGamesService::failed(const OnlineAnswer& answer, double sentAt) {
    if (answer.Transient()) {
        backoff_.Failed(sentAt, now());
        return;
    }
    backoff_.Succeeded();
    platform::Log("OnlineGames: the server answered " + std::to_string(answer.status));
    // An answer the game cannot use is not worth asking for again before the next start.
    signInWanted_ = false;
}

void OnlineGamesService::keepAccount(const OnlineAccountAnswer& answer) {
    OnlineAccount account = account_.value_or(OnlineAccount{});
    if (!answer.token.empty()) {
        account.token = answer.token;
    }
    account.id = answer.id;
    account.name = answer.name;
    account_ = account;
    requests_.SetToken(account.token);
    if (!SaveOnlineAccount(account, setup_.folder, setup_.key)) {
        platform::Log("OnlineGames: the account record could not be written");
    }
}

void OnlineGamesService::downloadSave(std::function<void(bool merged)> done) {
    requests_.Send("GET", "/v1/save", nullptr, [done = std::move(done)](const OnlineAnswer& a) {
        bool merged = false;
        if (a.Ok()) {
            auto read = ReadSaveAnswer(*a.json);
            if (const std::string* why = std::get_if<std::string>(&read)) {
                platform::Log("OnlineGames: the cloud save is refused: " + *why);
            } else if (const auto& cloud = std::get<std::optional<CloudRecords>>(read)) {
                merged = StoreDeviceCloudRecords(MergeCloudRecords(DeviceCloudRecords(), *cloud));
            }
        }
        if (done) {
            done(merged);
        }
    });
}

bool OnlineGamesService::IsOnline() const {
    return requests_.LastReached();
}

void OnlineGamesService::FetchBoard(std::int32_t playTypeMode, bool levelBoard,
                                    OnlineBoardPeriod period,
                                    std::function<void(std::optional<OnlineBoardPage>)> done) {
    requests_.Send("GET", BoardPath(playTypeMode, levelBoard, period), nullptr,
                   [done = std::move(done)](const OnlineAnswer& answer) {
                       if (done) {
                           done(answer.Ok() ? ReadBoardAnswer(*answer.json) : std::nullopt);
                       }
                   });
}

std::string OnlineGamesService::AccountName() const {
    return account_ ? account_->name : std::string();
}

void OnlineGamesService::SetAccountName(const std::string& name,
                                        std::function<void(OnlineOutcome)> done) {
    if (!account_) {
        done(refusedBecause("Online_NoAccount"));
        return;
    }
    platform::Json body = platform::Json::object();
    body["name"] = name;
    requests_.Send("PUT", "/v1/me/name", &body, [this, done](const OnlineAnswer& answer) {
        const std::optional<OnlineAccountAnswer> read =
            answer.Ok() ? ReadAccountAnswer(*answer.json) : std::nullopt;
        if (!read) {
            done(refusal(answer, "Online_BadName"));
            return;
        }
        keepAccount(*read);
        done({true, read->name});
    });
}

void OnlineGamesService::MakeTransferCode(std::function<void(OnlineOutcome)> done) {
    if (!account_) {
        done(refusedBecause("Online_NoAccount"));
        return;
    }
    const platform::Json body = platform::Json::object();
    requests_.Send("POST", "/v1/me/transfer-code", &body, [done](const OnlineAnswer& answer) {
        if (answer.Ok() && answer.json->contains("code") && (*answer.json)["code"].is_string()) {
            done({true, (*answer.json)["code"].get<std::string>()});
            return;
        }
        done(refusal(answer, "Online_NoCode"));
    });
}

void OnlineGamesService::EnterTransferCode(const std::string& code,
                                           std::function<void(OnlineOutcome)> done) {
    platform::Json body = platform::Json::object();
    body["code"] = code;
    requests_.Send("POST", "/v1/transfer", &body, [this, done](const OnlineAnswer& answer) {
        const std::optional<OnlineAccountAnswer> read =
            answer.Ok() ? ReadAccountAnswer(*answer.json) : std::nullopt;
        if (!read || read->token.empty()) {
            done(
                refusal(answer, answer.status == 404 ? "Online_UnknownCode" : "Online_CodeFailed"));
            return;
        }
        keepAccount(*read);
        signedIn_ = true;
        // Both devices' best scores and achievements are kept; the merged save goes up next.
        downloadSave([done, name = read->name](bool) { done({true, name}); });
    });
}

} // namespace zt
