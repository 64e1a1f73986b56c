#include "server/api/PlayLogPages.h"

#include <algorithm>
#include <limits>

namespace zt::server {
namespace {

std::int32_t boundedLimit(std::size_t rows) {
    return static_cast<std::int32_t>(
        std::min<std::size_t>(rows, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

StoreResult<bool> VisitPlayLogRows(Store& store, PlayLogTable table, std::int64_t fromAt,
                                   std::int64_t toAt, std::size_t maxRows,
                                   const std::function<void(const PlayLogRow&)>& visit,
                                   std::int32_t pageRows) {
    std::size_t left = maxRows;
    std::int64_t from = fromAt;
    while (from < toAt) {
        StoreResult<std::vector<PlayLogRow>> read = store.PlayLogRows(table, from, toAt, pageRows);
        if (auto* error = std::get_if<StoreError>(&read)) {
            return *error;
        }
        std::vector<PlayLogRow> page = std::move(std::get<std::vector<PlayLogRow>>(read));
        std::int64_t next = toAt;
        if (page.size() >= static_cast<std::size_t>(pageRows)) {
            const std::int64_t last = page.back().receivedAt;
            if (page.front().receivedAt == last) {
                // One second filled the page: take that whole second, one more row than can be
                // shown so a cut is seen.
                read = store.PlayLogRows(table, last, last + 1, boundedLimit(left + 1));
                if (auto* error = std::get_if<StoreError>(&read)) {
                    return *error;
                }
                page = std::move(std::get<std::vector<PlayLogRow>>(read));
                next = last + 1;
            } else {
                std::erase_if(page, [&](const PlayLogRow& row) { return row.receivedAt == last; });
                next = last;
            }
        }
        for (const PlayLogRow& row : page) {
            if (left == 0) {
                return true;
            }
            visit(row);
            --left;
        }
        from = next;
    }
    return false;
}

} // namespace zt::server
