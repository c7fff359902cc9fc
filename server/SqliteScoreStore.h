#pragma once
// ScoreStore in one SQLite file (WAL journal). One connection guarded by a
// mutex: every statement is short, and one writer is all SQLite allows anyway.

#include "server/ScoreStore.h"

#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace VantelServer {

class SqliteScoreStore final : public ScoreStore {
public:
    // Opens (and creates when missing) the database file. ":memory:" works for
    // tests. Throws StorageError when the file cannot be opened or set up.
    explicit SqliteScoreStore(const std::string& path);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    bool CreatePlayer(const std::string& id, const std::string& tokenHash) override;
    std::optional<std::string> TokenHash(const std::string& id) override;
    bool SetName(const std::string& id, const std::string& name) override;
    std::optional<int32_t> SetScore(const std::string& id, int32_t score) override;
    TopTable Top(int32_t count, const std::optional<std::string>& playerId) override;

private:
    class Statement;
    void Exec(const char* sql);
    [[noreturn]] void Fail(const char* what) const;
    int32_t RankOf(int64_t score, int64_t seq);

    std::mutex mutex;
    sqlite3* db = nullptr;
};

}  // namespace VantelServer
