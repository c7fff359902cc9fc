// Both storages against the real thing (an SQLite file, a redis-server of
// the test's own), held to the same ranking rules.

#include "ServerTestSupport.h"

#include "server/PlayerTokens.h"
#include "server/SqliteScoreStore.h"

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <ctime>
#include <limits>
#include <random>
#include <sqlite3.h>
#include <thread>

using namespace VantelServer;
using namespace VantelServerTest;

namespace {

// Calls the stores directly, with no HTTP between, and holds SQLite and Redis to the same results.
// A higher score ranks first; on a tie the player who reached the score earlier stays ahead, and
// sending an unchanged score does not count as a new submission. Most ranking tests create players
// with Add, submit with SetScore, and read the order back through Names or Top. The suites after
// the instantiation cover what only one storage has: reopening and carrying over a file for
// SQLite; restarts, lost scripts, passwords and persistence for Redis.
class ScoreStoreTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { kit = MakeStore(GetParam()); }
    // Goes through kit on each call, because the ranking test replaces kit between its cases.
    ScoreStore& Store() { return *kit.store; }

    // Creates a player named after its id.
    std::string Add(const std::string& name) {
        // The id does not depend on the name; ids is what links the two. Adding a name twice would
        // make two players and leave only the second reachable through ids.
        const std::string id = NewPlayerId();
        // ASSERT macros return without a value and so do not compile in a function that returns a
        // string, which leaves EXPECT.
        EXPECT_TRUE(Store().CreatePlayer(id, HashToken(NewToken())));
        EXPECT_TRUE(Store().SetName(id, name));
        ids[name] = id;
        return id;
    }

    // Gives the names from rank 1 downwards; nullopt means that no own line is asked for.
    std::vector<std::string> Names(int32_t count = 100) {
        std::vector<std::string> names;
        for (const auto& entry : Store().Top(count, std::nullopt).top) {
            names.push_back(entry.username);
        }
        return names;
    }

    StoreKit kit;
    std::map<std::string, std::string> ids;
};

// One call of SetScore. The order within a list is the order of submission, which settles ties.
struct Submission {
    std::string name;
    int32_t score;
};

struct RankingCase {
    const char* what;
    std::vector<Submission> submissions;
    std::vector<std::string> expected;
};

TEST_P(ScoreStoreTest, RanksByScoreDescendingWithEarlierSubmissionAheadOnTies) {
    // The third and fourth case differ in one step. Sending 50 twice leaves A ahead of B, but
    // going to 40 and back makes A's 50 newer than B's, so A drops behind. The lowest score is
    // written as -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit int.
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
        // Each case starts from an empty store. The ids have to go with it, or the names would
        // lead to players the new store does not know and SetScore would return nothing.
        kit = MakeStore(GetParam());
        ids.clear();
        for (const auto& submission : testCase.submissions) {
            // A name may occur several times in a case, and only its first submission may create
            // the player.
            if (!ids.count(submission.name)) {
                Add(submission.name);
            }
            ASSERT_TRUE(Store().SetScore(ids[submission.name], submission.score));
        }
        EXPECT_EQ(Names(), testCase.expected);
        const TopTable table = Store().Top(100, std::nullopt);
        for (size_t i = 0; i < table.top.size(); ++i) {
            // Ranks run on without gaps or repeats, also across ties.
            EXPECT_EQ(table.top[i].rank, static_cast<int32_t>(i + 1));
        }
    }
}

TEST_P(ScoreStoreTest, SetScoreReturnsTheRankAndTopKeepsOnlyCount) {
    Add("A");
    Add("B");
    Add("C");
    EXPECT_EQ(Store().SetScore(ids["A"], 100), 1);
    EXPECT_EQ(Store().SetScore(ids["B"], 200), 1);
    EXPECT_EQ(Store().SetScore(ids["C"], 150), 2);
    // An unchanged score keeps its place but still returns the current rank, which is 3 by now,
    // behind 200 and 150.
    EXPECT_EQ(Store().SetScore(ids["A"], 100), 3);

    const TopTable table = Store().Top(2, ids["A"]);
    ASSERT_EQ(table.top.size(), 2u);
    EXPECT_EQ(table.top[0], (ScoreEntry{1, "B", 200}));
    EXPECT_EQ(table.top[1], (ScoreEntry{2, "C", 150}));
    // The own line carries the true rank even when it is beyond the table.
    EXPECT_EQ(table.player, (ScoreEntry{3, "A", 100}));
}

