#include "RawClient.h"
#include "ServerFixture.h"
#include "server/http/ErrorResponse.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace zt::test {
namespace {

using server::HttpRequest;
using server::HttpResponse;
using server::PathParameters;
using server::Router;

HttpResponse text(std::string body) {
    HttpResponse response;
    response.contentType = "text/plain";
    response.body = std::move(body);
    return response;
}

// The routes most tests use: an echo of what the handler saw, a body taker with a small limit,
// and a handler that throws.
Router testRoutes() {
    Router router;
    router.Add("GET", "/v1/boards/{mode}/{value}", 0,
               [](const HttpRequest& request, const PathParameters& parameters) {
                   return text(parameters.Get("mode") + "|" + parameters.Get("value") + "|" +
                               request.Query("period") + "|" + request.Header("x-test") + "|" +
                               std::to_string(request.worker));
               });
    router.Add("POST", "/v1/scores", 100, [](const HttpRequest& request, const PathParameters&) {
        return text("got " + std::to_string(request.body.size()));
    });
    router.Add("PUT", "/v1/save", 0, [](const HttpRequest& request, const PathParameters&) {
        return text("saved " + std::to_string(request.body.size()));
    });
    router.Add("PUT", "/v1/huge", 10 * 1024 * 1024,
               [](const HttpRequest&, const PathParameters&) { return text("huge"); });
    router.Add("GET", "/v1/throws", 0,
               [](const HttpRequest&, const PathParameters&) -> HttpResponse {
                   throw std::runtime_error("the store fell over");
               });
    return router;
}

TEST(HttpServer, AnswersARouteWithItsParametersQueryAndHeaders) {
    RunningServer running(testRoutes());
    ASSERT_TRUE(running.started);
    RawClient client(running.Port());
    ASSERT_TRUE(client.Send(
        Request("GET", "/v1/boards/2/level?period=we%65k&top=3", {}, "X-Test: yes\r\n")));
    const auto reply = client.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    const std::string body = reply->body;
    EXPECT_EQ(body.substr(0, body.rfind('|')), "2|level|week|yes");
    const int worker = std::stoi(body.substr(body.rfind('|') + 1));
    EXPECT_TRUE(worker >= 0 && worker < 2) << worker;
    EXPECT_EQ(reply->Header("content-type"), "text/plain");
    EXPECT_EQ(reply->Header("content-length"), std::to_string(body.size()));
}

TEST(HttpServer, UnknownPathsAre404AndOtherMethodsOfAKnownPath405AsJson) {
    RunningServer running(testRoutes());
    RawClient client(running.Port());
    ASSERT_TRUE(client.Send(Request("GET", "/v1/nothing")));
    auto reply = client.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 404);
    EXPECT_EQ(reply->Header("content-type"), "application/json");
    EXPECT_NE(reply->body.find("\"error\": \"not_found\""), std::string::npos) << reply->body;

    // The same connection goes on after an error the server answered itself.
    ASSERT_TRUE(client.Send(Request("DELETE", "/v1/scores", "x")));
    reply = client.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 405);
    EXPECT_EQ(reply->Header("allow"), "POST");
    EXPECT_NE(reply->body.find("\"error\": \"method_not_allowed\""), std::string::npos);
}

TEST(HttpServer, KeepsTheConnectionForManyRequestsAndPipelinedOnes) {
    RunningServer running(testRoutes());
    RawClient client(running.Port());
    for (int i = 0; i < 20; ++i) {
        const std::string body(static_cast<std::size_t>(i), 'b');
        ASSERT_TRUE(client.Send(Request("POST", "/v1/scores", body)));
        const auto reply = client.Read();
        ASSERT_TRUE(reply) << "request " << i;
        EXPECT_EQ(reply->body, "got " + std::to_string(i));
    }
    // Three requests in one write are answered in order.
    ASSERT_TRUE(client.Send(Request("POST", "/v1/scores", "a") + Request("GET", "/v1/nothing") +
                            Request("POST", "/v1/scores", "abc")));
    const auto first = client.Read();
    const auto second = client.Read();
    const auto third = client.Read();
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->body, "got 1");
    EXPECT_EQ(second->status, 404);
    EXPECT_EQ(third->body, "got 3");
}

TEST(HttpServer, HeadAnswersTheGetsLengthWithoutTheBody) {
    RunningServer running(testRoutes());
    RawClient client(running.Port());
    ASSERT_TRUE(client.Send(Request("HEAD", "/v1/boards/0/score")));
    const auto reply = client.Read(std::chrono::seconds(5), false);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->Header("content-length"), "11"); // "0|score|||" and the worker's digit
    // Nothing of a body follows: the next answer is the next request's.
    ASSERT_TRUE(client.Send(Request("POST", "/v1/scores", "xy")));
    const auto next = client.Read();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->body, "got 2");
}

