// The endpoints over real HTTP (libcurl against the libmicrohttpd server),
// on both storages: success paths, the reply shapes the game reads, and
// every refusal with the table left as it was.

#include "ServerTestSupport.h"

#include "server/PlayerTokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace VantelServer;
using namespace VantelServerTest;
using nlohmann::json;

namespace {

// Drives a store through a server on its HTTP interface, with each fixture test run once per
// storage name. Players register and take names over HTTP, while scores are planted by a helper,
// because the score path itself answers 410. The tests on wrong tokens and bad names save the
// reply of /api/top first and compare it afterwards, so a refused call that still changed
// something is noticed. The suites after the instantiation build their own server, as they need a
// tight rate limit, a Redis that can be stopped, or a request log.
class ScoreApiTest : public testing::TestWithParam<std::string> {
protected:
    ScoreApiTest() : kit(MakeStore(GetParam())), server(*kit.store) {}

    // Http takes a header as one whole line, so the field name is part of the string.
    std::string Auth(const Player& player) const { return "Authorization: Bearer " + player.token; }

    // Has to stay declared before server. Members are built in declaration order and destroyed in
    // reverse, so the server gets a store that exists and is gone before that store is.
    StoreKit kit;
    InProcessServer server;
};

TEST_P(ScoreApiTest, RegisterHandsOutIdAndTokenAndStoresOnlyTheHash) {
    const HttpResult reply = Http({"POST", server.Url("/api/players"), "{}", kJsonHeader});
    ASSERT_EQ(reply.status, 201);
    EXPECT_EQ(reply.Header("content-type"), "application/json");
    const json body = reply.Json();
    EXPECT_EQ(body.at("cmd"), "register");
    const std::string id = body.at("id");
    const std::string token = body.at("token");
    EXPECT_TRUE(IsPlayerId(id)) << id;
    EXPECT_TRUE(IsToken(token)) << token;

    // Asks the store directly, because no reply would show what was kept.
    const auto stored = kit.store->TokenHash(id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, HashToken(token));
    // The equality above would also hold if HashToken left the token readable inside its result,
    // so this looks for it as a substring.
    EXPECT_EQ(stored->find(token), std::string::npos);

    // A constant or reused id or token would pass all checks on a single player; only a second
    // registration shows it.
    const Player other = Register(server);
    EXPECT_NE(other.id, id);
    EXPECT_NE(other.token, token);
}

TEST_P(ScoreApiTest, NameAndTopInTheShapesTheGameReads) {
    const Player ann = Register(server);
    const Player bob = Register(server);
    const Player cid = Register(server);

    const HttpResult named = SetName(server, ann, "Ann");
    ASSERT_EQ(named.status, 200) << named.body;
    // Comparing whole objects ignores the order of keys but not their number, so an added field
    // fails as well as a missing one.
    EXPECT_EQ(named.Json(), (json{{"cmd", "set_username"}, {"username", "Ann"}}));
    ASSERT_EQ(SetName(server, bob, "Bob").status, 200);
    ASSERT_EQ(SetName(server, cid, "Cid7").status, 200);

    // Planting order matters here: Ann and Bob tie on 1200, and the earlier one gets rank 1, the
    // other rank 2 rather than a shared place. Cid shows that a negative total is listed too.
    ASSERT_TRUE(PlantScore(server, ann, 1200));
    ASSERT_TRUE(PlantScore(server, bob, 1200));
    ASSERT_TRUE(PlantScore(server, cid, -40));

    const HttpResult top = GetTop(server, "?player=" + bob.id);
    ASSERT_EQ(top.status, 200) << top.body;
    // In nlohmann's brace syntax a list of pairs that each start with a string becomes an object,
    // and other lists become arrays. So each line of the table is an object and the three lines
    // together are an array.
    const json expected = {
        {"cmd", "get_top"},
        {"top",
         {{{"rank", 1}, {"username", "Ann"}, {"score", 1200}},
          {{"rank", 2}, {"username", "Bob"}, {"score", 1200}},
          {{"rank", 3}, {"username", "Cid7"}, {"score", -40}}}},
        {"player", {{"rank", 2}, {"username", "Bob"}, {"score", 1200}}},
    };
    EXPECT_EQ(top.Json(), expected);

    // A rename shows at once; the place stays.
    ASSERT_EQ(SetName(server, bob, "Bobby").status, 200);
    EXPECT_EQ(GetTop(server, "?player=" + bob.id).Json()["player"],
              (json{{"rank", 2}, {"username", "Bobby"}, {"score", 1200}}));
}

TEST_P(ScoreApiTest, TopCountAndOwnLineOptions) {
    // Twelve ranked players are two more than the default table holds. Scores fall from 100 to 89,
    // so P11 gets 100 - 11 = 89 and rank 12.
    std::vector<Player> players;
    for (int i = 0; i < 12; ++i) {
        players.push_back(Register(server));
        ASSERT_EQ(SetName(server, players.back(), "P" + std::to_string(i)).status, 200);
        ASSERT_TRUE(PlantScore(server, players.back(), 100 - i));
    }
    // Known to the server, but with neither name nor score.
    const Player newcomer = Register(server);

    // Without a count the table has 10 lines; without a player the own line is rank 0.
    const json plain = GetTop(server).Json();
    EXPECT_EQ(plain["top"].size(), 10u);
    EXPECT_EQ(plain["player"], (json{{"rank", 0}, {"username", ""}, {"score", 0}}));

    // The count shortens the table only. P11 is far below the third line and still gets its true
    // rank.
    const json three = GetTop(server, "?count=3&player=" + players[11].id).Json();
    EXPECT_EQ(three["top"].size(), 3u);
    EXPECT_EQ(three["player"], (json{{"rank", 12}, {"username", "P11"}, {"score", 89}}));

    // A known player without name or score gets the same empty line as a request that names no
    // player. An id nobody holds is an error instead, as the cases below show.
    EXPECT_EQ(GetTop(server, "?player=" + newcomer.id).Json()["player"],
              (json{{"rank", 0}, {"username", ""}, {"score", 0}}));

    struct Case {
        std::string query;
        long status;
    };
    // Counts are accepted from 1 to 100, so both ends and the values just outside them are tried.
    // A well-formed id that nobody holds gives 404, while text that is no id gives 400; the last
    // query is ' OR 1=1 in percent encoding.
    for (const Case& testCase : std::vector<Case>{{"?count=1", 200},
                                                  {"?count=100", 200},
                                                  {"?count=0", 400},
                                                  {"?count=101", 400},
                                                  {"?count=-1", 400},
                                                  {"?count=ten", 400},
                                                  {"?count=", 400},
                                                  {"?player=" + NewPlayerId(), 404},
                                                  {"?player=ZZ", 400},
                                                  {"?player=%27%20OR%201%3D1", 400}}) {
        const HttpResult reply = GetTop(server, testCase.query);
        EXPECT_EQ(reply.status, testCase.status) << testCase.query << " " << reply.body;
        if (reply.status != 200) {
            // at() throws when the key is missing, so an error reply of another shape also fails
            // the test.
            EXPECT_TRUE(reply.Json().at("error").is_string()) << testCase.query;
        }
    }
}

TEST_P(ScoreApiTest, ChangesWithoutTheRightTokenAreRefusedWith401) {
    const Player ann = Register(server);
    const Player eve = Register(server);
    ASSERT_EQ(SetName(server, ann, "Ann").status, 200);
    ASSERT_TRUE(PlantScore(server, ann, 500));
    // Kept as raw text, so a change in the table or in Ann's own line shows in the comparison at
    // the end.
    const std::string before = GetTop(server, "?player=" + ann.id).body;

    const std::string nameUrl = server.Url("/api/players/" + ann.id + "/name");
    // The name itself is acceptable, so the token alone decides. If one of the calls below got
    // through, Ann would turn into Eve and the last comparison would fail.
    const std::string name = R"({"username":"Eve"})";
    // For the changed digit, substr keeps the first 63 characters and the last one becomes 1 if it
    // was 0 and 0 otherwise, so the result differs from the real token in just one place.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"no token", {}},
        {"another player's token", {"Authorization: Bearer " + eve.token}},
        {"a made-up token", {"Authorization: Bearer " + NewToken()}},
        {"token with one digit changed",
         {"Authorization: Bearer " + ann.token.substr(0, 63) + (ann.token.back() == '0' ? "1" : "0")}},
        {"token in upper case",
         {"Authorization: Bearer " +
          [&] {
              // Only the case of the letters changes, which shows that a token has to match
              // exactly.
              std::string upper = ann.token;
              for (char& c : upper) c = static_cast<char>(std::toupper(c));
              return upper;
          }()}},
        {"other scheme", {"Authorization: Basic " + ann.token}},
        {"empty bearer", {"Authorization: Bearer "}},
    };
    for (const auto& [what, headers] : cases) {
        const HttpResult reply = Http({"PUT", nameUrl, name, headers});
        EXPECT_EQ(reply.status, 401) << what;
        // HTTP requires a 401 to name the expected scheme in this header.
        EXPECT_EQ(reply.Header("www-authenticate"), "Bearer") << what;
        EXPECT_TRUE(reply.Json().at("error").is_string());
    }
    // A good token for an id that is not its own, or for no player at all.
    for (const std::string& id : {eve.id, NewPlayerId(), std::string("nothex"), std::string("E857A7C4AC08D3C3")}) {
        // Another player's id, an unused one and text such as nothex all get the same status, so
        // the status does not tell which ids exist.
        const HttpResult reply = Http({"PUT", server.Url("/api/players/" + id + "/name"), name, {Auth(ann)}});
        EXPECT_EQ(reply.status, 401) << id;
    }
    EXPECT_EQ(GetTop(server, "?player=" + ann.id).body, before);
}

