// Two server instances over one Redis, as behind a load balancer: a player
// may reach either, and both give the same table.

#include "ServerTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace VantelServer;
using namespace VantelServerTest;

namespace {

TEST(TwoServersOneRedisTest, EitherInstanceServesTheSamePlayersAndTable) {
    RedisProcess redis;
    RedisScoreStore storeA(redis.Address());
    RedisScoreStore storeB(redis.Address());
    InProcessServer serverA(storeA);
    InProcessServer serverB(storeB);

    // Registered on one, changed through the other.
    const Player ann = Register(serverA);
    ASSERT_EQ(SetName(serverB, ann, "Ann").status, 200);
    ASSERT_TRUE(PlantScore(serverB, ann, 300));
    const Player bob = Register(serverB);
    ASSERT_EQ(SetName(serverA, bob, "Bob").status, 200);
    ASSERT_TRUE(PlantScore(serverA, bob, 300));
    // A token is checked the same way on both.
    EXPECT_EQ(SetName(serverA, Player{ann.id, bob.token}, "Eve").status, 401);
    EXPECT_EQ(SetName(serverB, Player{ann.id, bob.token}, "Eve").status, 401);

    // Many players' totals changing at once through both instances.
    std::vector<Player> players;
    for (int i = 0; i < 20; ++i) {
        players.push_back(Register(i % 2 ? serverA : serverB));
        ASSERT_EQ(SetName(i % 2 ? serverB : serverA, players.back(), "P" + std::to_string(i)).status, 200);
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < 20; ++i) {
        threads.emplace_back([&, i] {
            for (int round = 0; round < 5; ++round) {
                InProcessServer& server = (i + round) % 2 ? serverA : serverB;
                PlantScore(server, players[static_cast<size_t>(i)], (i * 37 + round * 11) % 400);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }

    for (const Player& asking : {ann, bob, players[7]}) {
        const HttpResult fromA = GetTop(serverA, "?count=30&player=" + asking.id);
        const HttpResult fromB = GetTop(serverB, "?count=30&player=" + asking.id);
        ASSERT_EQ(fromA.status, 200);
        EXPECT_EQ(fromA.body, fromB.body);
        const auto table = fromA.Json();
        ASSERT_EQ(table["top"].size(), 22u);
        for (size_t i = 1; i < table["top"].size(); ++i) {
            EXPECT_GE(table["top"][i - 1]["score"].get<int>(), table["top"][i]["score"].get<int>());
        }
    }
    // Ann reached 300 before Bob did: she stays ahead of him.
    const auto table = GetTop(serverB, "?count=30&player=" + bob.id).Json();
    const int annRank = GetTop(serverA, "?player=" + ann.id).Json()["player"]["rank"];
    EXPECT_EQ(table["player"]["rank"].get<int>(), annRank + 1);
}

TEST(TwoServersOneRedisTest, KeyPrefixesKeepTablesApart) {
    RedisProcess redis;
    RedisScoreStore live(redis.Address(), "live:");
    RedisScoreStore trial(redis.Address(), "trial:");
    InProcessServer liveServer(live);
    InProcessServer trialServer(trial);
    const Player ann = Register(liveServer);
    ASSERT_TRUE(PlantScore(liveServer, ann, 5));
    EXPECT_FALSE(PlantScore(trialServer, ann, 6));
    EXPECT_TRUE(GetTop(trialServer).Json()["top"].empty());
    EXPECT_EQ(GetTop(liveServer).Json()["top"].size(), 1u);
}

}  // namespace
