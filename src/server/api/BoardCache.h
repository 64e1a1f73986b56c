#pragma once

// The top rows of each board, kept for a moment: every player who opens the ranking screen asks
// for the same top ten, so thousands of reads a second would otherwise run the same query
// thousands of times. A board may be that many seconds old; the player's own row and the rows
// around it are always read fresh, so a player sees their new score at once.

#include "server/store/Store.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <vector>

namespace zt::server {

class BoardCache {
public:
    // 0 keeps nothing (every read goes to the store).
    explicit BoardCache(std::int64_t seconds = 0) : seconds_(seconds) {}

    // The rows kept for the board and count, if they were read less than the time ago.
    std::optional<std::vector<BoardRow>> Find(const BoardKey& board, std::int32_t count,
                                              std::int64_t now);
    void Keep(const BoardKey& board, std::int32_t count, std::int64_t now,
              std::vector<BoardRow> rows);

private:
    using Key = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int64_t, std::int32_t>;
    struct Entry {
        std::int64_t readAt = 0;
        std::vector<BoardRow> rows;
    };
    static Key keyOf(const BoardKey& board, std::int32_t count);

    std::int64_t seconds_;
    std::mutex mutex_;
    std::map<Key, Entry> entries_;
};

} // namespace zt::server
