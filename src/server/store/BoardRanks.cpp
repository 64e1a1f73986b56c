#include "server/store/BoardRanks.h"

namespace zt::server {

void RankInOrder(std::vector<BoardRow>& rows, std::int64_t firstRank, std::int64_t firstPlace) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 0) {
            rows[i].rank = firstRank;
        } else if (rows[i].value == rows[i - 1].value) {
            rows[i].rank = rows[i - 1].rank;
        } else {
            rows[i].rank = firstPlace + static_cast<std::int64_t>(i);
        }
    }
}

} // namespace zt::server
