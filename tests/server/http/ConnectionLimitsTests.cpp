#include "RawClient.h"
#include "ServerFixture.h"
#include "server/http/OpenFilesLimit.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

namespace zt::test {
namespace {

using namespace std::chrono_literals;
using server::HttpRequest;
using server::HttpResponse;
using server::PathParameters;
using server::Router;
using Clock = std::chrono::steady_clock;

Router pingRoutes(std::chrono::milliseconds handlerTime = 0ms, std::size_t answerBytes = 4) {
    Router router;
    router.Add("GET", "/ping", 0, [=](const HttpRequest&, const PathParameters&) {
        std::this_thread::sleep_for(handlerTime);
        HttpResponse response;
        response.contentType = "text/plain";
        response.body = std::string(answerBytes, 'p');
        return response;
    });
    router.Add("POST", "/ping", 0, [](const HttpRequest&, const PathParameters&) {
        return HttpResponse{200, "text/plain", "posted", {}};
    });
    return router;
}

server::HttpServerOptions shortTimes() {
    auto options = TestOptions();
    options.headTimeout = 200ms;
    options.bodyTimeout = 200ms;
    options.idleTimeout = 600ms;
    options.writeTimeout = 300ms;
    return options;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto end = Clock::now() + bound;
    while (!condition()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A client too slow with its head or body is closed by the server at its time, not earlier: a
// head sent a byte at a time still has to be complete within the head time.
TEST(ConnectionLimits, SlowHeadsAndBodiesAreClosedAtTheirTime) {
    RunningServer running(pingRoutes(), shortTimes());
    struct Case {
        const char* name;
        std::string sent;
        bool trickle;
    };
    const Case cases[] = {
        {"nothing", "", false},
        {"half a head", "GET /ping HTTP/1.1\r\nHo", false},
        {"a head a byte at a time", "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nX: aaaaaaaaaaaaaaaaa",
         true},
        {"part of a body", "POST /ping HTTP/1.1\r\nHost: a\r\nContent-Length: 10\r\n\r\nabc",
         false},
    };
    for (const Case& c : cases) {
        RawClient client(running.Port());
        const auto start = Clock::now();
        if (c.trickle) {
            bool closed = false;
            for (const char byte : std::string(c.sent)) {
                if (!client.Send(std::string(1, byte)) || client.ClosedWithin(20ms)) {
                    closed = true;
                    break;
                }
            }
            EXPECT_TRUE(closed || client.ClosedWithin(2s)) << c.name;
        } else {
            ASSERT_TRUE(client.Send(c.sent)) << c.name;
            EXPECT_TRUE(client.ClosedWithin(2s)) << c.name;
        }
        EXPECT_GE(Clock::now() - start, 150ms) << c.name;
    }
    EXPECT_TRUE(waitUntil([&] { return running.server->Connections() == 0; }, 2s));
}

TEST(ConnectionLimits, AnIdleKeptAliveConnectionClosesAfterTheIdleTime) {
    RunningServer running(pingRoutes(), shortTimes());
    RawClient client(running.Port());
    ASSERT_TRUE(client.Send(Request("GET", "/ping")));
    ASSERT_TRUE(client.Read());
    const auto start = Clock::now();
    // Past the head time, not yet the idle time: still open, and it still answers.
    EXPECT_FALSE(client.ClosedWithin(350ms));
    ASSERT_TRUE(client.Send(Request("GET", "/ping")));
    ASSERT_TRUE(client.Read());
    EXPECT_TRUE(client.ClosedWithin(3s));
    EXPECT_GE(Clock::now() - start, 550ms);
}

// The client asks for a large answer and reads none of it: the write stalls once the socket's
// buffers are full, and the server closes the connection.
TEST(ConnectionLimits, AStalledWriteCloses) {
    RunningServer running(pingRoutes(0ms, 32 * 1024 * 1024), shortTimes());
    RawClient client(running.Port());
    ASSERT_TRUE(client.Send(Request("GET", "/ping")));
    ASSERT_TRUE(waitUntil([&] { return running.server->Connections() == 1; }, 2s));
    EXPECT_TRUE(waitUntil([&] { return running.server->Connections() == 0; }, 5s));
}

TEST(ConnectionLimits, OverTheMostConnectionsNewOnesAreClosedAtOnce) {
    auto options = TestOptions();
    options.maxConnections = 4;
    RunningServer running(pingRoutes(), options);
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawClient>(running.Port()));
    }
    ASSERT_TRUE(waitUntil([&] { return running.server->Connections() == 4; }, 2s));
    RawClient refused(running.Port());
    EXPECT_TRUE(refused.ClosedWithin(2s));
    // A held one is still served, and a place that frees up is taken again.
    ASSERT_TRUE(held[0]->Send(Request("GET", "/ping")));
    ASSERT_TRUE(held[0]->Read());
    held.pop_back();
    ASSERT_TRUE(waitUntil([&] { return running.server->Connections() == 3; }, 2s));
    RawClient later(running.Port());
    ASSERT_TRUE(later.Send(Request("GET", "/ping")));
    const auto reply = later.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
}

TEST(ConnectionLimits, ManyIdleConnectionsDoNotHoldUpAnotherClient) {
    constexpr int Idle = 2000;
    server::RaiseOpenFilesLimit();
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < 2 * Idle + 100) {
        GTEST_SKIP() << "the open files limit is " << limit.rlim_cur;
    }
    auto options = TestOptions();
    options.headTimeout = 20s;
    RunningServer running(pingRoutes(), options);
    std::vector<std::unique_ptr<RawClient>> idle;
    idle.reserve(Idle);
    for (int i = 0; i < Idle; ++i) {
        idle.push_back(std::make_unique<RawClient>(running.Port()));
        ASSERT_TRUE(idle.back()->Connected()) << i;
        // Half of them said part of a head.
        if (i % 2 == 1) {
            ASSERT_TRUE(idle.back()->Send("GET /ping HTTP/1.1\r\n"));
        }
    }
    ASSERT_TRUE(waitUntil([&] { return running.server->Connections() == Idle; }, 10s));
    RawClient active(running.Port());
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(active.Send(Request("GET", "/ping")));
        const auto reply = active.Read(2s);
        ASSERT_TRUE(reply) << i;
        EXPECT_EQ(reply->status, 200);
    }
    idle.clear();
    EXPECT_TRUE(waitUntil([&] { return running.server->Connections() <= 1; }, 10s));
}