TEST_P(ScoreApiTest, BadNamesAreRefusedWith400) {
    const Player ann = Register(server);
    ASSERT_EQ(SetName(server, ann, "Ann").status, 200);
    ASSERT_TRUE(PlantScore(server, ann, 500));
    const std::string before = GetTop(server, "?player=" + ann.id).body;
    const std::string nameUrl = server.Url("/api/players/" + ann.id + "/name");

    const std::vector<std::pair<std::string, std::string>> cases = {
        {nameUrl, R"({"username":""})"},
        {nameUrl, R"({"username":"ThirteenChars"})"},
        {nameUrl, R"({"username":"Ann Lee"})"},
        {nameUrl, R"({"username":"O'Brien"})"},
        {nameUrl, R"({"username":"x\" OR 1=1"})"},
        {nameUrl, R"({"username":"a');DROP--"})"},
        {nameUrl, R"({"username":"Zo\u00eb"})"},
        {nameUrl, R"({"username":"Ann\u0000"})"},
        {nameUrl, R"({"username":"<b>x</b>"})"},
        {nameUrl, R"({"username":42})"},
        {nameUrl, R"({"username":null})"},
        {nameUrl, R"({"name":"Ann"})"},
        // Malformed JSON and bodies that are not objects.
        {nameUrl, R"({"username":)"},
        {nameUrl, R"({'username':'A'})"},
        {nameUrl, R"(username=A)"},
        {nameUrl, R"([{"username":"A"}])"},
        {nameUrl, R"(12)"},
        {nameUrl, ""},
        {nameUrl, "\xff\xfe{}"},
    };
    for (const auto& [url, body] : cases) {
        // The token is the right one each time, so the body is the only reason for a refusal.
        const HttpResult reply = Http({"PUT", url, body, {Auth(ann)}});
        EXPECT_EQ(reply.status, 400) << body;
        // With false as the last argument, parse returns a discarded value instead of throwing,
        // and is_object() is false for it. A reply that is not JSON then fails for this one body
        // and the loop goes on.
        const json error = json::parse(reply.body, nullptr, false);
        // contains has to come before the lookup, because operator[] on a const object must not be
        // given a missing key.
        EXPECT_TRUE(error.is_object() && error.contains("error") && error["error"].is_string()) << body;
    }
    EXPECT_EQ(GetTop(server, "?player=" + ann.id).body, before);

    // The ends of the accepted range, and a key the server does not read.
    for (const std::string body :
         {R"({"username":"A"})", R"({"username":"Twelve12Char"})", R"({"username":"SELECT1FROM", "extra":1})"}) {
        EXPECT_EQ(Http({"PUT", nameUrl, body, {Auth(ann)}}).status, 200) << body;
    }
    // The three names were set one after the other, so the last one stays. Rank and score are
    // still those from before the refusals.
    EXPECT_EQ(GetTop(server, "?player=" + ann.id).Json()["player"],
              (json{{"rank", 1}, {"username", "SELECT1FROM"}, {"score", 500}}));
}

TEST_P(ScoreApiTest, BodiesOverTheLimitAreRefusedWith413) {
    const Player ann = Register(server);
    const std::string url = server.Url("/api/players/" + ann.id + "/name");
    // A body of exactly the limit is still accepted.
    const std::size_t limit = HttpServerOptions{}.maxBodyBytes;
    std::string fits = R"({"username":"Fits"})";
    // Spaces go in before the closing brace, where JSON allows them, so the body stays valid. The
    // short body has 19 characters, so limit - 19 spaces bring it to the limit exactly.
    fits.insert(fits.size() - 1, std::string(limit - fits.size(), ' '));
    ASSERT_EQ(fits.size(), limit);
    EXPECT_EQ(Http({"PUT", url, fits, {Auth(ann)}}).status, 200);

    // Whole JSON with an acceptable name, so size is the only thing wrong with it. The padding
    // alone is as long as the limit and the text around it goes beyond.
    const std::string tooBig = R"({"username":"TooBig", "pad":")" + std::string(limit, 'x') + "\"}";
    // A chunked request announces no length, so its size shows only while it arrives; with a
    // Content-Length it is known from the headers.
    for (const bool chunked : {false, true}) {
        HttpCall call{"PUT", url, tooBig, {Auth(ann)}};
        call.chunked = chunked;
        const HttpResult reply = Http(call);
        EXPECT_EQ(reply.status, 413) << (chunked ? "chunked" : "with length");
        EXPECT_TRUE(reply.Json().at("error").is_string());
    }
    // The name from the body at the limit is still there, so neither of the larger ones was
    // applied. Ann has no score, but her own line carries the name all the same.
    EXPECT_EQ(GetTop(server, "?player=" + ann.id).Json()["player"]["username"], "Fits");
}

