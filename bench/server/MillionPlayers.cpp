// vantel-score-million: fills both storages with a large table (1M players
// by default, scores spread like the load driver's) and times the own-rank
// read that the game makes with every table request, directly on the
// stores. It prints the id of the bottom-ranked player of each storage
// ("bottom sqlite ID", "bottom redis ID") so that run-million.sh can time
// the same read over HTTP.
//
// The SQLite file is written in the layout of a file made before rank
// counts existed, so opening it also times the one-off building of them.

#include "server/PlayerTokens.h"
#include "server/RedisScoreStore.h"
#include "server/SqliteScoreStore.h"

#include <CLI/CLI.hpp>
#include <hiredis/hiredis.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace VantelServer;
using Clock = std::chrono::steady_clock;

namespace {

struct Player {
    std::string id;
    int32_t score;
};

std::vector<Player> MakePlayers(int count) {
    std::mt19937 random(1000003);
    std::uniform_int_distribution<int32_t> score(-500, 20000);
    std::vector<Player> players;
    players.reserve(static_cast<size_t>(count));
    char id[17];
    for (int i = 0; i < count; ++i) {
        std::snprintf(id, sizeof id, "%016x", static_cast<unsigned>(i) * 2654435761u + 1u);
        players.push_back({id, score(random)});
    }
    return players;
}

// The last-ranked: the lowest score, and among those the latest submission.
const Player& Bottom(const std::vector<Player>& players) {
    size_t bottom = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        if (players[i].score <= players[bottom].score) {
            bottom = i;
        }
    }
    return players[bottom];
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db));
    }
}

void FillSqlite(const std::string& path, const std::vector<Player>& players) {
    { SqliteScoreStore schema(path); }
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.c_str(), &db), db, "open");
    Check(sqlite3_exec(db, "BEGIN; DELETE FROM players; DELETE FROM rank_counts;", nullptr, nullptr, nullptr), db,
          "begin");
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO players(id, token_hash, name, score, seq, created) "
                             "VALUES(?1, ?2, ?3, ?4, ?5, strftime('%s','now'))",
                             -1, &insert, nullptr),
          db, "prepare");
    const std::string hash = HashToken(NewToken());
    for (size_t i = 0; i < players.size(); ++i) {
        const std::string name = "P" + std::to_string(i % 100000000);
        sqlite3_bind_text(insert, 1, players[i].id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 4, players[i].score);
        sqlite3_bind_int64(insert, 5, static_cast<sqlite3_int64>(i + 1));
        Check(sqlite3_step(insert), db, "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    const std::string counters = "UPDATE counters SET value = " + std::to_string(players.size()) +
                                 " WHERE name = 'submission'; DELETE FROM counters WHERE name = 'rank_counts'; COMMIT;";
    Check(sqlite3_exec(db, counters.c_str(), nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

void FillRedis(const RedisAddress& address, const std::string& prefix, const std::vector<Player>& players) {
    redisContext* context = address.unixSocket.empty() ? redisConnect(address.host.c_str(), address.port)
                                                       : redisConnectUnix(address.unixSocket.c_str());
    if (context == nullptr || context->err) {
        throw std::runtime_error("cannot connect to redis at " + address.ToString());
    }
    const std::string hash = HashToken(NewToken());
    auto append = [&](const std::vector<std::string>& argv) {
        std::vector<const char*> pointers;
        std::vector<size_t> lengths;
        for (const auto& arg : argv) {
            pointers.push_back(arg.data());
            lengths.push_back(arg.size());
        }
        redisAppendCommandArgv(context, static_cast<int>(argv.size()), pointers.data(), lengths.data());
    };
    auto drain = [&](size_t replies) {
        for (size_t i = 0; i < replies; ++i) {
            void* reply = nullptr;
            if (redisGetReply(context, &reply) != REDIS_OK) {
                throw std::runtime_error("redis pipeline failed");
            }
            freeReplyObject(reply);
        }
    };
    append({"DEL", prefix + "ranking", prefix + "names", prefix + "submission", prefix + "idle"});
    drain(1);
    size_t pending = 0;
    char member[64];
    for (size_t i = 0; i < players.size(); ++i) {
        std::snprintf(member, sizeof member, "%020zu:%s", i + 1, players[i].id.c_str());
        const std::string score = std::to_string(players[i].score);
        append({"HSET", prefix + "player:" + players[i].id, "token", hash, "score", score, "member", member, "created",
                "0"});
        append({"HSET", prefix + "names", players[i].id, "P" + std::to_string(i)});
        append({"ZADD", prefix + "ranking", std::to_string(-players[i].score), member});
        pending += 3;
        if (pending >= 3000) {
            drain(pending);
            pending = 0;
        }
    }
    append({"SET", prefix + "submission", std::to_string(players.size())});
    drain(pending + 1);
    redisFree(context);
}

// For comparison: the rank counted row by row, as the server did before it
// kept rank counts.
void TimeFullCount(const std::string& path, const Player& bottom, int calls) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.c_str(), &db), db, "open");
    sqlite3_stmt* count = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "SELECT COUNT(*) FROM players WHERE score IS NOT NULL AND "
                             "(score > ?1 OR (score = ?1 AND seq < ?2))",
                             -1, &count, nullptr),
          db, "prepare");
    std::vector<double> micros;
    sqlite3_int64 ahead = 0;
    for (int i = 0; i < calls; ++i) {
        const auto begin = Clock::now();
        sqlite3_bind_int64(count, 1, bottom.score);
        sqlite3_bind_int64(count, 2, std::numeric_limits<sqlite3_int64>::max());
        Check(sqlite3_step(count), db, "count");
        ahead = sqlite3_column_int64(count, 0);
        sqlite3_reset(count);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
    }
    sqlite3_finalize(count);
    sqlite3_close(db);
    std::sort(micros.begin(), micros.end());
    std::printf("  %-34s %6d calls  p50 %7.3f ms  p99 %7.3f ms  max %7.3f ms  (rank %lld)\n",
                "row-by-row count, for comparison", calls, micros[micros.size() / 2] / 1000,
                micros[std::min(micros.size() - 1, micros.size() * 99 / 100)] / 1000, micros.back() / 1000,
                static_cast<long long>(ahead));
}

