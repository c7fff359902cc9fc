#pragma once
// ScoreStore in Redis, for several server instances sharing one table.
//
// Keys (all under a prefix, "vantel:" by default):
//   <prefix>player:<id>  hash: token (hash bytes), score, member
//   <prefix>names        hash: id -> name
//   <prefix>player:<id>  also: credits (the verified total), games, vmember
//   <prefix>verified     sorted set of the verified totals: member
//                        "<submission number, 20 digits>:<id>" with the
//                        negated total, so ascending order is higher total
//                        first and, among equal totals, the earlier
//                        submission first
//   <prefix>seeds:<id>   hash: serial -> 0 (unused) or 1 (used)
//   <prefix>unused:<id>  list: the unused serials in issue order
//   <prefix>submission   counter of score submissions
//   <prefix>idle         sorted set: ids of players with neither name nor
//                        score yet, by registration time (for the purge)
// Every change that touches more than one key runs as one Lua script, so
// concurrent servers always see a consistent table.

#include "server/ScoreStore.h"

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <optional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct redisContext;

namespace VantelServer {

struct RedisAddress {
    std::string host = "127.0.0.1";  // used when unixSocket is empty
    int port = 6379;
    std::string unixSocket;

    // "host:port", "[v6addr]:port" or a path to a unix socket (starts with '/'
    // or "unix:"). Throws std::invalid_argument on anything else.
    static RedisAddress Parse(const std::string& text);
    std::string ToString() const;
};

class RedisScoreStore final : public ScoreStore {
public:
    // Connects once to check that the server is reachable; throws
    // StorageError when it is not. Up to `maxConnections` connections are
    // opened on demand, one per concurrent caller. Ignores SIGPIPE in the
    // process when it is not handled already, so a dropped connection is an
    // error of one call rather than the end of the process.
    // A non-empty `password` is sent with AUTH on every new connection.
    RedisScoreStore(RedisAddress address, std::string keyPrefix = "vantel:", unsigned maxConnections = 16,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(2000), std::string password = "");
    ~RedisScoreStore() override;
    RedisScoreStore(const RedisScoreStore&) = delete;
    RedisScoreStore& operator=(const RedisScoreStore&) = delete;

    bool CreatePlayer(const std::string& id, const std::string& tokenHash) override;
    std::optional<std::string> TokenHash(const std::string& id) override;
    bool SetName(const std::string& id, const std::string& name) override;
    std::optional<int32_t> SetScore(const std::string& id, int32_t score) override;
    TopTable Top(int32_t count, const std::optional<std::string>& playerId) override;
    long PurgeIdlePlayers(std::time_t createdBefore) override;
    bool AddSeeds(const std::string& id, const std::vector<IssuedSeed>& seeds, int32_t maxUnused) override;
    SeedState SeedOf(const std::string& id, const std::string& serial) override;
    std::optional<VerifiedAccount> Account(const std::string& id) override;
    GameCommitResult CommitGame(const std::string& id, const std::string& serial, int32_t gamesBefore,
                                int32_t credits) override;

    // What is wrong with the Redis server's persistence for a score table
    // (no append-only file: a crash loses acknowledged scores), or none.
    std::optional<std::string> PersistenceWarning();

private:
    struct ContextDeleter {
        void operator()(redisContext* context) const;
    };
    using Connection = std::unique_ptr<redisContext, ContextDeleter>;
    // A pooled connection and the pool generation it was opened in.
    struct Context {
        Connection connection;
        unsigned generation = 0;
        bool reused = false;
        explicit operator bool() const { return connection != nullptr; }
        redisContext* get() const { return connection.get(); }
        void reset() { connection.reset(); }
    };
    class Lease;
    struct Reply;

    Context Connect() const;
    Context Acquire();
    void Release(Context context);
    // A connection broke: every idle one is dropped too (after a Redis
    // restart they are all dead), and those in use are not given back.
    void DropPool();
    Reply CommandOnce(const std::vector<std::string>& argv, bool& retry);
    Reply Command(const std::vector<std::string>& argv);
    Reply Script(const char* body, const std::vector<std::string>& keys, const std::vector<std::string>& args);
    std::string PlayerKey(const std::string& id) const { return prefix + "player:" + id; }
    std::string SeedsKey(const std::string& id) const { return prefix + "seeds:" + id; }

    RedisAddress address;
    std::string prefix;
    unsigned maxConnections;
    std::chrono::milliseconds timeout;
    std::string password;

    std::mutex poolMutex;
    unsigned generation = 0;  // guarded by poolMutex
    std::condition_variable poolFree;
    std::vector<Context> idle;
    unsigned open = 0;
    std::map<const char*, std::string> scriptShas;  // guarded by poolMutex
};

}  // namespace VantelServer
