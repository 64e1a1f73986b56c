#include "server/api/PlayLogCsv.h"

#include "server/api/CsvText.h"
#include "server/api/PlayLogPages.h"

#include <string_view>
#include <vector>

namespace zt::server {

StoreResult<std::string> PlayLogCsv(Store& store, const PlayLogRecord& record,
                                    const DayRange& range, std::size_t maxRows) {
    std::vector<std::string_view> fields = {"received_at_utc"};
    for (const PlayLogField& field : record.fields) {
        fields.emplace_back(field.name);
    }
    std::string csv = CsvRow(fields);
    StoreResult<bool> read = VisitPlayLogRows(
        store, record.table, range.FromAt(), range.ToAt(), maxRows, [&](const PlayLogRow& row) {
            const std::string received = IsoTime(row.receivedAt);
            fields.assign({received});
            // By name, so a row stored before a field was added still lines up.
            for (const PlayLogField& field : record.fields) {
                fields.push_back(FieldOf(row, field.name).value_or(std::string_view()));
            }
            csv += CsvRow(fields);
        });
    if (auto* error = std::get_if<StoreError>(&read)) {
        return *error;
    }
    if (std::get<bool>(read)) {
        csv += CsvRow(
            {"# cut after " + std::to_string(maxRows) + " rows: choose fewer days for the rest"});
    }
    return csv;
}

} // namespace zt::server
