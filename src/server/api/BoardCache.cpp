#include "server/api/BoardCache.h"

namespace zt::server {

BoardCache::Key BoardCache::keyOf(const BoardKey& board, std::int32_t count) {
    return {board.playTypeMode, static_cast<std::int32_t>(board.value),
            static_cast<std::int32_t>(board.period), board.periodStartDay, count};
}

std::optional<std::vector<BoardRow>> BoardCache::Find(const BoardKey& board, std::int32_t count,
                                                      std::int64_t now) {
    if (seconds_ <= 0) {
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(keyOf(board, count));
    if (found == entries_.end() || now - found->second.readAt >= seconds_ ||
        now < found->second.readAt) {
        return std::nullopt;
    }
    return found->second.rows;
}

void BoardCache::Keep(const BoardKey& board, std::int32_t count, std::int64_t now,
                      std::vector<BoardRow> rows) {
    if (seconds_ <= 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    // The keys are few (boards × periods × counts asked for), but a day's and a week's boards
    // change with the date: entries past their time go, so the map stays small.
    std::erase_if(entries_,
                  [&](const auto& entry) { return now - entry.second.readAt >= seconds_; });
    entries_[keyOf(board, count)] = Entry{now, std::move(rows)};
}

} // namespace zt::server
