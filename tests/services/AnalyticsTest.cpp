#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "services/AnalyticsLog.h"
#include "services/AnalyticsManager.h"
#include "support/AnalyticsEvents.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt {
namespace {

using test::AnalyticsEventsIn;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetDataFolder(data.Path()); }

    // Each line of the log comes back as the event's name, a space and its parameters as JSON, for
    // example First {"a":1}. When nothing was sent, the list is empty.
    std::vector<std::string> Events() const {
        return AnalyticsEventsIn(data.File("analytics.jsonl"));
    }

    test::TemporaryDataFolder data;
};

// The call is kept as a function so that it runs inside the loop, after the old log is gone, and
// not while the table is being built. The expected part is a list because one call may write two
// events, or none for an unknown identifier.
struct EventCase {
    const char* what;
    std::function<void()> send;
    std::vector<std::string> expected;
};

TEST_F(AnalyticsTest, EveryEventIsReadBackFromTheLogWithItsParametersInOrder) {
    using A = AnalyticsManager;
    // Status and level texts are padded to three digits, and a play type other than 0 and 1 goes
    // under an Error name. The value called Days is a number of whole hours: 86400 seconds give
    // 24, and 7199 seconds give 1 because the remainder is dropped. Theme, item and language
    // numbers outside their tables write no event at all.
    const std::vector<EventCase> cases = {
        {"tutorial, easy",
         [] { A::TutorialStatus(0, 5); },
         {R"(Tutorial_MoveEasy {"status":"005"})"}},
        {"tutorial, hard",
         [] { A::TutorialStatus(1, 123); },
         {R"(Tutorial_MoveHard {"status":"123"})"}},
        {"tutorial, time mode",
         [] { A::TutorialStatus(2, 3); },
         {R"(Tutorial_Error {"status":"003"})"}},
        {"tutorial, negative status",
         [] { A::TutorialStatus(-1, -1); },
         {R"(Tutorial_Error {"status":"-001"})"}},
        {"game over, easy",
         [] {
             // The call takes coins before moves, 140 and then 4, while the event lists moves
             // before coins. The different values would show the two being swapped.
             A::GameOverStatus(0, 1200, 3, 140, 4, {1, 2, 3, 4});
         },
         {R"(GameOver_MoveEasy {"score":1200,"level":3,"moves":4,"coins":140,)"
          R"("Color0":1,"Color1":2,"Color2":3,"Color3":4})",
          R"(Level_MoveEasy {"Level":"003"})"}},
        {"game over, hard level 7",
         [] {
             // The level is a plain number in the game over event, 7, and a padded text in the
             // level event, "007".
             A::GameOverStatus(1, 9000, 7, 10, 0, {0, 0, 0, 0});
         },
         {R"(GameOver_MoveHard {"score":9000,"level":7,"moves":0,"coins":10,)"
          R"("Color0":0,"Color1":0,"Color2":0,"Color3":0})",
          R"(Level_MoveHard {"Level":"007"})"}},
        {"game over, time mode",
         [] {
             // Type 2 has no name of its own here, so both events use their Error names, which are
             // built differently: GameOver_Error and Level_MoveError. Level 1234 keeps its four
             // digits, as three is only the least width.
             A::GameOverStatus(2, 50, 1234, 0, 0, {9, 8, 7, 6});
         },
         {R"(GameOver_Error {"score":50,"level":1234,"moves":0,"coins":0,)"
          R"("Color0":9,"Color1":8,"Color2":7,"Color3":6})",
          R"(Level_MoveError {"Level":"1234"})"}},
        {"theme candy", [] { A::LoadTheme(0, 1); }, {R"(Theme {"Type":"White_1"})"}},
        {"theme space", [] { A::LoadTheme(1, 0); }, {R"(Theme {"Type":"Blue_0"})"}},
        {"theme black", [] { A::LoadTheme(2, 0); }, {R"(Theme {"Type":"Gray_0"})"}},
        {"unknown themes", [] { A::LoadTheme(3, 1), A::LoadTheme(-1, 0); }, {}},
        {"remove item", [] { A::UsedItem(0, 1); }, {R"(UsedItem_RemoveElement {"count":1})"}},
        {"add moves item", [] { A::UsedItem(1, 2); }, {R"(UsedItem_AddMoves {"count":2})"}},
        {"hint item", [] { A::UsedItem(2, 3); }, {R"(UsedItem_Hint {"count":3})"}},
        {"unknown items", [] { A::UsedItem(3, 1), A::UsedItem(-1, 1); }, {}},
        {"daily coins after a day",
         [] { A::GetNotificationCoins(86400); },
         {R"(NotificationGotCoins {"Days":"24"})"}},
        {"daily coins after two days",
         [] { A::GetNotificationCoins(172800); },
         {R"(NotificationGotCoins {"Days":"48"})"}},
        {"daily coins, hours dropped",
         [] { A::GetNotificationCoins(7199); },
         {R"(NotificationGotCoins {"Days":"1"})"}},
        {"language none", [] { A::UsedLanguage(-1); }, {R"(ChangedLanguage {"Language":"None"})"}},
        {"language english", [] { A::UsedLanguage(0); }, {R"(ChangedLanguage {"Language":"En"})"}},
        {"language traditional chinese",
         [] { A::UsedLanguage(3); },
         {R"(ChangedLanguage {"Language":"Zh_Tw"})"}},
        {"language arabic", [] { A::UsedLanguage(11); }, {R"(ChangedLanguage {"Language":"Ar"})"}},
        {"unknown languages", [] { A::UsedLanguage(12), A::UsedLanguage(-2); }, {}},
    };
    for (const EventCase& c : cases) {
        // Events are appended, so lines of the previous case would otherwise be read as part of
        // this one. Removing a file that does not exist yet is no error.
        std::filesystem::remove(data.File("analytics.jsonl"));
        c.send();
        EXPECT_EQ(Events(), c.expected) << c.what;
    }
}

