#include "server/SqliteScoreStore.h"

#include <sqlite3.h>

namespace VantelServer {

namespace {

const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
    id         TEXT PRIMARY KEY,
    token_hash BLOB NOT NULL,
    name       TEXT NOT NULL DEFAULT '',
    score      INTEGER,
    seq        INTEGER
);
CREATE INDEX IF NOT EXISTS players_rank ON players(score DESC, seq ASC) WHERE score IS NOT NULL;
CREATE TABLE IF NOT EXISTS counters(
    name  TEXT PRIMARY KEY,
    value INTEGER NOT NULL
);
INSERT OR IGNORE INTO counters(name, value) VALUES('submission', 0);
)sql";

}  // namespace

// A prepared statement that is finalised with its scope. Values are only
// ever bound, never spliced into the SQL text.
class SqliteScoreStore::Statement {
public:
    Statement(SqliteScoreStore& owner, const char* sql) : store(owner)
    {
        if (sqlite3_prepare_v2(store.db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            store.Fail("prepare");
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text)
    {
        Check(sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& BindBlob(int index, const std::string& bytes)
    {
        Check(sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, int64_t value)
    {
        Check(sqlite3_bind_int64(stmt, index, value));
        return *this;
    }

    // True while a row is available; false when done.
    bool Step()
    {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        store.Fail("step");
    }

    int64_t Int(int column) const { return sqlite3_column_int64(stmt, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }
    std::string Text(int column) const
    {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        return data ? std::string(data, static_cast<size_t>(size)) : std::string();
    }

private:
    void Check(int rc)
    {
        if (rc != SQLITE_OK) {
            store.Fail("bind");
        }
    }

    SqliteScoreStore& store;
    sqlite3_stmt* stmt = nullptr;
};

// Runs a transaction; rolls back when the body throws. The body's
// statements are finalised before the commit.
namespace {
// BEGIN IMMEDIATE takes the write lock up front, so two processes sharing
// the file never deadlock on a lock upgrade.
template <typename Body>
auto InTransaction(sqlite3* db, const char* begin, Body&& body)
{
    if (sqlite3_exec(db, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw StorageError(std::string("sqlite: cannot begin transaction: ") + sqlite3_errmsg(db));
    }
    try {
        auto result = body();
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw StorageError(std::string("sqlite: cannot commit: ") + sqlite3_errmsg(db));
        }
        return result;
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}
}  // namespace

SqliteScoreStore::SqliteScoreStore(const std::string& path)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        db = nullptr;
        throw StorageError("sqlite: cannot open '" + path + "': " + message);
    }
    try {
        sqlite3_busy_timeout(db, 5000);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Exec(kSchema);
    } catch (...) {
        sqlite3_close(db);
        db = nullptr;
        throw;
    }
}

SqliteScoreStore::~SqliteScoreStore()
{
    sqlite3_close(db);
}

void SqliteScoreStore::Exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw StorageError("sqlite: " + message);
    }
}

void SqliteScoreStore::Fail(const char* what) const
{
    throw StorageError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db));
}

bool SqliteScoreStore::CreatePlayer(const std::string& id, const std::string& tokenHash)
{
    std::lock_guard lock(mutex);
    Statement insert(*this, "INSERT OR IGNORE INTO players(id, token_hash) VALUES(?1, ?2)");
    insert.Bind(1, id).BindBlob(2, tokenHash).Step();
    return sqlite3_changes(db) == 1;
}

std::optional<std::string> SqliteScoreStore::TokenHash(const std::string& id)
{
    std::lock_guard lock(mutex);
    Statement select(*this, "SELECT token_hash FROM players WHERE id = ?1");
    select.Bind(1, id);
    if (!select.Step()) {
        return std::nullopt;
    }
    return select.Text(0);
}

bool SqliteScoreStore::SetName(const std::string& id, const std::string& name)
{
    std::lock_guard lock(mutex);
    Statement update(*this, "UPDATE players SET name = ?2 WHERE id = ?1");
    update.Bind(1, id).Bind(2, name).Step();
    return sqlite3_changes(db) == 1;
}

int32_t SqliteScoreStore::RankOf(int64_t score, int64_t seq)
{
    Statement count(*this,
                    "SELECT COUNT(*) FROM players WHERE score IS NOT NULL"
                    " AND (score > ?1 OR (score = ?1 AND seq < ?2))");
    count.Bind(1, score).Bind(2, seq).Step();
    return static_cast<int32_t>(count.Int(0) + 1);
}

std::optional<int32_t> SqliteScoreStore::SetScore(const std::string& id, int32_t score)
{
    std::lock_guard lock(mutex);
    return InTransaction(db, "BEGIN IMMEDIATE", [&]() -> std::optional<int32_t> {
        Statement current(*this, "SELECT score, seq FROM players WHERE id = ?1");
        current.Bind(1, id);
        if (!current.Step()) {
            return std::nullopt;
        }
        int64_t seq = current.Int(1);
        // The same score again keeps the player's place among equal scores.
        if (current.IsNull(0) || current.Int(0) != score) {
            Statement next(*this, "UPDATE counters SET value = value + 1 WHERE name = 'submission' RETURNING value");
            if (!next.Step()) {
                throw StorageError("sqlite: submission counter missing");
            }
            seq = next.Int(0);
            Statement update(*this, "UPDATE players SET score = ?2, seq = ?3 WHERE id = ?1");
            update.Bind(1, id).Bind(2, int64_t{score}).Bind(3, seq).Step();
        }
        return RankOf(score, seq);
    });
}

TopTable SqliteScoreStore::Top(int32_t count, const std::optional<std::string>& playerId)
{
    std::lock_guard lock(mutex);
    // One read transaction so the table and the own line agree.
    return InTransaction(db, "BEGIN", [&] {
        TopTable table;
        Statement top(*this,
                      "SELECT name, score FROM players WHERE score IS NOT NULL"
                      " ORDER BY score DESC, seq ASC LIMIT ?1");
        top.Bind(1, int64_t{count});
        while (top.Step()) {
            const auto rank = static_cast<int32_t>(table.top.size() + 1);
            table.top.push_back({rank, top.Text(0), static_cast<int32_t>(top.Int(1))});
        }
        if (playerId) {
            Statement own(*this, "SELECT name, score, seq FROM players WHERE id = ?1");
            own.Bind(1, *playerId);
            if (own.Step()) {
                ScoreEntry entry{0, own.Text(0), 0};
                if (!own.IsNull(1)) {
                    entry.score = static_cast<int32_t>(own.Int(1));
                    entry.rank = RankOf(own.Int(1), own.Int(2));
                }
                table.player = entry;
            }
        }
        return table;
    });
}

}  // namespace VantelServer
