// Both storages against the real thing (an SQLite file, a redis-server of
// the test's own), held to the same ranking rules.

#include "ServerTestSupport.h"

#include "server/PlayerTokens.h"
#include "server/SqliteScoreStore.h"

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <thread>

using namespace VantelServer;
using namespace VantelServerTest;

namespace {

class ScoreStoreTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { kit = MakeStore(GetParam()); }
    ScoreStore& Store() { return *kit.store; }

    // Creates a player named after its id.
    std::string Add(const std::string& name)
    {
        const std::string id = NewPlayerId();
        EXPECT_TRUE(Store().CreatePlayer(id, HashToken(NewToken())));
        EXPECT_TRUE(Store().SetName(id, name));
        ids[name] = id;
        return id;
    }

    std::vector<std::string> Names(int32_t count = 100)
    {
        std::vector<std::string> names;
        for (const auto& entry : Store().Top(count, std::nullopt).top) {
            names.push_back(entry.username);
        }
        return names;
    }

    StoreKit kit;
    std::map<std::string, std::string> ids;
};

struct Submission {
    std::string name;
    int32_t score;
};

struct RankingCase {
    const char* what;
    std::vector<Submission> submissions;
    std::vector<std::string> expected;
};

TEST_P(ScoreStoreTest, RanksByScoreDescendingWithEarlierSubmissionAheadOnTies)
{
    const std::vector<RankingCase> cases = {
        {"higher score first", {{"A", 10}, {"B", 30}, {"C", 20}}, {"B", "C", "A"}},
        {"equal scores keep submission order", {{"A", 50}, {"B", 50}, {"C", 50}}, {"A", "B", "C"}},
        {"the same score again keeps the place", {{"A", 50}, {"B", 50}, {"A", 50}}, {"A", "B"}},
        {"a changed score is a new submission", {{"A", 50}, {"B", 50}, {"A", 40}, {"A", 50}}, {"B", "A"}},
        {"a lower score moves down", {{"A", 90}, {"B", 50}, {"A", 10}}, {"B", "A"}},
        {"negative scores and the 32-bit ends",
         {{"A", -5}, {"B", 2147483647}, {"C", -2147483647 - 1}, {"D", 0}},
         {"B", "D", "A", "C"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        kit = MakeStore(GetParam());
        ids.clear();
        for (const auto& submission : testCase.submissions) {
            if (!ids.count(submission.name)) {
                Add(submission.name);
            }
            ASSERT_TRUE(Store().SetScore(ids[submission.name], submission.score));
        }
        EXPECT_EQ(Names(), testCase.expected);
        const TopTable table = Store().Top(100, std::nullopt);
        for (size_t i = 0; i < table.top.size(); ++i) {
            EXPECT_EQ(table.top[i].rank, static_cast<int32_t>(i + 1));
        }
    }
}

TEST_P(ScoreStoreTest, SetScoreReturnsTheRankAndTopKeepsOnlyCount)
{
    Add("A");
    Add("B");
    Add("C");
    EXPECT_EQ(Store().SetScore(ids["A"], 100), 1);
    EXPECT_EQ(Store().SetScore(ids["B"], 200), 1);
    EXPECT_EQ(Store().SetScore(ids["C"], 150), 2);
    EXPECT_EQ(Store().SetScore(ids["A"], 100), 3);

    const TopTable table = Store().Top(2, ids["A"]);
    ASSERT_EQ(table.top.size(), 2u);
    EXPECT_EQ(table.top[0], (ScoreEntry{1, "B", 200}));
    EXPECT_EQ(table.top[1], (ScoreEntry{2, "C", 150}));
    // The own line carries the true rank even when it is beyond the table.
    EXPECT_EQ(table.player, (ScoreEntry{3, "A", 100}));
}

TEST_P(ScoreStoreTest, OwnLineOfUnrankedAndUnknownPlayers)
{
    const std::string id = Add("Newcomer");
    const TopTable table = Store().Top(10, id);
    EXPECT_TRUE(table.top.empty());
    EXPECT_EQ(table.player, (ScoreEntry{0, "Newcomer", 0}));

    EXPECT_FALSE(Store().Top(10, NewPlayerId()).player.has_value());
    EXPECT_FALSE(Store().Top(10, std::nullopt).player.has_value());
}

TEST_P(ScoreStoreTest, PlayersAndTokenHashes)
{
    const std::string id = NewPlayerId();
    const std::string hash = HashToken(NewToken());
    EXPECT_FALSE(Store().TokenHash(id).has_value());
    EXPECT_TRUE(Store().CreatePlayer(id, hash));
    EXPECT_EQ(Store().TokenHash(id), hash);
    // A taken id is refused and keeps its first token.
    EXPECT_FALSE(Store().CreatePlayer(id, HashToken(NewToken())));
    EXPECT_EQ(Store().TokenHash(id), hash);

    const std::string unknown = NewPlayerId();
    EXPECT_FALSE(Store().SetName(unknown, "Ghost"));
    EXPECT_FALSE(Store().SetScore(unknown, 5).has_value());
    EXPECT_FALSE(Store().TokenHash(unknown).has_value());
    EXPECT_TRUE(Store().Top(10, std::nullopt).top.empty());
}

TEST_P(ScoreStoreTest, NamesWithQuotesAndSqlFragmentsAreStoredLiterally)
{
    // The service refuses such names; the stores must still never let a
    // value change a statement.
    const std::vector<std::string> names = {
        "Robert'); DROP TABLE players;--",
        "\" OR \"1\"=\"1",
        "x' OR '1'='1",
        "a\\b%_*?[]",
        "redis.call('FLUSHALL')",
        "-- comment",
    };
    int32_t score = 1000;
    for (const auto& name : names) {
        Add(name);
        ASSERT_TRUE(Store().SetScore(ids[name], score--));
    }
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Store().Top(10, ids[names[0]]).player->username, names[0]);
}

TEST_P(ScoreStoreTest, ConcurrentSubmissionsLeaveOneConsistentTable)
{
    constexpr int kPlayers = 16;
    constexpr int kRounds = 25;
    std::vector<std::string> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(Add("P" + std::to_string(i)));
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        threads.emplace_back([&, i] {
            for (int round = 0; round < kRounds; ++round) {
                Store().SetScore(players[static_cast<size_t>(i)], (i * 7 + round) % 10);
                Store().Top(5, players[static_cast<size_t>(i)]);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const TopTable table = Store().Top(100, std::nullopt);
    ASSERT_EQ(table.top.size(), static_cast<size_t>(kPlayers));
    for (int i = 0; i < kPlayers; ++i) {
        const ScoreEntry& entry = table.top[static_cast<size_t>(i)];
        EXPECT_EQ(entry.rank, i + 1);
        if (i > 0) {
            EXPECT_GE(table.top[static_cast<size_t>(i - 1)].score, entry.score);
        }
        // Each player's last submission is what stays.
        const int player = std::stoi(entry.username.substr(1));
        EXPECT_EQ(entry.score, (player * 7 + kRounds - 1) % 10);
        EXPECT_EQ(Store().Top(1, players[static_cast<size_t>(player)]).player->rank, i + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Storages, ScoreStoreTest, testing::Values("sqlite", "redis"),
                         [](const testing::TestParamInfo<std::string>& kind) { return kind.param; });

TEST(SqliteScoreStoreTest, TableSurvivesReopening)
{
    TempDir dir;
    const std::string path = (dir.Path() / "scores.db").string();
    const std::string id = NewPlayerId();
    const std::string second = NewPlayerId();
    {
        SqliteScoreStore store(path);
        ASSERT_TRUE(store.CreatePlayer(id, HashToken("t")));
        ASSERT_TRUE(store.SetName(id, "Ann"));
        ASSERT_TRUE(store.SetScore(id, 700));
    }
    SqliteScoreStore store(path);
    EXPECT_EQ(store.Top(10, id).player, (ScoreEntry{1, "Ann", 700}));
    // Submission order continues after reopening: a tie goes behind.
    ASSERT_TRUE(store.CreatePlayer(second, HashToken("u")));
    ASSERT_TRUE(store.SetName(second, "Bob"));
    EXPECT_EQ(store.SetScore(second, 700), 2);
}

TEST(SqliteScoreStoreTest, UnopenableFileIsAStorageError)
{
    TempDir dir;
    EXPECT_THROW(SqliteScoreStore((dir.Path() / "missing" / "scores.db").string()), StorageError);
}

TEST(RedisScoreStoreTest, UnreachableServerIsAStorageError)
{
    TempDir dir;
    RedisAddress address;
    address.unixSocket = (dir.Path() / "nobody.sock").string();
    EXPECT_THROW(RedisScoreStore store(address), StorageError);
}

TEST(RedisScoreStoreTest, StoppedServerGivesStorageErrorsNotCrashes)
{
    auto redis = std::make_unique<RedisProcess>();
    RedisScoreStore store(redis->Address(), "t:", 2, std::chrono::milliseconds(500));
    const std::string id = NewPlayerId();
    ASSERT_TRUE(store.CreatePlayer(id, HashToken("t")));
    redis.reset();
    EXPECT_THROW(store.SetScore(id, 1), StorageError);
    EXPECT_THROW(store.Top(10, id), StorageError);
}

TEST(RedisScoreStoreTest, KeepsWorkingAfterRedisForgetsItsScripts)
{
    RedisProcess redis;
    RedisScoreStore store(redis.Address());
    const std::string id = NewPlayerId();
    ASSERT_TRUE(store.CreatePlayer(id, HashToken("t")));
    ASSERT_TRUE(store.SetName(id, "Ann"));
    ASSERT_EQ(store.SetScore(id, 10), 1);
    // What a restart of Redis without persistence of scripts looks like.
    redisContext* context = redisConnectUnix(redis.Address().unixSocket.c_str());
    ASSERT_TRUE(context != nullptr && context->err == 0);
    freeReplyObject(redisCommand(context, "SCRIPT FLUSH"));
    redisFree(context);
    EXPECT_EQ(store.SetScore(id, 20), 1);
    EXPECT_EQ(store.Top(10, id).player, (ScoreEntry{1, "Ann", 20}));
}

TEST(RedisAddressTest, ParsesHostPortAndSocketPaths)
{
    EXPECT_EQ(RedisAddress::Parse("127.0.0.1:6379").ToString(), "127.0.0.1:6379");
    EXPECT_EQ(RedisAddress::Parse("[::1]:7000").host, "::1");
    EXPECT_EQ(RedisAddress::Parse("/run/redis.sock").unixSocket, "/run/redis.sock");
    EXPECT_EQ(RedisAddress::Parse("unix:/tmp/r.sock").unixSocket, "/tmp/r.sock");
    for (const char* bad : {"", "localhost", "host:", ":6379", "host:0", "host:65536", "host:12x", "unix:"}) {
        EXPECT_THROW(RedisAddress::Parse(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
