#pragma once
// ScoreStore in one SQLite file (WAL journal). Changes go through one
// writing connection (SQLite allows one writer at a time anyway); reads use
// a small pool of further connections, which WAL lets run alongside the
// writer, so the top table never waits for a score submission. Score
// submissions that arrive together are written in one transaction. Each
// connection keeps its prepared statements.
//
// A player's rank is not counted row by row: the table rank_counts keeps
// how many players have a score in each range of 2^0, 2^8, 2^16 and 2^24
// scores, so the players ahead are a sum over at most 4 x 255 of those
// counts plus the players with the very same score who submitted earlier.
// The counts change in the same transaction as the scores, so several
// processes may share the file.

#include "server/ScoreStore.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace VantelServer {

class SqliteScoreStore final : public ScoreStore {
public:
    // Opens (and creates when missing) the database file. ":memory:" works
    // for tests (reads then share the writing connection). Throws
    // StorageError when the file cannot be opened or set up.
    explicit SqliteScoreStore(const std::string& path, unsigned maxReaders = 8);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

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

private:
    class Connection;
    class Statement;
    class ReadLease;

    std::unique_ptr<Connection> OpenConnection() const;
    void Migrate();
    static bool HasColumn(Connection& db, const char* table, const std::string& column);
    static bool HasCounter(Connection& db, const std::string& name);
    static void Count(Connection& db, int64_t score, int change);
    std::unique_ptr<Connection> AcquireReader();
    void ReleaseReader(std::unique_ptr<Connection> reader);
    static int32_t RankOf(Connection& connection, int64_t score, int64_t seq);
    static std::optional<int64_t> ApplyScore(Connection& db, const std::string& id, int32_t score);
    std::optional<int32_t> RankAfter(int32_t score, const std::optional<int64_t>& seq);

    // A score submission waiting for the next group commit. `seq` (its
    // submission number, none for an unknown player), `failure` and `done`
    // are set under queueMutex by whoever writes it.
    struct PendingScore {
        std::string id;
        int32_t score = 0;
        std::optional<int64_t> seq;
        std::exception_ptr failure;
        bool done = false;
    };

    const std::string path;
    const bool shared;  // an in-memory database: one connection for everything
    const unsigned maxReaders;

    std::mutex writeMutex;
    std::unique_ptr<Connection> writer;

    std::mutex queueMutex;
    std::condition_variable scoreWritten;
    std::vector<PendingScore*> pendingScores;  // owned by the waiting callers
    bool committing = false;

    std::mutex readMutex;
    std::condition_variable readerFree;
    std::vector<std::unique_ptr<Connection>> idleReaders;
    unsigned openReaders = 0;
};

}  // namespace VantelServer