void Time(const char* what, ScoreStore& store, const std::vector<std::string>& ids, int calls) {
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(calls));
    int32_t lastRank = 0;
    for (int i = 0; i < calls; ++i) {
        const auto begin = Clock::now();
        const TopTable table = store.Top(10, ids[static_cast<size_t>(i) % ids.size()]);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        lastRank = table.player ? table.player->rank : -1;
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double p) { return micros[std::min(micros.size() - 1, static_cast<size_t>(p * micros.size()))]; };
    std::printf("  %-34s %6d calls  p50 %7.3f ms  p99 %7.3f ms  max %7.3f ms  (last rank %d)\n", what, calls,
                at(0.50) / 1000, at(0.99) / 1000, micros.back() / 1000, lastRank);
}

}  // namespace

int main(int argc, char** argv) {
    int count = 1000000;
    int calls = 5000;
    std::string sqlitePath;
    std::string redis;
    std::string prefix = "vantel:";
    CLI::App app("Fills both score storages with a large table and times the own-rank read.", "vantel-score-million");
    app.add_option("--players", count, "players in the table")->capture_default_str()->check(CLI::Range(1, 5000000));
    app.add_option("--calls", calls, "timed reads per case")->capture_default_str()->check(CLI::Range(1, 1000000));
    app.add_option("--sqlite", sqlitePath, "SQLite file to fill (replaced)")->type_name("FILE");
    app.add_option("--redis", redis, "Redis to fill: HOST:PORT or a socket path")->type_name("ADDRESS");
    app.add_option("--redis-prefix", prefix, "key prefix in Redis")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            std::cout << app.help();
            return 0;
        }
        std::cerr << "vantel-score-million: " << error.what() << "\nRun with --help for more information.\n";
        return 2;
    }
    try {
        const std::vector<Player> players = MakePlayers(count);
        const Player& bottom = Bottom(players);
        std::mt19937 random(7);
        std::vector<std::string> anyone;
        for (int i = 0; i < 1000; ++i) {
            anyone.push_back(players[random() % players.size()].id);
        }
        if (!sqlitePath.empty()) {
            auto start = Clock::now();
            FillSqlite(sqlitePath, players);
            std::printf("sqlite: %d players written in %.1f s\n", count, Seconds(start));
            start = Clock::now();
            SqliteScoreStore store(sqlitePath, 4);
            std::printf("  rank counts built at the first opening in %.1f s\n", Seconds(start));
            Time("own rank of the bottom player", store, {bottom.id}, calls);
            Time("own rank of random players", store, anyone, calls);
            TimeFullCount(sqlitePath, bottom, 20);
            std::printf("bottom sqlite %s\n", bottom.id.c_str());
        }
        if (!redis.empty()) {
            const RedisAddress address = RedisAddress::Parse(redis);
            const auto start = Clock::now();
            FillRedis(address, prefix, players);
            std::printf("redis: %d players written in %.1f s\n", count, Seconds(start));
            RedisScoreStore store(address, prefix, 4);
            Time("own rank of the bottom player", store, {bottom.id}, calls);
            Time("own rank of random players", store, anyone, calls);
            std::printf("bottom redis %s\n", bottom.id.c_str());
        }
    } catch (const std::exception& error) {
        std::cerr << "vantel-score-million: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