TEST(HttpServer, ABodyOverTheRoutesLimitIs413AndTheConnectionCloses) {
    RunningServer running(testRoutes());
    const std::string tooLarge(101, 'x');
    struct Case {
        const char* name;
        std::string request;
    };
    const Case cases[] = {
        // Told by the length before any of the body: answered without waiting for it.
        {"length, no body sent",
         "POST /v1/scores HTTP/1.1\r\nHost: a\r\nContent-Length: 101\r\n\r\n"},
        {"length, body sent", Request("POST", "/v1/scores", tooLarge)},
        {"a huge length",
         "POST /v1/scores HTTP/1.1\r\nHost: a\r\nContent-Length: 99999999999\r\n\r\n"},
        {"chunked", "POST /v1/scores HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n"
                    "40\r\n" +
                        std::string(64, 'x') + "\r\n40\r\n" + std::string(64, 'x') +
                        "\r\n0\r\n\r\n"},
        // A route's own limit is capped at the largest the server takes (1 MiB).
        {"over the largest", "PUT /v1/huge HTTP/1.1\r\nHost: a\r\nContent-Length: 1048577\r\n\r\n"},
        // The default limit (64 KiB) where the route names none.
        {"default limit", Request("PUT", "/v1/save", std::string(64 * 1024 + 1, 's'))},
    };
    for (const Case& c : cases) {
        RawClient client(running.Port());
        ASSERT_TRUE(client.Send(c.request)) << c.name;
        const auto reply = client.Read();
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, 413) << c.name;
        EXPECT_NE(reply->body.find("too_large"), std::string::npos) << c.name;
        EXPECT_EQ(reply->Header("connection"), "close") << c.name;
        EXPECT_TRUE(client.ClosedWithin(std::chrono::seconds(3))) << c.name;
    }
    // At the limit itself it is taken, chunked too.
    RawClient client(running.Port());
    ASSERT_TRUE(client.Send(Request("POST", "/v1/scores", std::string(100, 'x'))));
    auto reply = client.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "got 100");
    ASSERT_TRUE(
        client.Send("POST /v1/scores HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n"
                    "32\r\n" +
                    std::string(50, 'x') + "\r\n32\r\n" + std::string(50, 'x') + "\r\n0\r\n\r\n"));
    reply = client.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "got 100");
}

TEST(HttpServer, AHeadOverItsLimitIs431AndGarbageIs400) {
    RunningServer running(testRoutes());
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"a huge header",
         Request("GET", "/v1/boards/0/score", {}, "X-Big: " + std::string(9000, 'h') + "\r\n"),
         431},
        {"a huge target", Request("GET", "/v1/" + std::string(9000, 't')), 431},
        {"not HTTP", "HELLO THERE\r\n\r\n", 400},
        {"a bad length", "POST /v1/scores HTTP/1.1\r\nContent-Length: -3\r\n\r\n", 400},
        {"a broken escape", Request("GET", "/v1/boards/%zz/score"), 400},
        {"no path", Request("GET", "http://elsewhere/v1/boards/0/score"), 400},
    };
    for (const Case& c : cases) {
        RawClient client(running.Port());
        ASSERT_TRUE(client.Send(c.request)) << c.name;
        const auto reply = client.Read();
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, c.status) << c.name;
        EXPECT_EQ(reply->Header("content-type"), "application/json") << c.name;
        EXPECT_TRUE(client.ClosedWithin(std::chrono::seconds(3))) << c.name;
    }
}

TEST(HttpServer, AHandlerThatThrowsIsAnswered500AndTheServerGoesOn) {
    RunningServer running(testRoutes());
    RawClient client(running.Port());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(client.Send(Request("GET", "/v1/throws")));
        const auto reply = client.Read();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 500);
        EXPECT_NE(reply->body.find("server_error"), std::string::npos);
    }
    ASSERT_TRUE(client.Send(Request("POST", "/v1/scores", "ok")));
    const auto reply = client.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "got 2");
    const auto failures = running.log.Matching("http handler failed");
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_NE(failures[0].find("path=/v1/throws"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("the store fell over"), std::string::npos) << failures[0];
}

