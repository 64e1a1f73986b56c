#include "server/http/RequestTarget.h"
#include "server/http/Router.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

using server::HttpRequest;
using server::HttpResponse;
using server::PathParameters;
using server::RouteOutcome;
using server::Router;

// Each handler answers its own name, so a match shows which route it found.
server::RouteHandler named(std::string name) {
    return [name](const HttpRequest&, const PathParameters&) {
        HttpResponse response;
        response.body = name;
        return response;
    };
}

std::string answerOf(const server::RouteMatch& match) {
    return match.handler ? (*match.handler)(HttpRequest{}, match.parameters).body : "";
}

Router apiRoutes() {
    Router router;
    router.Add("GET", "/v1/boards/{mode}/{value}", 0, named("board"));
    router.Add("GET", "/v1/boards/2/special", 0, named("shadowed"));
    router.Add("POST", "/v1/scores", 512, named("scores"));
    router.Add("GET", "/v1/save", 0, named("get save"));
    router.Add("PUT", "/v1/save", 256 * 1024, named("put save"));
    router.Add("GET", "/designers/", 0, named("designers"));
    return router;
}

TEST(Router, FindsRoutesByMethodAndSegments) {
    const Router router = apiRoutes();
    struct Case {
        const char* method;
        const char* path;
        RouteOutcome outcome;
        const char* answer;
    };
    const Case cases[] = {
        {"GET", "/v1/boards/0/score", RouteOutcome::Found, "board"},
        {"HEAD", "/v1/boards/0/score", RouteOutcome::Found, "board"},
        // Of two that match, the first added wins.
        {"GET", "/v1/boards/2/special", RouteOutcome::Found, "board"},
        {"POST", "/v1/scores", RouteOutcome::Found, "scores"},
        {"PUT", "/v1/save", RouteOutcome::Found, "put save"},
        {"GET", "/v1/save", RouteOutcome::Found, "get save"},
        {"GET", "/designers/", RouteOutcome::Found, "designers"},
        // A parameter is one whole, non-empty segment; the segment count must agree.
        {"GET", "/v1/boards//score", RouteOutcome::NotFound, ""},
        {"GET", "/v1/boards/0/score/more", RouteOutcome::NotFound, ""},
        {"GET", "/v1/boards/0", RouteOutcome::NotFound, ""},
        {"GET", "/designers", RouteOutcome::NotFound, ""},
        {"POST", "/v1/scores/", RouteOutcome::NotFound, ""},
        {"GET", "/V1/scores", RouteOutcome::NotFound, ""},
        {"GET", "/", RouteOutcome::NotFound, ""},
        {"GET", "/v1/scores", RouteOutcome::MethodNotAllowed, ""},
        {"post", "/v1/scores", RouteOutcome::MethodNotAllowed, ""},
        {"DELETE", "/v1/boards/1/level", RouteOutcome::MethodNotAllowed, ""},
    };
    for (const Case& c : cases) {
        const auto match = router.Find(c.method, c.path);
        EXPECT_EQ(match.outcome, c.outcome) << c.method << " " << c.path;
        EXPECT_EQ(answerOf(match), c.answer) << c.method << " " << c.path;
    }
}

TEST(Router, GivesTheParametersTheLimitAndTheAllowedMethods) {
    const Router router = apiRoutes();
    const auto board = router.Find("GET", "/v1/boards/1/level");
    EXPECT_EQ(board.parameters.Get("mode"), "1");
    EXPECT_EQ(board.parameters.Get("value"), "level");
    EXPECT_EQ(board.parameters.Get("period"), "");
    EXPECT_EQ(board.maxBodyBytes, 0u);
    EXPECT_EQ(router.Find("PUT", "/v1/save").maxBodyBytes, 256u * 1024);

    const auto save = router.Find("POST", "/v1/save");
    EXPECT_EQ(save.outcome, RouteOutcome::MethodNotAllowed);
    EXPECT_EQ(save.allowed, (std::vector<std::string>{"GET", "HEAD", "PUT"}));
    EXPECT_EQ(save.handler, nullptr);
}

TEST(Router, TheFallbackTakesUnknownPathsButNotAKnownPathsOtherMethods) {
    Router router = apiRoutes();
    router.SetFallback(named("files"));
    EXPECT_EQ(answerOf(router.Find("GET", "/index.html")), "files");
    EXPECT_EQ(answerOf(router.Find("POST", "/anything")), "files");
    EXPECT_EQ(router.Find("GET", "/v1/scores").outcome, RouteOutcome::MethodNotAllowed);
    EXPECT_EQ(answerOf(router.Find("GET", "/v1/boards/0/score")), "board");
}

TEST(RequestTarget, DecodesThePathAndTheQuery) {
    const auto target =
        server::ParseRequestTarget("/v1/a%20b%2Fc?period=we%65k&name=Mi+ka&flag&=x&&top=");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->path, "/v1/a b/c");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(target->query,
              (Pairs{{"period", "week"}, {"name", "Mi ka"}, {"flag", ""}, {"", "x"}, {"top", ""}}));
    // '+' is a space in the query only.
    EXPECT_EQ(server::ParseRequestTarget("/a+b")->path, "/a+b");
    for (const char* broken : {"", "*", "v1/x", "http://host/x", "/%", "/%4", "/%zz", "/?a=%g0"}) {
        EXPECT_FALSE(server::ParseRequestTarget(broken)) << broken;
    }
    EXPECT_EQ(server::TargetPath("/v1/x?token=secret"), "/v1/x");
}

} // namespace
} // namespace zt::test
