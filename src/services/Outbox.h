#pragma once

// What the game owes the games server, kept on disk until the server has it: every score
// report, finished game with its replay, achievement unlock and analytics event, and the latest
// cloud save. An entry is
// written to the outbox record ("outbox.dat" in the data folder, encrypted like the other
// records and replaced whole, never half-written) before anything sends it, and leaves only
// when the server acknowledged it, so a game killed or played offline loses nothing.
//
// The record is bounded: at most kMaxEntries entries and kMaxBytes of their JSON. Past either,
// the oldest analytics events go first, then the lowest score reports and games; achievements
// and the save are never dropped. One log line says what was dropped.

#include "platform/Json.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zt {

enum class OutboxKind : std::int32_t {
    Score = 0,
    Achievement = 1,
    Analytics = 2,
    Save = 3,
    Game = 4,
};
inline constexpr std::size_t kOutboxKinds = 5;

struct OutboxEntry {
    OutboxKind kind = OutboxKind::Analytics;
    std::string id;      // a GUID: the server counts an entry sent twice once
    platform::Json body; // what the request carries for it

    bool operator==(const OutboxEntry&) const = default;
};

class Outbox {
public:
    static constexpr std::size_t kMaxEntries = 500;
    // Room for a score of games with their replays (a few kilobytes each, compressed) within
    // the record's own bound of a megabyte once encrypted.
    static constexpr std::size_t kMaxBytes = 640 * 1024;

    // The record in the folder; nothing is read until Load.
    Outbox(const std::string& folder, std::string key);

    // Reads the record. A missing one is an empty outbox; a damaged one too, with a log line,
    // and it is written over at the next change.
    void Load();

    // Adds the entry (a save replaces the one before), trims to the bounds and writes the
    // record. False, logged, when it could not be written: the entry is kept in memory anyway.
    bool Add(OutboxEntry entry);
    // Changes the body of the entry with that id, if it is still there, and writes the record.
    bool Update(const std::string& id, platform::Json body);
    // Removes the entries with those ids and writes the record.
    bool Remove(const std::vector<std::string>& ids);

    // The oldest entries of a kind, at most count.
    std::vector<OutboxEntry> Oldest(OutboxKind kind, std::size_t count) const;
    // The newest entry of a kind that passes the test, or nullptr.
    const OutboxEntry* Newest(OutboxKind kind,
                              const std::function<bool(const OutboxEntry&)>& test) const;
    const std::vector<OutboxEntry>& Entries() const { return entries_; }
    const std::string& FilePath() const { return path_; }

private:
    void trim();
    bool write() const;

    std::string path_;
    std::string key_;
    std::vector<OutboxEntry> entries_;
};

} // namespace zt