TEST_F(AnalyticsTest, EventsAppendInTheOrderTheyHappenAndCarryTheirTime) {
    AnalyticsLog log(data.Path());
    // The time is handed in, so the line does not depend on the clock. The manager's event must
    // then follow in the same file, although it goes through the static interface and not through
    // this log object.
    ASSERT_TRUE(log.Append(1767225600, "First", {{"a", 1}}));
    AnalyticsManager::UsedItem(2, 1);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{R"(First {"a":1})", R"(UsedItem_Hint {"count":1})"}));
    // Compares the raw line, with the time that reading back leaves out. Parameters keep the order
    // they were given in, and numbers and texts keep their JSON types.
    EXPECT_EQ(AnalyticsLog::EventLine(1767225600, "First", {{"a", 1}, {"b", std::string("x")}}),
              R"({"time":1767225600,"name":"First","parameters":{"a":1,"b":"x"}})");
}

TEST_F(AnalyticsTest, ALogThatWouldPassOneMegabyteMovesToOneOlderFile) {
    AnalyticsLog log(data.Path());
    ASSERT_TRUE(platform::WriteFileAtomic(log.RotatedPath(), "the oldest events\n"));
    // One byte is added for the line break after each event in the file. Time and name must be
    // those of the Append below, since a longer number or name would change the size.
    const std::size_t fitsLine = AnalyticsLog::EventLine(2, "Fits", {}).size() + 1;
    // The filler is fitsLine + 1 bytes short of the limit and its own line break adds one, which
    // leaves room for exactly the Fits line. One byte more or less would miss the boundary this
    // test is about.
    ASSERT_TRUE(platform::WriteFileAtomic(
        log.FilePath(), std::string(AnalyticsLog::kRotateBytes - fitsLine - 1, 'x') + "\n"));

    // The event that brings the log exactly to the limit stays in it; the next one starts a
    // fresh file, and the full one replaces the older file.
    ASSERT_TRUE(log.Append(2, "Fits", {}));
    EXPECT_EQ(std::filesystem::file_size(log.FilePath()), AnalyticsLog::kRotateBytes);
    ASSERT_TRUE(log.Append(3, "Rotated", {}));

    // The older file has exactly the size of the full log, so its former content was replaced and
    // not added to. The new log holds the Rotated event alone.
    EXPECT_EQ(std::filesystem::file_size(log.RotatedPath()), AnalyticsLog::kRotateBytes);
    EXPECT_EQ(AnalyticsEventsIn(log.FilePath()), std::vector<std::string>{"Rotated {}"});
}

TEST_F(AnalyticsTest, AnEventThatCannotBeWrittenIsLostWithOneLogLineAndTheNextOneIsKept) {
    // A folder where the log should be: nothing can be appended to it.
    std::filesystem::create_directory(data.File("analytics.jsonl"));
    // Two events fail but only one line is expected, so the second failure in a row stays silent.
    test::LogCapture capture;
    AnalyticsManager::UsedItem(0, 1);
    AnalyticsManager::UsedItem(0, 2);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("analytics.jsonl"));

    // Removing the empty folder makes the path writable again. Only the third event is found
    // afterwards: the two that failed are not kept back and written later.
    std::filesystem::remove(data.File("analytics.jsonl"));
    AnalyticsManager::UsedItem(0, 3);
    EXPECT_EQ(Events(), std::vector<std::string>{R"(UsedItem_RemoveElement {"count":3})"});
}

TEST_F(AnalyticsTest, AnInstalledServiceTakesTheEventsUntilItIsRemoved) {
    struct Recording : IAnalyticsService {
        std::vector<std::pair<std::string, std::vector<AnalyticsParameter>>> events;
        void LogEvent(std::string_view name,
                      const std::vector<AnalyticsParameter>& parameters) override {
            events.emplace_back(std::string(name), parameters);
        }
    } recording;
    SetAnalyticsService(&recording);
    AnalyticsManager::UsedItem(1, 2);
    SetAnalyticsService(nullptr);
    AnalyticsManager::UsedItem(2, 1);

    ASSERT_EQ(recording.events.size(), 1u);
    EXPECT_EQ(recording.events[0].first, "UsedItem_AddMoves");
    EXPECT_EQ(recording.events[0].second,
              (std::vector<AnalyticsParameter>{{"count", std::int32_t{2}}}));
    EXPECT_EQ(Events(), std::vector<std::string>{R"(UsedItem_Hint {"count":1})"});
}

TEST(AnalyticsManager, ThreeDigitTexts) {
    // The padding counts digits without the sign, so -1 becomes "-001", and longer numbers are
    // never cut. The smallest 64-bit value has no positive counterpart in the same type, so a
    // conversion that simply negated it would overflow.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "000"},     {5, "005"},   {42, "042"},      {123, "123"},
        {1234, "1234"}, {-1, "-001"}, {-1000, "-1000"}, {INT64_MIN, "-9223372036854775808"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(AnalyticsManager::ThreeDigits(value), text) << value;
    }
}

} // namespace
} // namespace zt