TEST_P(ScoreApiTest, UnknownPathsAndWrongMethods) {
    const Player ann = Register(server);
    struct Case {
        std::string method;
        std::string path;
        long status;
        // Empty means that the Allow header is not checked for this case.
        std::string allow;
    };
    // No case sends a token. Wrong methods on a player's paths still give 405, so the method is
    // judged before the token, and only GET on the player itself gets as far as 401. The score
    // path is known but retired: 410, not 404 or 405.
    for (const Case& testCase : std::vector<Case>{
             {"GET", "/api/nothing", 404, ""},
             {"GET", "/api/players/" + ann.id, 401, ""},
             {"GET", "/api/players/" + ann.id + "/games", 405, "POST"},
             {"PUT", "/api/players/" + ann.id + "/seeds", 405, "POST"},
             {"POST", "/api/players/" + ann.id, 405, "GET"},
             {"PUT", "/api/players/" + ann.id + "/rank", 404, ""},
             {"GET", "/api/players", 405, "POST"},
             {"POST", "/api/top", 405, "GET"},
             {"PUT", "/api/players/" + ann.id + "/score", 410, ""},
             {"DELETE", "/api/players/" + ann.id + "/score", 410, ""},
             {"POST", "/api/players/" + ann.id + "/name", 405, "PUT"},
             {"POST", "/", 405, "GET"},
         }) {
        const HttpResult reply = Http({testCase.method, server.Url(testCase.path)});
        EXPECT_EQ(reply.status, testCase.status) << testCase.method << " " << testCase.path;
        EXPECT_TRUE(reply.Json().at("error").is_string());
        if (!testCase.allow.empty()) {
            EXPECT_EQ(reply.Header("allow"), testCase.allow);
        }
    }
}

