#include "services/Outbox.h"

#include "persistence/FileAESCrypter.h"
#include "platform/Log.h"

#include <algorithm>
#include <utility>

namespace zt {
namespace {

std::size_t bytesOf(const OutboxEntry& entry) {
    return entry.id.size() + platform::ToJsonText(entry.body).size();
}

platform::Json toJson(const std::vector<OutboxEntry>& entries) {
    platform::Json list = platform::Json::array();
    for (const OutboxEntry& entry : entries) {
        platform::Json item = platform::Json::object();
        item["kind"] = static_cast<std::int32_t>(entry.kind);
        item["id"] = entry.id;
        item["body"] = entry.body;
        list.push_back(std::move(item));
    }
    platform::Json record = platform::Json::object();
    record["entries"] = std::move(list);
    return record;
}

bool fromJson(const platform::Json& record, std::vector<OutboxEntry>& entries) {
    if (!record.is_object() || !record.contains("entries") || !record["entries"].is_array()) {
        return false;
    }
    std::vector<OutboxEntry> read;
    for (const platform::Json& item : record["entries"]) {
        std::int32_t kind = -1;
        if (!item.is_object() || !item.contains("kind") ||
            !platform::ReadValue(item["kind"], kind) || kind < 0 ||
            kind >= static_cast<std::int32_t>(kOutboxKinds) || !item.contains("id") ||
            !item["id"].is_string() || !item.contains("body") || !item["body"].is_object()) {
            return false;
        }
        read.push_back(
            {static_cast<OutboxKind>(kind), item["id"].get<std::string>(), item["body"]});
    }
    entries = std::move(read);
    return true;
}

std::int64_t scoreOf(const OutboxEntry& entry) {
    std::int64_t score = 0;
    if (entry.body.contains("score")) {
        (void)platform::ReadValue(entry.body["score"], score);
    }
    return score;
}

} // namespace

Outbox::Outbox(const std::string& folder, std::string key)
    : path_(folder + "/outbox.dat"), key_(std::move(key)) {}

void Outbox::Load() {
    entries_.clear();
    std::string text;
    switch (FileAESCrypter::DecryptFromFile(text, path_, key_)) {
    case FileAESCrypter::Status::Exist:
        break;
    case FileAESCrypter::Status::Crash:
        platform::Log("Outbox: " + path_ + " cannot be read; it starts over");
        return;
    default:
        return;
    }
    const std::optional<platform::Json> record = platform::ParseJsonText(text);
    if (!record || !fromJson(*record, entries_)) {
        entries_.clear();
        platform::Log("Outbox: " + path_ + " is not an outbox record; it starts over");
        return;
    }
    trim();
}

bool Outbox::Add(OutboxEntry entry) {
    if (entry.kind == OutboxKind::Save) {
        std::erase_if(entries_, [](const OutboxEntry& e) { return e.kind == OutboxKind::Save; });
    }
    entries_.push_back(std::move(entry));
    trim();
    return write();
}

bool Outbox::Update(const std::string& id, platform::Json body) {
    for (OutboxEntry& entry : entries_) {
        if (entry.id == id) {
            entry.body = std::move(body);
            trim();
            return write();
        }
    }
    return false;
}

bool Outbox::Remove(const std::vector<std::string>& ids) {
    const std::size_t removed = std::erase_if(entries_, [&](const OutboxEntry& entry) {
        return std::find(ids.begin(), ids.end(), entry.id) != ids.end();
    });
    return removed == 0 || write();
}

std::vector<OutboxEntry> Outbox::Oldest(OutboxKind kind, std::size_t count) const {
    std::vector<OutboxEntry> found;
    for (const OutboxEntry& entry : entries_) {
        if (found.size() == count) {
            break;
        }
        if (entry.kind == kind) {
            found.push_back(entry);
        }
    }
    return found;
}

const OutboxEntry* Outbox::Newest(OutboxKind kind,
                                  const std::function<bool(const OutboxEntry&)>& test) const {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->kind == kind && test(*entry)) {
            return &*entry;
        }
    }
    return nullptr;
}

void Outbox::trim() {
    std::size_t bytes = 0;
    for (const OutboxEntry& entry : entries_) {
        bytes += bytesOf(entry);
    }
    std::size_t droppedEvents = 0;
    std::size_t droppedScores = 0;
    while (entries_.size() > kMaxEntries || bytes > kMaxBytes) {
        auto victim = std::find_if(entries_.begin(), entries_.end(), [](const OutboxEntry& e) {
            return e.kind == OutboxKind::Analytics;
        });
        if (victim != entries_.end()) {
            ++droppedEvents;
        } else {
            // The lowest score is the one a board is least likely to show; the first of equal
            // ones goes.
            for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
                if ((entry->kind == OutboxKind::Score || entry->kind == OutboxKind::Game) &&
                    (victim == entries_.end() || scoreOf(*entry) < scoreOf(*victim))) {
                    victim = entry;
                }
            }
            if (victim == entries_.end()) {
                break; // only achievements and the save are left, and those stay
            }
            ++droppedScores;
        }
        bytes -= bytesOf(*victim);
        entries_.erase(victim);
    }
    if (droppedEvents + droppedScores > 0) {
        platform::Log("Outbox: over " + std::to_string(kMaxEntries) + " entries or " +
                      std::to_string(kMaxBytes) + " bytes; dropped " +
                      std::to_string(droppedEvents) + " analytics events and " +
                      std::to_string(droppedScores) + " score reports and games");
    }
}

bool Outbox::write() const {
    return FileAESCrypter::EncryptToFile(platform::ToJsonText(toJson(entries_)), path_, key_);
}

} // namespace zt
