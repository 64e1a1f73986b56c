// The real program in headless automatic play, its play log posting to a hostile server on the
// loopback address: slow, silent, with huge, endless or garbage answers. Its memory and
// descriptors stay bounded, the server never holds more posts than the client lets fly, the
// posts keep to the rate whatever the game's pace, and SIGTERM ends the game within a second.
// Only a build for tests lets the program take its server at run time
// (ZT_PLAY_LOG_TEST_SWITCH); elsewhere the test is skipped.

#include "GameProgram.h"
#include "platform/HttpClient.h"
#include "services/HttpRequestManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProcessUsage.h"
#include "support/TemporaryDataFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace zt {
namespace {

using namespace std::chrono_literals;
using test::LoopbackHttpServer;
using Answer = LoopbackHttpServer::Answer;

constexpr const char* UrlVariable = "ZENTAROW_TEST_PLAY_LOG_URL";

struct Hostile {
    const char* name;
    Answer answer;
    int delayMs;
    // The server never ends a connection first, so it sees the client's connections exactly;
    // one that does may still count a connection the client has already left for a new one.
    bool serverCountsExactly;
};

class PlayLogServer : public ::testing::TestWithParam<Hostile> {};

int linesWith(const std::string& text, const std::string& fragment) {
    int count = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos;
         at = text.find(fragment, at + 1)) {
        ++count;
    }
    return count;
}

TEST_P(PlayLogServer, TheGameStaysSmallAndQuitsWithinASecondOfSigterm) {
    ASSERT_TRUE(std::filesystem::exists(test::GameProgramPath)) << test::GameProgramPath;
    LoopbackHttpServer server;
    server.answer = GetParam().answer;
    server.answerDelay = std::chrono::milliseconds(GetParam().delayMs);
    ::setenv(UrlVariable, server.BaseUrl().c_str(), 1);
    const bool switchable = HttpRequestManager::PlayLogBuild();
    if (!switchable) {
        ::unsetenv(UrlVariable);
        GTEST_SKIP() << "this build does not read " << UrlVariable;
    }
    // Under AddressSanitizer the game's resident size would mostly be the freed memory the
    // sanitizer holds back (hundreds of MB in seconds of automatic play); without that
    // quarantine it is the game's own. Other builds ignore the variable.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    const std::string previousOptions = sanitizerOptions != nullptr ? sanitizerOptions : "";
    ::setenv("ASAN_OPTIONS",
             (previousOptions + ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0").c_str(),
             1);
    test::TemporaryDataFolder folder;
    const pid_t pid = test::SpawnGame(
        {"--headless", "--auto", "--mode", "moves-easy", "--data-dir", folder.Path()}, "",
        folder.File("err"));
    ::unsetenv(UrlVariable);
    if (sanitizerOptions != nullptr) {
        ::setenv("ASAN_OPTIONS", previousOptions.c_str(), 1);
    } else {
        ::unsetenv("ASAN_OPTIONS");
    }
    ASSERT_GT(pid, 0);
    const test::KillOnExit guard{pid};
    const std::string process = std::to_string(pid);

    // A busy machine may take a while to enter play; the first post says it has.
    const auto playing = std::chrono::steady_clock::now() + 30s;
    while (server.Requests().empty() && std::chrono::steady_clock::now() < playing) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_FALSE(server.Requests().empty()) << "the game posted nothing";
    const long memoryAtStart = test::ResidentKiB(process);
    const int descriptorsAtStart = test::OpenDescriptors(process);
    const std::size_t postsAtStart = server.Requests().size();
    long memoryMost = memoryAtStart;
    int descriptorsMost = descriptorsAtStart;
    constexpr auto Watched = 4s;
    const auto watchedStart = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - watchedStart < Watched) {
        std::this_thread::sleep_for(50ms);
        memoryMost = std::max(memoryMost, test::ResidentKiB(process));
        descriptorsMost = std::max(descriptorsMost, test::OpenDescriptors(process));
    }
    const std::size_t posts = server.Requests().size() - postsAtStart;

    const auto terminated = std::chrono::steady_clock::now();
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const std::optional<int> ended = test::WaitForGame(pid, 0, 10s);
    const auto exitTime = std::chrono::steady_clock::now() - terminated;
    ASSERT_TRUE(ended.has_value()) << "SIGTERM did not end the game within 10 s";
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0);
    EXPECT_LT(exitTime, 1s);

    if (GetParam().serverCountsExactly) {
        EXPECT_LE(server.MostUnansweredAtOnce(), platform::kMaxRequestsInFlight);
        EXPECT_LE(server.MostOpenAtOnce(), platform::kMaxRequestsInFlight);
    }
    EXPECT_LT(memoryMost - memoryAtStart, 32 * 1024) << "KiB";
    // A connection each, and a pair libcurl may resolve a name on.
    EXPECT_LE(descriptorsMost - descriptorsAtStart, platform::kMaxRequestsInFlight + 2);
    // However fast the games go, the posts keep to the rate, a second's worth at once.
    EXPECT_LE(posts, static_cast<std::size_t>(platform::kDefaultRequestsPerSecond *
                                              (std::chrono::seconds(Watched).count() + 1)));
    const std::string err = test::readWhole(folder.File("err"));
    std::printf("[ measured ] %s: %ld KiB at start, +%ld KiB, %d descriptors +%d, %zu posts in "
                "%lld s, %d connections, exit %lld ms, %d drop lines\n",
                GetParam().name, memoryAtStart, memoryMost - memoryAtStart, descriptorsAtStart,
                descriptorsMost - descriptorsAtStart, posts,
                static_cast<long long>(Watched.count()), server.Connections(),
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(exitTime).count()),
                linesWith(err, "dropped so far"));
}

INSTANTIATE_TEST_SUITE_P(
    , PlayLogServer,
    ::testing::Values(Hostile{"Ok", Answer::Ok, 0}, Hostile{"Slow", Answer::Ok, 3000},
                      Hostile{"Never", Answer::Never, 0}, Hostile{"Huge", Answer::Huge, 0},
                      Hostile{"Endless", Answer::Endless, 0},
                      Hostile{"Garbage", Answer::Garbage, 0}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zt
