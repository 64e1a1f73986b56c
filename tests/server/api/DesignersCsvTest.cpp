// The play log as CSV for spreadsheets: quoting as RFC 4180 has it, no field a spreadsheet
// would run as a formula, and a note row where the file was cut.

#include "PlayLogTestContext.h"
#include "server/api/CsvText.h"
#include "server/api/PlayLogCsv.h"

#include <gtest/gtest.h>

namespace zt::server {
namespace {

using test::PlayLogTestContext;

struct CsvCase {
    std::string text;
    std::string field;
};

TEST(CsvField, QuotesAndDefusesFormulas) {
    const CsvCase cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"12", "12"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"=1+2", "'=1+2"},
        {"+1+cmd", "'+1+cmd"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTAB", "'\tTAB"},
        {"\r=1", "\"'\r=1\""},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"-Infinity", "'-Infinity"},
        // A figure stays a figure.
        {"-12", "-12"},
        {"+7", "+7"},
        {"-33.33334", "-33.33334"},
        {"-1.5e+10", "-1.5e+10"},
        {"-", "'-"},
        {"-1.", "'-1."},
        {"a=1", "a=1"},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CsvField(c.text), c.field);
    }
    EXPECT_EQ(CsvRow({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

TEST(PlayLogCsv, WritesAHeaderARowPerRecordAndANoteWhenCut) {
    PlayLogTestContext test;
    const PlayLogRecord& record = PlayLogRecordOf(PlayLogTable::PlayLevel);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const PlayLogField& field : record.fields) {
        fields.emplace_back(field.name, "1");
    }
    fields[2].second = "=cmd";
    test.AddRow(PlayLogTable::PlayLevel, fields, 1767225600 + 61);
    test.AddRow(PlayLogTable::PlayLevel, fields, 1767225600 + 62);
    test.AddRow(PlayLogTable::PlayDetail, fields, 1767225600 + 63);

    const DayRange day{20454, 20454};
    auto csv = PlayLogCsv(*test.Db(), record, day);
    ASSERT_TRUE(std::holds_alternative<std::string>(csv));
    const std::string header = "received_at_utc,device_id,start_time,level,score,rest_of_moves,"
                               "level_moves,play_time\r\n";
    const std::string row = ",1,1,'=cmd,1,1,1,1\r\n";
    EXPECT_EQ(std::get<std::string>(csv),
              header + "2026-01-01 00:01:01" + row + "2026-01-01 00:01:02" + row);

    csv = PlayLogCsv(*test.Db(), record, day, 1);
    ASSERT_TRUE(std::holds_alternative<std::string>(csv));
    EXPECT_EQ(std::get<std::string>(csv),
              header + "2026-01-01 00:01:01" + row +
                  "# cut after 1 rows: choose fewer days for the rest\r\n");
}

} // namespace
} // namespace zt::server
