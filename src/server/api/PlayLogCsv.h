#pragma once

// One table of the play log as a CSV file for the designers' spreadsheets: a header row of
// received_at_utc and the record's field names, then a row per record received in the range,
// oldest first. At most maxRows rows: past them a last row says the file was cut, so a
// spreadsheet never silently holds part of a range.

#include "server/api/DayRange.h"
#include "server/api/PlayLogRecords.h"
#include "server/store/Store.h"

#include <cstddef>
#include <string>

namespace zt::server {

inline constexpr std::size_t kCsvMaxRows = 100000;

StoreResult<std::string> PlayLogCsv(Store& store, const PlayLogRecord& record,
                                    const DayRange& range, std::size_t maxRows = kCsvMaxRows);

} // namespace zt::server
