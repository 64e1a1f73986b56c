// The play log's four form posts, built as the game's uploader (services/HttpRequestManager)
// builds them and encoded by the game's own encoder, are stored as sent; a form that differs
// from its record in any field is refused and leaves nothing behind.

#include "PlayLogTestContext.h"
#include "platform/FormEncoding.h"
#include "server/api/PlayLogRecords.h"
#include "server/api/PlayLogRoutes.h"

#include <gtest/gtest.h>

namespace zt::server {
namespace {

using test::MakeRequest;
using test::PlayLogTestContext;

const std::string kDevice = "9e107d9d372bb6826bd81d3542a419d6";

// The uploader's goal sliders: progress and target of red, blue, green and yellow; the per-move
// record writes the progress as a percentage.
void appendSliders(platform::FormFields& fields, const std::vector<std::string>& progress) {
    const char* colours[] = {"red", "blue", "green", "yellow"};
    const char* goals[] = {"4", "3", "0", "10"};
    for (int i = 0; i < 4; ++i) {
        fields.emplace_back(colours[i], progress[static_cast<std::size_t>(i)]);
        fields.emplace_back(std::string(colours[i]) + "_goal", goals[i]);
    }
}

platform::FormFields levelFields() {
    return {{"device_id", kDevice}, {"start_time", "1767225000"}, {"level", "7"},
            {"score", "1234"},      {"rest_of_moves", "3"},       {"level_moves", "17"},
            {"play_time", "600"}};
}

platform::FormFields playRecord() {
    platform::FormFields fields = {{"play_type", "1"},     {"play_mode", "0"},
                                   {"level", "7"},         {"score", "1234"},
                                   {"reason", "2"},        {"version_level_data", "3"},
                                   {"version_ai", "5"},    {"play_time", "600"},
                                   {"device_id", kDevice}, {"start_time", "1767225000"}};
    appendSliders(fields, {"3", "1", "0", "-2"});
    return fields;
}

platform::FormFields detailRecord() {
    platform::FormFields fields = levelFields();
    appendSliders(fields, {"3", "1", "0", "10"});
    return fields;
}

platform::FormFields movesRecord() {
    platform::FormFields fields = levelFields();
    fields.insert(fields.end(), {{"combo_count", "2"},
                                 {"path_points", "45"},
                                 {"version_level_data", "3"},
                                 {"play_type", "0"},
                                 {"play_mode", "1"}});
    // 3 of 4, 1 of 3, 0 of 0 and 12 of 10, as the uploader's PercentText writes them.
    appendSliders(fields, {"75", "33.33334", "NaN", "120"});
    return fields;
}

HttpRequest formPost(const PlayLogRecord& record, const platform::FormFields& fields,
                     std::string contentType = "application/x-www-form-urlencoded") {
    return MakeRequest("POST", std::string(kPlayLogFolder) + record.script,
                       platform::EncodeForm(fields), {{"content-type", contentType}});
}

struct RecordCase {
    PlayLogTable table;
    const char* script;
    platform::FormFields fields;
};

TEST(PlayLogForms, StoresEachRecordAsTheUploaderSendsIt) {
    const RecordCase cases[] = {
        {PlayLogTable::Play, "qarth_playtbl.php", playRecord()},
        {PlayLogTable::PlayDetail, "qarth_playdetailtbl.php", detailRecord()},
        {PlayLogTable::PlayLevel, "qarth_playleveltbl.php", levelFields()},
        {PlayLogTable::PlayMoves, "qarth_playmovestbl.php", movesRecord()},
    };
    PlayLogTestContext test;
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.script);
        const PlayLogRecord& record = PlayLogRecordOf(c.table);
        EXPECT_STREQ(record.script, c.script);
        const HttpResponse answer = test.Send(formPost(record, c.fields));
        EXPECT_EQ(answer.status, 200) << answer.body;
        EXPECT_EQ(answer.body, "OK");
        EXPECT_EQ(answer.contentType.rfind("text/plain", 0), 0u);
        const std::vector<PlayLogRow> rows = test.Rows(c.table);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].fields, c.fields);
        EXPECT_EQ(rows[0].receivedAt, test.now);
    }
    EXPECT_EQ(PlayLogRecordOf(PlayLogTable::Play).fields.size(), 18u);
    EXPECT_EQ(PlayLogRecordOf(PlayLogTable::PlayLevel).fields.size(), 7u);
}

