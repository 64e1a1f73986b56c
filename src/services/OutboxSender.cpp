#include "services/OutboxSender.h"

#include "platform/Log.h"

#include <algorithm>
#include <utility>

namespace zt {
namespace {

constexpr OutboxKind kKinds[] = {OutboxKind::Game, OutboxKind::Score, OutboxKind::Achievement,
                                 OutboxKind::Analytics, OutboxKind::Save};

const char* kindName(OutboxKind kind) {
    switch (kind) {
    case OutboxKind::Score:
        return "score reports";
    case OutboxKind::Achievement:
        return "achievement unlocks";
    case OutboxKind::Analytics:
        return "analytics events";
    case OutboxKind::Game:
        return "games";
    default:
        return "cloud save";
    }
}

// A score report keeps only the value it was given until the level of the same game over
// joins it; the server takes the larger of each, so a missing one counts as 0.
platform::Json scoreReport(const OutboxEntry& entry) {
    platform::Json report = entry.body;
    report["id"] = entry.id;
    for (const char* key : {"score", "level"}) {
        if (!report.contains(key)) {
            report[key] = 0;
        }
    }
    return report;
}

platform::Json withId(const OutboxEntry& entry) {
    platform::Json item = entry.body;
    item["id"] = entry.id;
    return item;
}

} // namespace

OutboxSender::OutboxSender(Outbox& outbox, OnlineRequests& requests, Backoff& backoff,
                           std::function<double()> clock)
    : outbox_(outbox), requests_(requests), backoff_(backoff), clock_(std::move(clock)) {}

const char* OutboxSender::Method(OutboxKind kind) {
    return kind == OutboxKind::Save ? "PUT" : "POST";
}

const char* OutboxSender::Path(OutboxKind kind) {
    switch (kind) {
    case OutboxKind::Score:
        return "/v1/scores";
    case OutboxKind::Achievement:
        return "/v1/achievements";
    case OutboxKind::Analytics:
        return "/v1/analytics";
    case OutboxKind::Game:
        return "/v1/games";
    default:
        return "/v1/save";
    }
}

std::size_t OutboxSender::BatchSize(OutboxKind kind) {
    switch (kind) {
    case OutboxKind::Score:
        return 50;
    case OutboxKind::Achievement:
        return 30;
    case OutboxKind::Analytics:
        return 100;
    default:
        return 1;
    }
}

platform::Json OutboxSender::Body(OutboxKind kind, const std::vector<OutboxEntry>& entries) {
    if (kind == OutboxKind::Save) {
        return entries.empty() ? platform::Json::object() : entries.front().body;
    }
    if (kind == OutboxKind::Game) { // one game a request, as its replay is most of it
        return entries.empty() ? platform::Json::object() : withId(entries.front());
    }
    platform::Json list = platform::Json::array();
    for (const OutboxEntry& entry : entries) {
        // Unlocks carry no id: the server keeps their union, so a resend changes nothing.
        list.push_back(kind == OutboxKind::Score         ? scoreReport(entry)
                       : kind == OutboxKind::Achievement ? entry.body
                                                         : withId(entry));
    }
    platform::Json body = platform::Json::object();
    const char* key = kind == OutboxKind::Score         ? "reports"
                      : kind == OutboxKind::Achievement ? "unlocks"
                                                        : "events";
    body[key] = std::move(list);
    return body;
}

void OutboxSender::Pump() {
    const double now = clock_();
    for (const OutboxKind kind : kKinds) {
        if (!backoff_.Ready(now)) {
            return;
        }
        if (Busy(kind)) {
            continue;
        }
        const std::vector<OutboxEntry> entries = outbox_.Oldest(kind, BatchSize(kind));
        if (entries.empty()) {
            continue;
        }
        std::vector<std::string>& ids = inFlight_[static_cast<std::size_t>(kind)];
        for (const OutboxEntry& entry : entries) {
            ids.push_back(entry.id);
        }
        const platform::Json body = Body(kind, entries);
        requests_.Send(
            Method(kind), Path(kind), &body,
            [this, kind, now](const OnlineAnswer& answer) { answered(kind, answer, now); });
    }
}

bool OutboxSender::InFlight(const std::string& id) const {
    return std::any_of(inFlight_.begin(), inFlight_.end(), [&](const auto& ids) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    });
}

void OutboxSender::answered(OutboxKind kind, const OnlineAnswer& answer, double sentAt) {
    std::vector<std::string> ids;
    ids.swap(inFlight_[static_cast<std::size_t>(kind)]);
    if (answer.Ok()) {
        backoff_.Succeeded();
        outbox_.Remove(ids);
        return;
    }
    if (answer.Transient() || answer.status == 401 || answer.status == 403 || answer.status < 400) {
        backoff_.Failed(sentAt, clock_());
        if (answer.status == 401 && unauthorized_) {
            unauthorized_();
        }
        return;
    }
    backoff_.Succeeded();
    platform::Log("OnlineGames: the server refused " + std::to_string(ids.size()) + " " +
                  kindName(kind) + " (" + std::to_string(answer.status) + "); they are dropped");
    outbox_.Remove(ids);
}

} // namespace zt