TEST(ConnectionLimits, StopAnswersTheRequestsInProgressAndClosesTheRest) {
    auto options = TestOptions();
    options.stopGrace = 3s;
    RunningServer running(pingRoutes(300ms), options);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(std::make_unique<RawClient>(running.Port()));
    }
    RawClient busy(running.Port());
    ASSERT_TRUE(busy.Send(Request("GET", "/ping")));
    ASSERT_TRUE(waitUntil([&] { return running.server->Connections() == 21; }, 2s));
    std::this_thread::sleep_for(50ms); // the handler has begun
    const auto start = Clock::now();
    running.server->Stop();
    EXPECT_LT(Clock::now() - start, 3s);
    const auto reply = busy.Read(1s);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->Header("connection"), "close");
    EXPECT_TRUE(busy.ClosedWithin(1s));
    for (auto& client : idle) {
        EXPECT_TRUE(client->ClosedWithin(1s));
    }
    RawClient after(running.Port());
    EXPECT_TRUE(!after.Connected() || after.ClosedWithin(1s));
    running.server->Stop(); // a second time does nothing
}

// A handler still busy when the grace time is over: Stop() closes its connection and ends once
// the handler returns.
TEST(ConnectionLimits, StopEndsAfterItsGraceWhateverTheHandlersDo) {
    auto options = TestOptions();
    options.stopGrace = 100ms;
    RunningServer running(pingRoutes(600ms), options);
    RawClient busy(running.Port());
    ASSERT_TRUE(busy.Send(Request("GET", "/ping")));
    std::this_thread::sleep_for(50ms);
    const auto start = Clock::now();
    running.server->Stop();
    EXPECT_LT(Clock::now() - start, 3s);
    EXPECT_TRUE(busy.ClosedWithin(1s));
}

} // namespace
} // namespace zt::test