TEST(PlayLogForms, AnswersOnlyAtTheFourScripts) {
    PlayLogTestContext test;
    const PlayLogRecord& record = PlayLogRecordOf(PlayLogTable::PlayLevel);
    HttpRequest request = formPost(record, levelFields());
    request.path = std::string(kPlayLogFolder) + "qarth_other.php";
    EXPECT_EQ(test.Send(request).status, 404);
    request.path = std::string(kPlayLogFolder) + record.script;
    request.method = "GET";
    EXPECT_EQ(test.Send(request).status, 405);
    EXPECT_EQ(test.AllRows(), 0u);
}

TEST(PlayLogForms, TakesTheMediaTypeInAnyCaseWithParameters) {
    PlayLogTestContext test;
    const PlayLogRecord& record = PlayLogRecordOf(PlayLogTable::PlayLevel);
    const HttpResponse answer = PostPlayLogForm(
        test.Context(), record,
        formPost(record, levelFields(), "Application/X-WWW-Form-Urlencoded; charset=UTF-8"));
    EXPECT_EQ(answer.status, 200) << answer.body;
}

platform::FormFields with(platform::FormFields fields, const std::string& name,
                          const std::string& value) {
    for (auto& field : fields) {
        if (field.first == name) {
            field.second = value;
        }
    }
    return fields;
}

platform::FormFields without(platform::FormFields fields, const std::string& name) {
    std::erase_if(fields, [&](const auto& field) { return field.first == name; });
    return fields;
}

platform::FormFields plus(platform::FormFields fields, const std::string& name) {
    fields.emplace_back(name, "1");
    return fields;
}

struct RefusedCase {
    const char* name;
    PlayLogTable table;
    platform::FormFields fields;
    std::string contentType = "application/x-www-form-urlencoded";
};

TEST(PlayLogForms, RefusesAFormThatIsNotItsRecordAndStoresNothing) {
    using T = PlayLogTable;
    const RefusedCase cases[] = {
        {"a field missing", T::PlayLevel, without(levelFields(), "play_time")},
        {"a field of another record", T::PlayLevel, plus(levelFields(), "combo_count")},
        {"an unknown field", T::Play, plus(playRecord(), "cheat")},
        {"the per-level fields at the per-game script", T::Play, levelFields()},
        {"no fields at all", T::PlayMoves, {}},
        {"a fraction for an integer", T::Play, with(playRecord(), "score", "12.5")},
        {"an integer past 32 bits", T::Play, with(playRecord(), "level", "2147483648")},
        {"a leading plus", T::Play, with(playRecord(), "level", "+7")},
        {"an empty integer", T::PlayDetail, with(detailRecord(), "red", "")},
        {"spaces around an integer", T::PlayLevel, with(levelFields(), "score", " 12")},
        {"a non-finite count", T::Play, with(playRecord(), "red", "NaN")},
        {"a start time that is no number", T::PlayLevel,
         with(levelFields(), "start_time", "yesterday")},
        {"a device id in capitals", T::PlayLevel,
         with(levelFields(), "device_id", "9E107D9D372BB6826BD81D3542A419D6")},
        {"a device id too short", T::PlayLevel, with(levelFields(), "device_id", "9e107d9d")},
        {"a device id not hex", T::PlayLevel,
         with(levelFields(), "device_id", "9e107d9d372bb6826bd81d3542a419dz")},
        {"a percentage in the library's own words", T::PlayMoves,
         with(movesRecord(), "red", "inf")},
        {"a percentage that is text", T::PlayMoves, with(movesRecord(), "red", "most")},
        {"a goal as a percentage", T::PlayMoves, with(movesRecord(), "red_goal", "33.3")},
        {"not a form", T::PlayLevel, levelFields(), "application/json"},
        {"no media type", T::PlayLevel, levelFields(), ""},
    };
    PlayLogTestContext test;
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayLogRecord& record = PlayLogRecordOf(c.table);
        const HttpResponse answer = test.Send(formPost(record, c.fields, c.contentType));
        EXPECT_EQ(answer.status, 400) << answer.body;
    }
    EXPECT_EQ(test.AllRows(), 0u);
}

TEST(PlayLogForms, RefusesABrokenBodyAndOneOverItsBound) {
    PlayLogTestContext test;
    const PlayLogRecord& record = PlayLogRecordOf(PlayLogTable::PlayLevel);
    HttpRequest request = formPost(record, levelFields());
    request.body += "&score=1"; // a name given twice
    EXPECT_EQ(test.Send(request).status, 400);
    request.body = platform::EncodeForm(levelFields()) + "&pad=" + std::string(9000, 'x');
    EXPECT_EQ(test.Send(request).status, 413);
    EXPECT_EQ(test.AllRows(), 0u);
}

} // namespace
} // namespace zt::server