TEST_P(ScoreStoreTest, OwnLineOfUnrankedAndUnknownPlayers) {
    const std::string id = Add("Newcomer");
    const TopTable table = Store().Top(10, id);
    EXPECT_TRUE(table.top.empty());
    // A player without a score has rank 0 and score 0 but a real name. An unknown id gives no own
    // line at all, which is how a caller tells the two apart.
    EXPECT_EQ(table.player, (ScoreEntry{0, "Newcomer", 0}));

    EXPECT_FALSE(Store().Top(10, NewPlayerId()).player.has_value());
    EXPECT_FALSE(Store().Top(10, std::nullopt).player.has_value());
}

TEST_P(ScoreStoreTest, PlayersAndTokenHashes) {
    const std::string id = NewPlayerId();
    const std::string hash = HashToken(NewToken());
    EXPECT_FALSE(Store().TokenHash(id).has_value());
    EXPECT_TRUE(Store().CreatePlayer(id, hash));
    EXPECT_EQ(Store().TokenHash(id), hash);
    // A taken id is refused and keeps its first token.
    EXPECT_FALSE(Store().CreatePlayer(id, HashToken(NewToken())));
    EXPECT_EQ(Store().TokenHash(id), hash);

    const std::string unknown = NewPlayerId();
    // Calls on an unknown id have to fail without creating the player as a side effect, so the
    // hash and the table are looked at afterwards.
    EXPECT_FALSE(Store().SetName(unknown, "Ghost"));
    EXPECT_FALSE(Store().SetScore(unknown, 5).has_value());
    EXPECT_FALSE(Store().TokenHash(unknown).has_value());
    EXPECT_TRUE(Store().Top(10, std::nullopt).top.empty());
}

TEST_P(ScoreStoreTest, NamesWithQuotesAndSqlFragmentsAreStoredLiterally) {
    // The service refuses such names; the stores must still never let a
    // value change a statement.
    const std::vector<std::string> names = {
        "Robert'); DROP TABLE players;--", "\" OR \"1\"=\"1", "x' OR '1'='1", "a\\b%_*?[]",
        "redis.call('FLUSHALL')",          "-- comment",
    };
    int32_t score = 1000;
    for (const auto& name : names) {
        Add(name);
        // Falling scores, 1000, 999 and so on, put the names into the table in the order listed,
        // so a single comparison checks them all.
        ASSERT_TRUE(Store().SetScore(ids[name], score--));
    }
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Store().Top(10, ids[names[0]]).player->username, names[0]);
}