TEST_P(ScoreApiTest, LeaderboardPageAndScriptAreServed) {
    const HttpResult page = Http({"GET", server.Url("/")});
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.Header("content-type"), "text/html; charset=utf-8");
    // Ties the parts together: the page has to load the script by the path requested below, and
    // the script has to call the endpoint that serves the table.
    EXPECT_NE(page.body.find("<script src=\"/leaderboard.js\">"), std::string::npos);
    EXPECT_NE(page.body.find("name=\"viewport\""), std::string::npos);
    const HttpResult script = Http({"GET", server.Url("/leaderboard.js")});
    EXPECT_EQ(script.status, 200);
    EXPECT_EQ(script.Header("content-type"), "text/javascript; charset=utf-8");
    EXPECT_NE(script.body.find("/api/top"), std::string::npos);
}

// The value goes to MakeStore and, through the lambda, becomes the end of the test's name, as in
// /redis. GoogleTest wants such a suffix to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Storages, ScoreApiTest, testing::Values("sqlite", "redis"),
                         [](const testing::TestParamInfo<std::string>& kind) { return kind.param; });

TEST(ScoreApiRateLimitTest, EachAddressHasItsOwnBudget) {
    StoreKit kit = MakeStore("sqlite");
    HttpServerOptions options = InProcessServer::Unlimited();
    // Half a request a second means one comes back every two seconds. The burst of three is spent
    // at once, so the fourth call is refused as long as the calls together take less than that.
    options.ratePerSecond = 0.5;
    options.rateBurst = 3;
    InProcessServer server(*kit.store, options);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Http({"GET", server.Url("/api/top")}).status, 200);
    }
    const HttpResult refused = Http({"GET", server.Url("/api/top")});
    EXPECT_EQ(refused.status, 429);
    EXPECT_TRUE(refused.Json().at("error").is_string());
    // The header counts whole seconds. A wait of a fraction must not be given as 0, which would
    // tell the client to try again at once.
    EXPECT_GE(std::stoi(refused.Header("retry-after")), 1);
    // Refusals reach every endpoint, also changes with a body.
    EXPECT_EQ(Http({"POST", server.Url("/api/players")}).status, 429);

    // Another client address (a loopback alias) is not affected.
    HttpCall other{"GET", server.Url("/api/top")};
    other.sourceAddress = "127.0.0.2";
    EXPECT_EQ(Http(other).status, 200);
}

