// The play-log uploader against a real HTTP server on the loopback address: the fields of each
// record in their order, the wait that ends without cancelling the post, HttpGet's log lines,
// silence while it is off, and what a hostile server can cost: posts in flight, memory and
// descriptors bounded, connections reused, drops counted.

#include "services/HttpRequestManager.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Crypto.h"
#include "platform/DataFolder.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProcessUsage.h"
#include "support/TemporaryDataFolder.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace zt {
namespace {

using test::LoopbackHttpServer;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr float Frame = 0.04f;

// AddressSanitizer keeps freed memory resident for a while (its quarantine), so under it the
// resident size says little about what the uploader holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SanitizerHoldsFreedMemory = true;
#else
constexpr bool SanitizerHoldsFreedMemory = false;
#endif

class PlayLog : public ::testing::Test {
protected:
    // Tests that post quickly must not meet the client's rate; the test of the rate sets it.
    void SetUp() override {
        previousRate = platform::SetHttpRequestsPerSecond(1000);
        platform::SetDataFolder(data.Path());
        manager = &world.CreateObject("HttpRequest").AddComponent<HttpRequestManager>();
        frame(); // it starts: identifier and start time
        manager->url = server.BaseUrl() + "apps/zentarow3/";
    }
    void TearDown() override { platform::SetHttpRequestsPerSecond(previousRate); }
    // One frame of game time, with as much real time, so waits and transfers keep pace.
    void frame() {
        world.StepFrame({}, Frame, {320, 568});
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    void framesUntil(const std::function<bool()>& done, int limit = 100) {
        for (int i = 0; i < limit && !done(); ++i) {
            frame();
        }
    }
    void fill() {
        manager->debug = true;
        manager->PlayType(1);
        manager->PlayMode(0);
        manager->Level(7);
        manager->Score(1234);
        manager->Reason(2);
        manager->VersionLevelData(3);
        manager->VersionAI(2);
        manager->StartTime("1000");
        manager->PlayTime("1095");
        manager->RestOfMoves(4);
        manager->LevelMoves(20);
        manager->ComboCount(5);
        manager->PathPoints(60);
        manager->Slider = {3, 1, 0, 5};
        manager->SliderGoal = {4, 3, 0, 0};
    }

    test::TemporaryDataFolder data;
    LoopbackHttpServer server;
    engine::World world;
    HttpRequestManager* manager = nullptr;
    int previousRate = 0;
};

TEST_F(PlayLog, ItStartsWithTheInstallationsDigestAndTheTimeAndSendsNothingWhileOff) {
    EXPECT_FALSE(manager->debug);
    // A digest has 32 lower-case hexadecimal digits, the same form as the two calcMd5 results
    // below.
    EXPECT_EQ(manager->DeviceId().size(), 32u);
    EXPECT_EQ(manager->DeviceId().find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_FALSE(manager->StartTime().empty());
    EXPECT_EQ(HttpRequestManager::calcMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HttpRequestManager::calcMd5(""), "d41d8cd98f00b204e9800998ecf8427e");

    fill();
    // Has to come after fill(), which turns sending on. The record is complete, so nothing but the
    // switch can hold the four posts back.
    manager->debug = false;
    manager->InsertPlayTBL();
    manager->InsertPlayDetailTBL();
    manager->InsertPlayLevelTBL();
    manager->InsertPlayMovesTBL();
    EXPECT_EQ(manager->Waiting(), 0);
    // Ten frames are 0.4 seconds in both clocks, which gives a post that was sent after all time
    // to reach the server.
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(PlayLog, EachRecordPostsItsFieldsInOrderToItsScript) {
    // Colour counts and goals as the per game and detail records send them: the plain numbers from
    // fill().
    const Fields pairs = {{"red", "3"},       {"red_goal", "4"},   {"blue", "1"},
                          {"blue_goal", "3"}, {"green", "0"},      {"green_goal", "0"},
                          {"yellow", "5"},    {"yellow_goal", "0"}};
    // The per move record sends each count as a percentage of its goal and leaves the goal as it
    // is. Red is 3 of 4, so 75; blue is 1 of 3, so 33.33334 in single precision. With a goal of
    // zero the floating-point division gives NaN for 0 of 0 and Infinity for 5 of 0, and these
    // words are posted as they are.
    const Fields percents = {{"red", "75"},          {"red_goal", "4"},   {"blue", "33.33334"},
                             {"blue_goal", "3"},     {"green", "NaN"},    {"green_goal", "0"},
                             {"yellow", "Infinity"}, {"yellow_goal", "0"}};
    // The head is taken by value, so the shared colour lists stay unchanged for the next record.
    auto join = [](Fields head, const Fields& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case {
        const char* name;
        std::function<void(HttpRequestManager&)> insert;
        const char* script;
        Fields fields;
    };
    fill();
    // The identifier is not a constant of the test, so the expected fields take it from the
    // manager itself.
    const std::string id = manager->DeviceId();
    const std::vector<Case> cases = {
        {"per game", [](HttpRequestManager& m) { m.InsertPlayTBL(); }, "qarth_playtbl.php",
         join({{"play_type", "1"},
               {"play_mode", "0"},
               {"level", "7"},
               {"score", "1234"},
               {"reason", "2"},
               {"version_level_data", "3"},
               {"version_ai", "2"},
               {"play_time", "95"},
               {"device_id", id},
               {"start_time", "1000"}},
              pairs)},
        {"per level in detail", [](HttpRequestManager& m) { m.InsertPlayDetailTBL(); },
         "qarth_playdetailtbl.php",
         join({{"device_id", id},
               {"start_time", "1000"},
               {"level", "7"},
               {"score", "1234"},
               {"rest_of_moves", "4"},
               {"level_moves", "20"},
               {"play_time", "95"}},
              pairs)},
        {"per level",
         [](HttpRequestManager& m) { m.InsertPlayLevelTBL(); },
         "qarth_playleveltbl.php",
         {{"device_id", id},
          {"start_time", "1000"},
          {"level", "7"},
          {"score", "1234"},
          {"rest_of_moves", "4"},
          {"level_moves", "20"},
          {"play_time", "95"}}},
        {"per move", [](HttpRequestManager& m) { m.InsertPlayMovesTBL(); },
         "qarth_playmovestbl.php",
         join({{"device_id", id},
               {"start_time", "1000"},
               {"level", "7"},
               {"score", "1234"},
               {"rest_of_moves", "4"},
               {"level_moves", "20"},
               {"play_time", "95"},
               {"combo_count", "5"},
               {"path_points", "60"},
               {"version_level_data", "3"},
               {"play_type", "1"},
               {"play_mode", "0"}},
              percents)},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        c.insert(*manager);
        // Waits for both sides: the server must have the request and the manager must have
        // finished waiting for it. Otherwise the next record could start early and request i might
        // not belong to case i.
        framesUntil([&] { return server.Requests().size() > i && manager->Waiting() == 0; });
        // Must stop the test on failure, since the next line reads the request at index i.
        ASSERT_EQ(server.Requests().size(), i + 1);
        const test::ReceivedRequest got = server.Requests()[i];
        EXPECT_EQ(got.method, "POST");
        EXPECT_EQ(got.path, std::string("/apps/zentarow3/") + c.script);
        EXPECT_EQ(got.contentType, "application/x-www-form-urlencoded");
        // Compares names, values and their order, so a field that only moved also fails.
        EXPECT_EQ(LoopbackHttpServer::FormFields(got.body), c.fields);
    }
    // Ten leading fields and eight for the colours make 18; the per level record carries no
    // colours and has 7. This guards the table itself.
    EXPECT_EQ(cases[0].fields.size(), 18u);
    EXPECT_EQ(cases[2].fields.size(), 7u);
}

TEST_F(PlayLog, ATimeThatIsNoWholeNumberSendsNothing) {
    fill();
    // An empty text, a fraction, a word, and a twenty-digit number too large for 64 bits. Each is
    // refused as a play time while the start time stays valid.
    for (const char* bad : {"", "12.5", "soon", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        // A new capture in each pass, so the message of an earlier text cannot satisfy the check
        // for this one.
        test::LogCapture log;
        manager->PlayTime(bad);
        manager->InsertPlayLevelTBL();
        EXPECT_EQ(manager->Waiting(), 0);
        EXPECT_TRUE(log.Contains("no whole number"));
    }
    frame();
    EXPECT_TRUE(server.Requests().empty());
}

// The wait ends after timeoutsec; the post goes on and is answered later.
TEST_F(PlayLog, TheWaitEndsOnTimeWithoutCancellingThePost) {
    fill();
    // Far shorter than the server's delay of 1.2 seconds, so the wait has to end before an answer
    // can exist.
    manager->timeoutsec = 0.4f;
    server.answerDelay = std::chrono::milliseconds(1200);
    manager->InsertPlayLevelTBL();
    EXPECT_EQ(manager->Waiting(), 1);
    int frames = 0;
    // The frame cap keeps the loop from running forever if the wait never ends.
    while (manager->Waiting() > 0 && frames < 100) {
        frame();
        ++frames;
    }
    // 0.4 s at 25 frames a second, give or take the rounding of the frame clock.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    EXPECT_EQ(server.Answered(), 0) << "the server is still thinking";
    // The manager no longer waits at this point, yet the server still finishes its answer. A
    // single request in all shows that the post was neither dropped nor sent again.
    framesUntil([&] { return server.Answered() > 0; });
    EXPECT_EQ(server.Answered(), 1);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(PlayLog, HttpGetTellsTheAnswerOrTheErrorOnlyWhenItCameInTime) {
    using Answer = LoopbackHttpServer::Answer;
    struct Case {
        const char* name;
        std::string address;
        Answer answer;
        int delayMs;
        const char* line; // nullptr: nothing is written
    };
    const std::vector<Case> cases = {
        {"answered", server.BaseUrl() + "status", Answer::Ok, 0, "HttpGet OK: ok"},
        {"no server", "http://127.0.0.1:1/", Answer::Ok, 0, "HttpGet NG: "},
        {"too slow", server.BaseUrl() + "slow", Answer::Ok, 1500, nullptr},
        {"too long", server.BaseUrl() + "huge", Answer::Huge, 0,
         "HttpGet NG: the answer is longer than 65536 bytes"},
        {"no HTTP", server.BaseUrl() + "garbage", Answer::Garbage, 0, "HttpGet NG: "},
    };
    manager->timeoutsec = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer = c.answer;
        server.answerDelay = std::chrono::milliseconds(c.delayMs);
        test::LogCapture log;
        manager->Get(c.address);
        framesUntil([&] { return manager->Waiting() == 0; });
        frame();
        if (c.line == nullptr) {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].rfind(c.line, 0), 0u) << log.Lines()[0];
        }
    }
}

TEST_F(PlayLog, ConnectionsAreKeptForTheNextPost) {
    fill();
    for (int i = 0; i < 12; ++i) {
        manager->InsertPlayLevelTBL();
        framesUntil([&] { return server.Answered() > i && manager->Waiting() == 0; });
    }
    EXPECT_EQ(server.Answered(), 12);
    EXPECT_EQ(server.Connections(), 1);
}

// Over the rate or beyond the requests in flight, a post is dropped and counted by the client
// for the whole run, with a line for the first drop and for every ten-thousandth.
TEST_F(PlayLog, PostsBeyondTheBoundsAreDroppedAndCountedInFewLines) {
    fill();
    platform::SetHttpRequestsPerSecond(8);
    server.answerDelay = std::chrono::milliseconds(300);
    const long before = platform::HttpRequestsDropped();
    test::LogCapture log;
    constexpr int Posts = 1100;
    for (int i = 0; i < Posts; ++i) {
        manager->InsertPlayMovesTBL();
    }
    // Eight a second at once: four go, four meet the requests in flight, the rest the rate.
    EXPECT_EQ(manager->Waiting(), platform::kMaxRequestsInFlight);
    const long dropped = Posts - platform::kMaxRequestsInFlight;
    EXPECT_EQ(platform::HttpRequestsDropped() - before, dropped);
    std::vector<std::string> expected;
    for (long count = before + 1; count <= before + dropped; ++count) {
        if (count == 1 || count % platform::kDropsPerLogLine == 0) {
            expected.push_back("HTTP client: " + std::to_string(count) +
                               (count == 1 ? " request" : " requests") +
                               " dropped so far: at most 4 in flight and 8 a second");
        }
    }
    EXPECT_EQ(log.Lines(), expected);
    framesUntil([&] { return server.Answered() == platform::kMaxRequestsInFlight; });
    EXPECT_EQ(server.Requests().size(), 4u);
    // A second later the allowance is back.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    for (int i = 0; i < 4; ++i) {
        manager->InsertPlayMovesTBL();
    }
    EXPECT_EQ(platform::HttpRequestsDropped() - before, dropped);
    framesUntil([&] { return server.Answered() == 2 * platform::kMaxRequestsInFlight; });
    EXPECT_EQ(server.Requests().size(), 8u);
}

// A server that answers slowly, never, hugely, endlessly or with garbage, under a flood of
// posts far over the rate the game allows: the posts in flight stay within the client's bound,
// and so do the memory and the descriptors they cost.
TEST_F(PlayLog, AHostileServerCostsBoundedPostsMemoryAndDescriptors) {
    using Answer = LoopbackHttpServer::Answer;
    struct Case {
        const char* name;
        Answer answer;
        int delayMs;
        bool holdsEveryPlace; // no post ends during the test, so all but the first few drop
    };
    const std::vector<Case> cases = {
        {"slow", Answer::Ok, 3000, true},       {"never", Answer::Never, 0, true},
        {"10 MB", Answer::Huge, 0, false},      {"endless", Answer::Endless, 0, false},
        {"garbage", Answer::Garbage, 0, false},
    };
    fill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The transfers the last server held end once it has cut them.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        LoopbackHttpServer hostile;
        hostile.answer = c.answer;
        hostile.answerDelay = std::chrono::milliseconds(c.delayMs);
        manager->url = hostile.BaseUrl() + "apps/zentarow3/";
        test::LogCapture log;
        const long droppedBefore = platform::HttpRequestsDropped();
        const long memoryBefore = test::ResidentKiB();
        const int descriptorsBefore = test::OpenDescriptors();
        long memoryMost = memoryBefore;
        int descriptorsMost = descriptorsBefore;
        constexpr int Frames = 40;
        constexpr int PostsPerFrame = 25;
        for (int i = 0; i < Frames; ++i) {
            for (int p = 0; p < PostsPerFrame; ++p) {
                manager->InsertPlayMovesTBL();
            }
            frame();
            memoryMost = std::max(memoryMost, test::ResidentKiB());
            descriptorsMost = std::max(descriptorsMost, test::OpenDescriptors());
            EXPECT_LE(manager->Waiting(), platform::kMaxRequestsInFlight);
        }
        const long dropped = platform::HttpRequestsDropped() - droppedBefore;
        EXPECT_GT(dropped, 0);
        if (c.holdsEveryPlace) {
            EXPECT_LE(hostile.MostUnansweredAtOnce(), platform::kMaxRequestsInFlight);
            EXPECT_LE(hostile.MostOpenAtOnce(), platform::kMaxRequestsInFlight);
            EXPECT_EQ(dropped, Frames * PostsPerFrame - platform::kMaxRequestsInFlight);
            EXPECT_EQ(hostile.Requests().size(),
                      static_cast<std::size_t>(platform::kMaxRequestsInFlight));
        }
        EXPECT_LE(static_cast<long>(log.Lines().size()), 1 + dropped / platform::kDropsPerLogLine);
        if (!SanitizerHoldsFreedMemory) {
            EXPECT_LT(memoryMost - memoryBefore, 48 * 1024) << "KiB";
        }
        // Both ends of each connection are in this process, and libcurl may resolve on a pair.
        EXPECT_LE(descriptorsMost - descriptorsBefore, 2 * platform::kMaxRequestsInFlight + 4);
        std::printf("[ measured ] %s: +%ld KiB, +%d descriptors, %d connections, %ld dropped\n",
                    c.name, memoryMost - memoryBefore, descriptorsMost - descriptorsBefore,
                    hostile.Connections(), dropped);
    }
}

} // namespace
} // namespace zt