TEST_P(ScoreStoreTest, ConcurrentSubmissionsLeaveOneConsistentTable) {
    constexpr int kPlayers = 16;
    constexpr int kRounds = 25;
    std::vector<std::string> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(Add("P" + std::to_string(i)));
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        // The number i is captured by value because the loop changes it. The rest is taken by
        // reference: players is complete before the first thread starts and only read from then
        // on, and the threads are joined before the test returns.
        threads.emplace_back([&, i] {
            for (int round = 0; round < kRounds; ++round) {
                // Only ten different scores for sixteen players, so ties and changes of place
                // happen all the time.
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
            // Which of two tied players came first depends on the threads, so no fixed order can
            // be expected, only that scores do not rise down the table.
            EXPECT_GE(table.top[static_cast<size_t>(i - 1)].score, entry.score);
        }
        // Each player's last submission is what stays.
        const int player = std::stoi(entry.username.substr(1));
        // The last round is 24, so player 3, for example, ends with (3 * 7 + 24) % 10 = 5.
        EXPECT_EQ(entry.score, (player * 7 + kRounds - 1) % 10);
        // Asked for one by one, the rank in the own line has to agree with the position in the
        // full table.
        EXPECT_EQ(Store().Top(1, players[static_cast<size_t>(player)]).player->rank, i + 1);
    }
}

TEST_P(ScoreStoreTest, PurgeRemovesOnlyPlayersWithNeitherNameNorScoreRegisteredBeforeTheCutoff) {
    const std::string idle = NewPlayerId();
    const std::string named = NewPlayerId();
    const std::string scored = NewPlayerId();
    // Seeds keep a player from being purged just as a name or a score does, though the name of the
    // test mentions only those two.
    const std::string seeded = NewPlayerId();  // holds seeds it has not played yet
    for (const auto& id : {idle, named, scored, seeded}) {
        ASSERT_TRUE(Store().CreatePlayer(id, HashToken(id)));
    }
    ASSERT_TRUE(Store().SetName(named, "Ann"));
    ASSERT_TRUE(Store().SetScore(scored, 40));
    ASSERT_TRUE(Store().AddSeeds(seeded, {{"0123456789abcdef", 9}}, 20));
    // Taken after the registrations. A cutoff an hour back spares all four players, and one ten
    // seconds ahead takes in even those registered within this second.
    const std::time_t now = std::time(nullptr);

    EXPECT_EQ(Store().PurgeIdlePlayers(now - 3600), 0);
    EXPECT_TRUE(Store().TokenHash(idle).has_value());

    EXPECT_EQ(Store().PurgeIdlePlayers(now + 10), 1);
    EXPECT_FALSE(Store().TokenHash(idle).has_value());
    // A purged id is unknown again, and a late rename must not bring it back.
    EXPECT_FALSE(Store().SetName(idle, "Late"));
    EXPECT_TRUE(Store().TokenHash(named).has_value());
    EXPECT_TRUE(Store().TokenHash(scored).has_value());
    EXPECT_EQ(Store().SeedOf(seeded, "0123456789abcdef"), SeedState::Unused);
    // Kept for its score alone, hence the empty name.
    EXPECT_EQ(Store().Top(10, scored).player, (ScoreEntry{1, "", 40}));
    // A second run with the same cutoff finds nothing left, so the count covers only players
    // removed by that call.
    EXPECT_EQ(Store().PurgeIdlePlayers(now + 10), 0);
}

TEST_P(ScoreStoreTest, RanksAgreeWithAFullCountAfterManyChangesAcrossTheWholeScoreRange) {
    // Scores on both sides of every byte boundary of the unsigned score,
    // both ends of the range, and random ones; many ties.
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    const int32_t highest = std::numeric_limits<int32_t>::max();
    // Counted up from the lowest value, -65537 is 0x7ffeffff and -65536 is 0x7fff0000, so
    // neighbours in this list differ in several bytes at once.
    std::vector<int32_t> scores = {lowest,   lowest + 1,    lowest + 255, lowest + 256, -65537, -65536,
                                   -257,     -256,          -255,         -1,           0,      1,
                                   255,      256,           257,          65535,        65536,  16777215,
                                   16777216, highest - 256, highest - 1,  highest};
    // The fixed seed makes the sequence of players and scores the same on each run, so a failing
    // step can be reproduced. The standard fixes the output of mt19937.
    std::mt19937 random(20261230);
    for (int i = 0; i < 20; ++i) {
        // The generator gives 32 unsigned bits; as int32_t, those from 2147483648 up become
        // negative, so both halves of the range are drawn.
        scores.push_back(static_cast<int32_t>(random()));
    }
    // The test's own record of a player, kept beside the store: the score and the number of the
    // submission that set it. No score means not ranked yet.
    struct Model {
        std::string id;
        std::optional<int32_t> score;
        int64_t seq = 0;
    };
    std::vector<Model> players(60);
    for (auto& player : players) {
        player.id = NewPlayerId();
        ASSERT_TRUE(Store().CreatePlayer(player.id, HashToken(player.id)));
    }
    // Finds the rank the slow way, by counting all players with a higher score or with the same
    // score and an earlier submission. The player asked about must have a score, because it is
    // dereferenced without a check.
    auto expectedRank = [&](const Model& who) {
        int32_t ahead = 0;
        for (const auto& other : players) {
            if (other.score && (*other.score > *who.score || (*other.score == *who.score && other.seq < who.seq))) {
                ++ahead;
            }
        }
        return ahead + 1;
    };
    int64_t submissions = 0;
    for (int step = 0; step < 400; ++step) {
        Model& player = players[random() % players.size()];
        const int32_t score = scores[random() % scores.size()];
        // An empty optional is unequal to any score, so the first submission always counts. The
        // same score again leaves seq alone, and raising it there would put the model's ties in
        // another order than the stores'.
        if (player.score != score) {
            player.score = score;
            player.seq = ++submissions;
        }
        // Checked after each step, so a rank that goes wrong is reported at the change that caused
        // it, not 400 steps later.
        ASSERT_EQ(Store().SetScore(player.id, score), expectedRank(player)) << "step " << step;
    }
    for (const auto& player : players) {
        // Players are picked at random, so some may never have had a score, and expectedRank
        // cannot be asked about those.
        if (player.score) {
            // One player's move shifts the ranks of others, and the steps above looked only at the
            // player who moved.
            EXPECT_EQ(Store().Top(1, player.id).player->rank, expectedRank(player));
        }
    }
}

// The string reaches SetUp through GetParam and chooses the storage there.
INSTANTIATE_TEST_SUITE_P(Storages, ScoreStoreTest, testing::Values("sqlite", "redis"),
                         [](const testing::TestParamInfo<std::string>& kind) { return kind.param; });

TEST(SqliteScoreStoreTest, TableSurvivesReopening) {
    TempDir dir;
    const std::string path = (dir.Path() / "scores.db").string();
    const std::string id = NewPlayerId();
    const std::string second = NewPlayerId();
    {
        // Lives only in this block, so the file is closed before the second store opens it.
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
    // Bob can only land behind Ann if the submission number was kept in the file. Counting from
    // the start again could give him the same number as Ann or a lower one.
    EXPECT_EQ(store.SetScore(second, 700), 2);
}

TEST(SqliteScoreStoreTest, AFileFromBeforeRankCountsAndRegistrationTimesIsCarriedOver) {
    TempDir dir;
    const std::string path = (dir.Path() / "scores.db").string();
    {
        // The layout of the first version of the file.
        sqlite3* db = nullptr;
        // Uses SQLite itself, because a file made through the store would already have the present
        // layout.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The submission numbers 1 to 3 agree with the stored counter. The fourth player has
        // neither name nor score, which makes it the one the purge can take at the end.
        ASSERT_EQ(sqlite3_exec(db, R"sql(
            CREATE TABLE players(id TEXT PRIMARY KEY, token_hash BLOB NOT NULL, name TEXT NOT NULL DEFAULT '',
                                 score INTEGER, seq INTEGER);
            CREATE INDEX players_rank ON players(score DESC, seq ASC) WHERE score IS NOT NULL;
            CREATE TABLE counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
            INSERT INTO counters VALUES('submission', 3);
            INSERT INTO players VALUES('00000000000000a1', x'01', 'Ann', 500, 2);
            INSERT INTO players VALUES('00000000000000b2', x'02', 'Bob', 900, 3);
            INSERT INTO players VALUES('00000000000000c3', x'03', 'Cid', 500, 1);
            INSERT INTO players VALUES('00000000000000d4', x'04', '', NULL, NULL);
        )sql",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    SqliteScoreStore store(path);
    // The totals of the bare-number endpoint were never checked: they leave
    // the table, the players and their names stay.
    EXPECT_TRUE(store.Top(10, std::nullopt).top.empty());
    EXPECT_EQ(store.Top(10, std::string("00000000000000a1")).player, (ScoreEntry{0, "Ann", 0}));
    EXPECT_EQ(store.Account("00000000000000b2"), (VerifiedAccount{0, 0}));
    // The counts start afresh and stay right through later changes.
    EXPECT_EQ(store.SetScore("00000000000000b2", 100), 1);
    EXPECT_EQ(store.SetScore("00000000000000a1", 500), 1);
    EXPECT_EQ(store.Top(10, std::string("00000000000000b2")).player->rank, 2);
    // The old idle player counts as registered when the file was carried over.
    EXPECT_EQ(store.PurgeIdlePlayers(std::time(nullptr) - 60), 0);
    // Only the nameless player goes. Cid has lost his score as well, but his name keeps him.
    EXPECT_EQ(store.PurgeIdlePlayers(std::time(nullptr) + 10), 1);
}

TEST(SqliteScoreStoreTest, UnopenableFileIsAStorageError) {
    TempDir dir;
    // SQLite creates a missing file but not a missing directory, so opening fails here.
    EXPECT_THROW(SqliteScoreStore((dir.Path() / "missing" / "scores.db").string()), StorageError);
}

TEST(RedisScoreStoreTest, UnreachableServerIsAStorageError) {
    TempDir dir;
    RedisAddress address;
    address.unixSocket = (dir.Path() / "nobody.sock").string();
    // The variable needs its name: RedisScoreStore(address); would declare a new variable called
    // address instead of connecting. The constructor itself has to throw, since nothing listens on
    // this socket and no other call follows.
    EXPECT_THROW(RedisScoreStore store(address), StorageError);
}

TEST(RedisScoreStoreTest, StoppedServerGivesStorageErrorsNotCrashes) {
    auto redis = std::make_unique<RedisProcess>();
    RedisScoreStore store(redis->Address(), "t:", 2, std::chrono::milliseconds(500));
    const std::string id = NewPlayerId();
    // A call that succeeds first, so the server is lost after the store has worked with it, not
    // before.
    ASSERT_TRUE(store.CreatePlayer(id, HashToken("t")));
    redis.reset();
    EXPECT_THROW(store.SetScore(id, 1), StorageError);
    EXPECT_THROW(store.Top(10, id), StorageError);
}

TEST(RedisScoreStoreTest, KeepsWorkingAfterRedisForgetsItsScripts) {
    RedisProcess redis;
    RedisScoreStore store(redis.Address());
    const std::string id = NewPlayerId();
    ASSERT_TRUE(store.CreatePlayer(id, HashToken("t")));
    ASSERT_TRUE(store.SetName(id, "Ann"));
    ASSERT_EQ(store.SetScore(id, 10), 1);
    // What a restart of Redis without persistence of scripts looks like.
    redisContext* context = redisConnectUnix(redis.Address().unixSocket.c_str());
    // hiredis returns a context with err set when connecting fails and null only when it cannot
    // allocate one, so both have to be checked.
    ASSERT_TRUE(context != nullptr && context->err == 0);
    // Redis now answers NOSCRIPT to a script called by its hash. The calls below succeed only if
    // the store copes with that.
    freeReplyObject(redisCommand(context, "SCRIPT FLUSH"));
    redisFree(context);
    EXPECT_EQ(store.SetScore(id, 20), 1);
    EXPECT_EQ(store.Top(10, id).player, (ScoreEntry{1, "Ann", 20}));
}

// Totals the bare-number endpoint stored (the old ranking set and score
// fields) were never checked: they are not ranked, the player and its name
// stay, and its first counted game ranks it.
TEST(RedisScoreStoreTest, TotalsOfTheOldLayoutAreNotRanked) {
    RedisProcess redis;
    RedisScoreStore store(redis.Address());
    const std::string id = NewPlayerId();
    ASSERT_TRUE(store.CreatePlayer(id, HashToken("t")));
    ASSERT_TRUE(store.SetName(id, "Ann"));
    redisContext* context = redisConnectUnix(redis.Address().unixSocket.c_str());
    ASSERT_TRUE(context != nullptr && context->err == 0);
    // The number is padded with zeros to twenty digits. Redis orders members with equal scores by
    // their text, and padding makes that the same as the order of the numbers.
    const std::string member = "00000000000000000001:" + id;
    freeReplyObject(
        redisCommand(context, "HSET vantel:player:%s score 2147483647 member %s", id.c_str(), member.c_str()));
    // The score goes in negated, because a sorted set runs from low to high and the best player
    // has to come first.
    freeReplyObject(redisCommand(context, "ZADD vantel:ranking -2147483647 %s", member.c_str()));
    redisFree(context);
    EXPECT_TRUE(store.Top(10, std::nullopt).top.empty());
    EXPECT_EQ(store.Top(10, id).player, (ScoreEntry{0, "Ann", 0}));
    EXPECT_EQ(store.Account(id), (VerifiedAccount{0, 0}));
    ASSERT_TRUE(store.AddSeeds(id, {{"s1", 7}}, 20));
    EXPECT_EQ(store.CommitGame(id, "s1", 0, 140).outcome, GameCommit::Accepted);
    // The first counted game sets the total to 140; the old 2147483647 is neither added nor kept.
    EXPECT_EQ(store.Top(10, id).player, (ScoreEntry{1, "Ann", 140}));
}

TEST(RedisScoreStoreTest, AfterARestartOfRedisNoCallFails) {
    RedisProcess redis;
    RedisScoreStore store(redis.Address(), "t:", 6, std::chrono::milliseconds(1000));
    // Fill the pool with several open connections.
    std::vector<std::thread> threads;
    // Calls that run at the same time make the store use several connections, at most one for each
    // of the six threads.
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([&] {
            for (int j = 0; j < 20; ++j) {
                store.Top(5, std::nullopt);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // The connections opened above are dead from here on, and the store has had no call in which
    // to notice it.
    redis.Stop();
    redis.Start();
    int failures = 0;
    // Ten calls, more than the six threads that could each have left a connection behind. Failures
    // are counted, so the result tells how many calls were hit.
    for (int i = 0; i < 10; ++i) {
        try {
            store.CreatePlayer(NewPlayerId(), HashToken("t"));
        } catch (const StorageError&) {
            ++failures;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(RedisScoreStoreTest, APasswordIsSentWithAuth) {
    RedisProcess redis({"--requirepass", "s3cret-pass"});
    // No password is given here, and the server has been told to demand one.
    EXPECT_THROW(RedisScoreStore(redis.Address(), "t:", 2, std::chrono::milliseconds(1000)), StorageError);
    // EXPECT_THROW would check only the type, and the text of the message matters here.
    try {
        RedisScoreStore wrong(redis.Address(), "t:", 2, std::chrono::milliseconds(1000), "wrong");
        ADD_FAILURE() << "a wrong password was taken";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find("refused the password"), std::string::npos) << error.what();
        // This works because the password is the word itself, so the message may not use that word
        // in any other sense either.
        EXPECT_EQ(std::string(error.what()).find("wrong"), std::string::npos) << "the password is never shown";
    }
    RedisScoreStore store(redis.Address(), "t:", 2, std::chrono::milliseconds(1000), "s3cret-pass");
    const std::string id = NewPlayerId();
    ASSERT_TRUE(store.CreatePlayer(id, HashToken("t")));
    EXPECT_EQ(store.SetScore(id, 5), 1);
}

TEST(RedisScoreStoreTest, WarnsWhenRedisKeepsNoAppendOnlyFile) {
    // Started without an appendonly option, which Redis leaves off by default.
    RedisProcess snapshotsOnly;
    const auto warning = RedisScoreStore(snapshotsOnly.Address()).PersistenceWarning();
    ASSERT_TRUE(warning.has_value());
    EXPECT_NE(warning->find("appendonly yes"), std::string::npos) << *warning;

    RedisProcess durable({"--appendonly", "yes"});
    EXPECT_FALSE(RedisScoreStore(durable.Address()).PersistenceWarning().has_value());
}

TEST(RedisAddressTest, ParsesHostPortAndSocketPaths) {
    EXPECT_EQ(RedisAddress::Parse("127.0.0.1:6379").ToString(), "127.0.0.1:6379");
    // An IPv6 address contains colons, so brackets mark where it ends and the port begins. They
    // are not part of the host.
    EXPECT_EQ(RedisAddress::Parse("[::1]:7000").host, "::1");
    EXPECT_EQ(RedisAddress::Parse("/run/redis.sock").unixSocket, "/run/redis.sock");
    // The prefix is dropped, so both ways of writing a socket give a plain path.
    EXPECT_EQ(RedisAddress::Parse("unix:/tmp/r.sock").unixSocket, "/tmp/r.sock");
    // Ports run from 1 to 65535, so 0 and 65536 are the nearest values outside. With 12x, reading
    // the digits and stopping at the x would wrongly give port 12, so the whole text has to be a
    // number.
    for (const char* bad : {"", "localhost", "host:", ":6379", "host:0", "host:65536", "host:12x", "unix:"}) {
        EXPECT_THROW(RedisAddress::Parse(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
