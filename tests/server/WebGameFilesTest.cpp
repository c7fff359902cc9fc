// The web game's files as the score server serves them under /play/.
#include "ServerTestSupport.h"
#include "server/WebGameFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace VantelServer {
namespace {

// Each test builds a WebGameFiles over the fixture's folder and calls Serve directly with a
// hand-made request, so no socket or HTTP server takes part. Serve returns an optional: empty
// means the path is not under /play and belongs to someone else, while refusals such as 404 and
// 405 are replies with a value.
class WebGameFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each file's text holds its own name, so comparing bodies shows which file was served.
        for (const char* name : {"index.html", "vantel.js", "vantel.wasm", "vantel.data", "icon.png"}) {
            Write(name, std::string("content of ") + name);
        }
        // The twin's text differs from the plain file's, which lets a test tell from the body
        // which was picked. Only the wasm gets a twin.
        Write("vantel.wasm.gz", "gzipped wasm");
        // This file really exists on disk, so a 404 for it comes from its name, not from a failed
        // read.
        Write("secret.txt", "not part of the game");
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a WebGameFiles looks at it.
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
    }
    static HttpRequest Get(const std::string& path, std::map<std::string, std::string> headers = {}) {
        HttpRequest request;
        request.method = "GET";
        request.path = path;
        request.headers = std::move(headers);
        return request;
    }
    // The name is compared case-sensitively. A header that was not sent reads as "", which is how
    // the tests check for absence.
    static std::string HeaderOf(const HttpResponse& reply, const std::string& name) {
        for (const auto& [key, value] : reply.headers) {
            if (key == name) {
                return value;
            }
        }
        return "";
    }
    VantelServerTest::TempDir folder;
};

TEST_F(WebGameFilesTest, EachFileComesWithItsTypeAndTheGzipTwinOnlyWhenAccepted) {
    const WebGameFiles files(folder.Path().string());
    struct Case {
        std::string path;
        std::string acceptEncoding;
        std::string type;
        std::string body;
        std::string encoding;
    };
    // For example, the wasm asked for with "gzip, deflate, br" gives the twin's bytes and
    // Content-Encoding gzip, yet keeps the type application/wasm. The page and vantel.data also
    // accept gzip but have no twin, so they come plain and without an encoding.
    const Case cases[] = {
        {"/play/", "", "text/html; charset=utf-8", "content of index.html", ""},
        {"/play/index.html", "gzip", "text/html; charset=utf-8", "content of index.html", ""},
        {"/play/vantel.js", "", "text/javascript; charset=utf-8", "content of vantel.js", ""},
        {"/play/vantel.wasm", "", "application/wasm", "content of vantel.wasm", ""},
        {"/play/vantel.wasm", "gzip, deflate, br", "application/wasm", "gzipped wasm", "gzip"},
        {"/play/vantel.data", "gzip", "application/octet-stream", "content of vantel.data", ""},
        {"/play/icon.png", "", "image/png", "content of icon.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " accepting '" + c.acceptEncoding + "'");
        std::map<std::string, std::string> headers;
        // An empty value leaves the header out altogether instead of sending it empty.
        if (!c.acceptEncoding.empty()) {
            headers["accept-encoding"] = c.acceptEncoding;
        }
        const auto reply = files.Serve(Get(c.path, headers));
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->contentType, c.type);
        EXPECT_EQ(reply->body, c.body);
        EXPECT_EQ(HeaderOf(*reply, "Content-Encoding"), c.encoding);
        EXPECT_EQ(HeaderOf(*reply, "Cache-Control"), "no-cache");
    }
    // The page alone carries the policy that lets it run WebAssembly.
    EXPECT_NE(HeaderOf(*files.Serve(Get("/play/index.html")), "Content-Security-Policy").find("'wasm-unsafe-eval'"),
              std::string::npos);
    EXPECT_EQ(HeaderOf(*files.Serve(Get("/play/vantel.js")), "Content-Security-Policy"), "");
}

TEST_F(WebGameFilesTest, ARequestNamingTheCurrentVersionGetsNotModified) {
    const WebGameFiles files(folder.Path().string());
    const auto first = files.Serve(Get("/play/vantel.js"));
    // The tag is taken from a reply, so the test does not depend on how it is formed.
    const std::string tag = HeaderOf(*first, "ETag");
    ASSERT_FALSE(tag.empty());
    const auto again = files.Serve(Get("/play/vantel.js", {{"if-none-match", tag}}));
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());
    const auto stale = files.Serve(Get("/play/vantel.js", {{"if-none-match", "\"old\""}}));
    EXPECT_EQ(stale->status, 200);
}

TEST_F(WebGameFilesTest, OnlyTheGamesOwnFilesAreServedAndOnlyForReading) {
    const WebGameFiles files(folder.Path().string());
    EXPECT_FALSE(files.Serve(Get("/")).has_value()) << "paths outside /play/ are the API's and the leaderboard's";
    EXPECT_FALSE(files.Serve(Get("/api/top")).has_value());
    // These paths lie under /play/, so they must be answered with 404 here and not passed on as an
    // empty optional. The gzip twin is on disk too, but is reached only through Accept-Encoding.
    for (const char* path :
         {"/play/secret.txt", "/play/../secret.txt", "/play/vantel.wasm.gz", "/play/sub/index.html"}) {
        SCOPED_TRACE(path);
        const auto reply = files.Serve(Get(path));
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->status, 404);
    }
    HttpRequest post = Get("/play/index.html");
    post.method = "POST";
    EXPECT_EQ(files.Serve(post)->status, 405);
    // The slash matters to relative links: from /play a page's "vantel.js" would resolve to
    // /vantel.js, from /play/ to /play/vantel.js.
    const auto bare = files.Serve(Get("/play"));
    EXPECT_EQ(bare->status, 301);
    EXPECT_EQ(HeaderOf(*bare, "Location"), "/play/");
}

TEST_F(WebGameFilesTest, AFolderWithoutTheGameIsRefusedAtStartNamingTheFile) {
    // Must happen before the constructor runs, since that is where the missing file is noticed.
    std::filesystem::remove(folder.Path() / "vantel.data");
    try {
        WebGameFiles files(folder.Path().string());
        FAIL() << "a folder without vantel.data was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("vantel.data"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace VantelServer