TEST(HttpServer, LogsOneLinePerRequestWithoutQueryHeadersOrBody) {
    RunningServer running(testRoutes());
    {
        RawClient client(running.Port());
        ASSERT_TRUE(client.Send(Request("GET", "/v1/boards/1/score?token=SECRET1", {},
                                        "Authorization: Bearer SECRET2\r\n")));
        ASSERT_TRUE(client.Read());
        ASSERT_TRUE(client.Send(Request("POST", "/v1/scores", "SECRET3")));
        ASSERT_TRUE(client.Read());
        ASSERT_TRUE(client.Send(Request("GET", "/v1/evil%0Ahttp%20method=FAKE")));
        ASSERT_TRUE(client.Read());
    }
    running.server->Stop();
    const auto lines = running.log.Matching("http method=");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("http method=GET path=/v1/boards/1/score status=200 bytes=", 0), 0u)
        << lines[0];
    EXPECT_NE(lines[0].find(" remote=127.0.0.1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" ms="), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("http method=POST path=/v1/scores status=200 bytes=5 ", 0), 0u)
        << lines[1];
    // The path is logged as it came: an escaped line break stays escaped.
    EXPECT_EQ(lines[2].rfind("http method=GET path=/v1/evil%0Ahttp%20method=FAKE status=404", 0),
              0u)
        << lines[2];
    for (const std::string& line : running.log.Lines()) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

// One worker held by a handler, a queue of one: the third request finds no room.
TEST(HttpServer, RequestsBeyondTheWorkersQueueAre503) {
    std::mutex mutex;
    std::condition_variable wake;
    bool release = false;
    std::atomic<int> entered{0};
    Router router;
    router.Add("GET", "/slow", 0, [&](const HttpRequest&, const PathParameters&) {
        ++entered;
        std::unique_lock lock(mutex);
        wake.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        return text("slow");
    });
    auto options = TestOptions();
    options.workerThreads = 1;
    options.maxQueuedRequests = 1;
    RunningServer running(std::move(router), options);
    RawClient holding(running.Port());
    ASSERT_TRUE(holding.Send(Request("GET", "/slow")));
    for (int i = 0; i < 500 && entered == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(entered, 1);
    RawClient queued(running.Port());
    ASSERT_TRUE(queued.Send(Request("GET", "/slow")));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RawClient refused(running.Port());
    ASSERT_TRUE(refused.Send(Request("GET", "/slow")));
    const auto busy = refused.Read();
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->status, 503);
    EXPECT_NE(busy->body.find("unavailable"), std::string::npos);
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    wake.notify_all();
    const auto first = holding.Read();
    const auto second = queued.Read();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->body, "slow");
    EXPECT_EQ(second->body, "slow");
}

TEST(HttpServer, AnswersContinueToAClientThatAsksBeforeItsBody) {
    RunningServer running(testRoutes());
    RawClient client(running.Port());
    ASSERT_TRUE(client.Send("POST /v1/scores HTTP/1.1\r\nHost: a\r\nContent-Length: 4\r\n"
                            "Expect: 100-continue\r\n\r\n"));
    const auto goOn = client.Read();
    ASSERT_TRUE(goOn);
    EXPECT_EQ(goOn->status, 100);
    ASSERT_TRUE(client.Send("abcd"));
    const auto reply = client.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "got 4");
}

TEST(HttpServer, AnAddressInUseOrNotAnAddressFailsToStartWithALogLine) {
    RunningServer first(testRoutes());
    auto options = TestOptions();
    options.port = first.Port();
    RunningServer second(testRoutes(), options);
    EXPECT_FALSE(second.started);
    EXPECT_EQ(second.log.Matching("http cannot listen").size(), 1u);
    options.port = 0;
    options.listenAddress = "localhost.invalid";
    RunningServer third(testRoutes(), options);
    EXPECT_FALSE(third.started);
}

bool waitForLine(const SharedLog& log, std::string_view fragment) {
    for (int i = 0; i < 500 && log.Matching(fragment).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !log.Matching(fragment).empty();
}

TEST(HttpServer, RunServesUntilATerminationSignalOrStop) {
    {
        SharedLog log;
        server::HttpServer server(TestOptions(), testRoutes());
        auto run = std::async(std::launch::async, [&] { return server.Run(); });
        ASSERT_TRUE(waitForLine(log, "http running until"));
        RawClient client(server.Port());
        ASSERT_TRUE(client.Send(Request("POST", "/v1/scores", "abc")));
        ASSERT_TRUE(client.Read());
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        ASSERT_EQ(run.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_TRUE(run.get());
        EXPECT_EQ(log.Matching("http stopping on signal " + std::to_string(SIGTERM)).size(), 1u);
    }
    SharedLog log;
    server::HttpServer server(TestOptions(), testRoutes());
    auto run = std::async(std::launch::async, [&] { return server.Run(); });
    ASSERT_TRUE(waitForLine(log, "http running until"));
    server.Stop();
    ASSERT_EQ(run.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(run.get());
}

} // namespace
} // namespace zt::test
