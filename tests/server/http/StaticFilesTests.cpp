#include "RawClient.h"
#include "ServerFixture.h"
#include "server/http/StaticFiles.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A web root with a page, a script, the game's binary and a sub folder, and beside it a
// secret that no request may reach, with links from inside the root to it.
class StaticFilesTest : public testing::Test {
protected:
    StaticFilesTest() {
        const fs::path base = folder_.Path();
        root_ = base / "web";
        writeFile(root_ / "index.html", "<html>page</html>");
        writeFile(root_ / "app.js", "run()");
        writeFile(root_ / "game.wasm", std::string("\0asm", 4));
        writeFile(root_ / "sw.js", "cache()");
        writeFile(root_ / "service-worker.js", "keep()");
        writeFile(root_ / "sub" / "notes.txt", "notes");
        writeFile(base / "secret.txt", "SECRET");
        writeFile(base / "webfake" / "secret.txt", "SECRET");
        fs::create_symlink(base / "secret.txt", root_ / "link.txt");
        fs::create_directory_symlink(base, root_ / "outside");
        fs::create_symlink(root_ / "app.js", root_ / "inside.js");
        server::Router router;
        router.SetFallback(server::StaticFilesHandler(root_));
        running_ = std::make_unique<RunningServer>(std::move(router));
    }

    std::optional<Reply> get(const std::string& target, const std::string& method = "GET") {
        RawClient client(running_->Port());
        if (!client.Send(Request(method, target))) {
            return std::nullopt;
        }
        return client.Read(std::chrono::seconds(5), method != "HEAD");
    }

    TemporaryDataFolder folder_;
    fs::path root_;
    std::unique_ptr<RunningServer> running_;
};

TEST_F(StaticFilesTest, ServesFilesWithTheirTypesAndCaching) {
    struct Case {
        const char* target;
        const char* body;
        const char* type;
        const char* cache;
    };
    const Case cases[] = {
        {"/", "<html>page</html>", "text/html; charset=utf-8", "no-cache"},
        {"/index.html", "<html>page</html>", "text/html; charset=utf-8", "no-cache"},
        {"/app.js?v=3", "run()", "text/javascript; charset=utf-8", "public, max-age=86400"},
        {"/sw.js", "cache()", "text/javascript; charset=utf-8", "no-cache"},
        // The browser edition's worker: a new build is seen at the next start, never a day late.
        {"/service-worker.js", "keep()", "text/javascript; charset=utf-8", "no-cache"},
        {"/sub/notes.txt", "notes", "text/plain; charset=utf-8", "public, max-age=86400"},
        {"/sub/%6Eotes.txt", "notes", "text/plain; charset=utf-8", "public, max-age=86400"},
        {"//sub/./notes.txt", "notes", "text/plain; charset=utf-8", "public, max-age=86400"},
        // A link that stays inside the root is followed.
        {"/inside.js", "run()", "text/javascript; charset=utf-8", "public, max-age=86400"},
    };
    for (const Case& c : cases) {
        const auto reply = get(c.target);
        ASSERT_TRUE(reply) << c.target;
        EXPECT_EQ(reply->status, 200) << c.target;
        EXPECT_EQ(reply->body, c.body) << c.target;
        EXPECT_EQ(reply->Header("content-type"), c.type) << c.target;
        EXPECT_EQ(reply->Header("cache-control"), c.cache) << c.target;
    }
    const auto wasm = get("/game.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->body, std::string("\0asm", 4));
    EXPECT_EQ(wasm->Header("content-type"), "application/wasm");
    const auto head = get("/app.js", "HEAD");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->Header("content-length"), "5");
    const auto post = get("/app.js", "POST");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
    EXPECT_EQ(post->Header("allow"), "GET, HEAD");
}

TEST_F(StaticFilesTest, NoPathReachesOutsideTheRoot) {
    for (const char* target : {
             "/../secret.txt",
             "/%2e%2e/secret.txt",
             "/%2E%2E%2Fsecret.txt",
             "/sub/..%2f..%2fsecret.txt",
             "/sub/../../secret.txt",
             "/..%5csecret.txt",
             "/%5c..%5csecret.txt",
             "/sub%00/notes.txt",
             "/link.txt",
             "/outside/secret.txt",
             "/../webfake/secret.txt",
             "/sub",
             "/sub/",
             "/missing.js",
         }) {
        const auto reply = get(target);
        ASSERT_TRUE(reply) << target;
        EXPECT_EQ(reply->status, 404) << target;
        EXPECT_EQ(reply->body.find("SECRET"), std::string::npos) << target;
        EXPECT_EQ(reply->Header("content-type"), "application/json") << target;
    }
}

TEST(StaticFiles, ARootThatDoesNotExistAnswers404AndTypesFollowTheName) {
    const server::RouteHandler files = server::StaticFilesHandler("/nonexistent/zt-web-root");
    server::HttpRequest request;
    request.method = "GET";
    request.path = "/index.html";
    EXPECT_EQ(files(request, {}).status, 404);
    EXPECT_EQ(server::ContentTypeFor("game.data"), "application/octet-stream");
    EXPECT_EQ(server::ContentTypeFor("app.webmanifest"), "application/manifest+json");
    EXPECT_EQ(server::ContentTypeFor("icon.svg"), "image/svg+xml");
    EXPECT_EQ(server::ContentTypeFor("Audio/Effects/tap.wav"), "audio/wav");
    EXPECT_EQ(server::ContentTypeFor("NotoSans.woff2"), "font/woff2");
    EXPECT_EQ(server::ContentTypeFor("README"), "application/octet-stream");
}

} // namespace
} // namespace zt::test