TEST(ScoreApiStorageFailureTest, UnreachableRedisGives503WithAJsonError) {
    // Held by pointer so that the process can be ended in the middle of the test while store and
    // server live on.
    auto redis = std::make_unique<RedisProcess>();
    RedisScoreStore store(redis->Address(), "vantel:", 4, std::chrono::milliseconds(500));
    InProcessServer server(store);
    // Has to come before the reset: registering needs the storage, and the rename below needs a
    // player with a token.
    const Player ann = Register(server);
    redis.reset();
    // A registration, a read and a change with a token, so the failure is met on three different
    // paths. The list is complete before the first reply is checked.
    for (const HttpResult& reply :
         {Http({"POST", server.Url("/api/players"), "{}", kJsonHeader}), GetTop(server), SetName(server, ann, "Ann")}) {
        EXPECT_EQ(reply.status, 503);
        EXPECT_TRUE(reply.Json().at("error").is_string());
    }
    // The page itself needs no storage.
    EXPECT_EQ(Http({"GET", server.Url("/")}).status, 200);
}

TEST(ScoreApiLogTest, OneLinePerRequestAndNeverATokenOrBody) {
    StoreKit kit = MakeStore("sqlite");
    TempDir dir;
    const auto logPath = dir.Path() / "requests.log";
    std::FILE* file = std::fopen(logPath.c_str(), "w");
    ASSERT_NE(file, nullptr);
    // Outlives the block below, because the token is searched for in the finished log.
    Player ann;
    {
        // The server is declared after the log and so destroyed before it, and both are gone
        // before fclose. Closing the file inside the block would leave the log with a dead handle.
        RequestLog log(file);
        InProcessServer server(*kit.store, InProcessServer::Unlimited(), &log);
        ann = Register(server);
        ASSERT_EQ(SetName(server, ann, "Ann").status, 200);
        ASSERT_EQ(Http({"PUT",
                        server.Url("/api/players/" + ann.id + "/name"),
                        R"({"username":"Zed98765"})",
                        {"Authorization: Bearer " + NewToken()}})
                      .status,
                  401);
        ASSERT_EQ(GetTop(server, "?player=" + ann.id).status, 200);
        // %0A is an encoded line feed. Written to the log as it is, it would split this entry in
        // two.
        ASSERT_EQ(Http({"GET", server.Url("/no%0Aline")}).status, 404);
    }
    std::fclose(file);

    std::ifstream in(logPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // One registration, two renames, one table and one unknown path make five requests.
    ASSERT_EQ(lines.size(), 5u);
    // A line is written when its reply has gone out, so lines of requests
    // that follow each other closely may swap places.
    auto count = [&](const std::string& fragment) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    };
    // The spaces at both ends keep a fragment from matching inside a longer path or number.
    EXPECT_EQ(count(" 127.0.0.1 POST /api/players 201 "), 1);
    EXPECT_EQ(count(" 127.0.0.1 PUT /api/players/" + ann.id + "/name 200 "), 1);
    EXPECT_EQ(count(" 127.0.0.1 PUT /api/players/" + ann.id + "/name 401 "), 1);
    // The request carried ?player= with an id, so this also shows that the query is left out of
    // the log.
    EXPECT_EQ(count(" 127.0.0.1 GET /api/top 200 "), 1);
    // Control characters in a path cannot start a forged line.
    EXPECT_EQ(count(" 127.0.0.1 GET /no?line 404 "), 1);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(ann.token), std::string::npos);
        // Neither name can turn up by chance inside an id, since n and Z are not hex digits.
        EXPECT_EQ(line.find("Ann"), std::string::npos);
        EXPECT_EQ(line.find("Zed98765"), std::string::npos);
    }
}

}  // namespace
