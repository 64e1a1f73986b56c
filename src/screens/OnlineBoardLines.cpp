#include "screens/OnlineBoardLines.h"

#include <algorithm>

namespace zt {
namespace {

// The player's row and up to OnlineAroundEachSide rows on either side of it.
std::vector<OnlineBoardRow> playerWindow(const OnlineBoardPage& page) {
    std::vector<OnlineBoardRow> around = page.around;
    std::sort(around.begin(), around.end(),
              [](const OnlineBoardRow& a, const OnlineBoardRow& b) { return a.rank < b.rank; });
    const auto me = std::find_if(around.begin(), around.end(),
                                 [](const OnlineBoardRow& row) { return row.isMe; });
    if (me == around.end()) {
        return page.me ? std::vector<OnlineBoardRow>{*page.me} : std::vector<OnlineBoardRow>{};
    }
    const auto at = static_cast<std::size_t>(me - around.begin());
    const std::size_t first = at > OnlineAroundEachSide ? at - OnlineAroundEachSide : 0;
    const std::size_t last = std::min(around.size(), at + OnlineAroundEachSide + 1);
    return {around.begin() + static_cast<std::ptrdiff_t>(first),
            around.begin() + static_cast<std::ptrdiff_t>(last)};
}

bool playerInTop(const OnlineBoardPage& page) {
    return std::any_of(page.top.begin(), page.top.end(), [&](const OnlineBoardRow& row) {
        return row.isMe || (page.me && row.rank == page.me->rank);
    });
}

} // namespace

std::vector<OnlineBoardLine> OnlineBoardLines(const OnlineBoardPage& page, std::size_t maxLines) {
    std::vector<OnlineBoardLine> lines;
    const std::vector<OnlineBoardRow> window =
        playerInTop(page) ? std::vector<OnlineBoardRow>{} : playerWindow(page);
    const std::size_t windowLines = window.empty() ? 0 : std::min(maxLines, window.size() + 1);
    const std::size_t topLines = std::min(page.top.size(), maxLines - windowLines);
    for (std::size_t i = 0; i < topLines; ++i) {
        lines.push_back({false, page.top[i]});
    }
    std::int64_t lastRank = lines.empty() ? 0 : lines.back().row.rank;
    for (const OnlineBoardRow& row : window) {
        if (row.rank <= lastRank || lines.size() >= maxLines) {
            continue;
        }
        if (row.rank > lastRank + 1 && lines.size() + 1 < maxLines) {
            lines.push_back({true, {}});
        }
        lines.push_back({false, row});
        lastRank = row.rank;
    }
    return lines;
}

} // namespace zt
