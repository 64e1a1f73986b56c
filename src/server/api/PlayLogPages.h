#pragma once

// Reads the play-log rows of a time range page by page, so neither the database nor the
// server holds more than a page at once, and stops after maxRows. The store pages by time
// alone, so a page never ends inside a second: the rows of the second a full page ends in are
// read again with the next page (or, when one second fills a whole page, read in one go).

#include "server/store/Store.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zt::server {

inline constexpr std::int32_t kPlayLogPageRows = 1000;

// Calls visit for each row of table received in [fromAt, toAt), oldest first, at most maxRows
// of them; answers true when there were more.
StoreResult<bool> VisitPlayLogRows(Store& store, PlayLogTable table, std::int64_t fromAt,
                                   std::int64_t toAt, std::size_t maxRows,
                                   const std::function<void(const PlayLogRow&)>& visit,
                                   std::int32_t pageRows = kPlayLogPageRows);

} // namespace zt::server
