/*
 * Keeps players, scores and issued seeds in an SQLite file. Changes after start-up go through one
 * writer connection under writeMutex; reads borrow a connection from a small pool, or the writer
 * itself when the database is private to its connection. Ranks are not stored: they are summed
 * from rank_counts, so a change of a score must adjust those counts in the same transaction, which
 * ApplyScore does for SetScore and CommitGame. SetScore gathers concurrent submissions into one
 * transaction, while CommitGame checks and uses up a seed together with the score it brings.
 */
#include "server/SqliteScoreStore.h"

#include <sqlite3.h>

#include <ctime>
#include <unordered_map>

namespace VantelServer {

namespace {

// Safe to repeat at each start, since existing tables and the submission counter are left as they
// are. In rank_counts, n is the number of scored players whose unsigned score shifted right by
// `level` bits equals `prefix`. seq orders equal scores: the lower number ranks first. The columns
// `created` and `games` are added by Migrate, for new files too.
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
CREATE TABLE IF NOT EXISTS rank_counts(
    level  INTEGER NOT NULL,
    prefix INTEGER NOT NULL,
    n      INTEGER NOT NULL,
    PRIMARY KEY(level, prefix)
) WITHOUT ROWID;
)sql";

// Seeds issued to players. Used seeds stay, so that sending a game twice
// is told apart from a seed that was never issued.
const char* const kSeedsSchema = R"sql(
CREATE TABLE IF NOT EXISTS seeds(
    player TEXT NOT NULL,
    serial TEXT NOT NULL,
    seed   INTEGER NOT NULL,
    used   INTEGER NOT NULL DEFAULT 0,
    UNIQUE(player, serial)
);
CREATE INDEX IF NOT EXISTS seeds_unused ON seeds(player) WHERE used = 0;
)sql";
// Files made before games were replayed: every player gets a games count,
// and the totals the bare-number endpoint stored are dropped from the
// ranking (nobody checked them), keeping the players and their names.
const char* const kAddGames = "ALTER TABLE players ADD COLUMN games INTEGER NOT NULL DEFAULT 0";
// Right after the column was added, each player has games = 0, so this clears all scores of an old
// file. Migrate's marker keeps it from running again.
const char* const kDropUncheckedScores = "UPDATE players SET score = NULL, seq = NULL WHERE games = 0";
const char* const kMarkTotalsVerified = "INSERT OR REPLACE INTO counters(name, value) VALUES('verified_totals', 1)";
// A serial the player already holds is skipped, so its stored seed and used mark stay.
const char* const kInsertSeed = "INSERT OR IGNORE INTO seeds(player, serial, seed) VALUES(?1, ?2, ?3)";
// Keeps the newest ?2 unused seeds and deletes the rest. With unused rows 4, 7 and 9 and ?2 = 2,
// rows 9 and 7 are skipped by the offset and row 4 goes. LIMIT -1 means no limit; SQLite accepts
// OFFSET only after a LIMIT.
const char* const kRetireSeeds =
    "DELETE FROM seeds WHERE rowid IN (SELECT rowid FROM seeds WHERE player = ?1 AND used = 0 "
    "ORDER BY rowid DESC LIMIT -1 OFFSET ?2)";
const char* const kSelectSeed = "SELECT used FROM seeds WHERE player = ?1 AND serial = ?2";
const char* const kUseSeed = "UPDATE seeds SET used = 1 WHERE player = ?1 AND serial = ?2";
const char* const kSelectAccount = "SELECT score, games FROM players WHERE id = ?1";
const char* const kCountGame = "UPDATE players SET games = games + 1 WHERE id = ?1";

// Added to files made before players had a registration time: they count
// as registered when the file is first opened by this version.
const char* const kAddCreated = "ALTER TABLE players ADD COLUMN created INTEGER NOT NULL DEFAULT 0";
// Holds just the players kPurgeIdle looks for; the conditions must stay alike for SQLite to use it
// there. It needs the `created` column, so it cannot be part of kSchema.
const char* const kIdleIndex =
    "CREATE INDEX IF NOT EXISTS players_idle ON players(created) WHERE score IS NULL AND name = ''";

// The rank counts counted afresh from the players' scores: for a file that
// has none yet (made by an older version), and after scores were dropped.
const char* const kRecountRanks = R"sql(
DELETE FROM rank_counts;
INSERT INTO rank_counts(level, prefix, n)
    SELECT 0, score + 2147483648, COUNT(*) FROM players WHERE score IS NOT NULL GROUP BY 2;
INSERT INTO rank_counts(level, prefix, n)
    SELECT 8, (score + 2147483648) >> 8, COUNT(*) FROM players WHERE score IS NOT NULL GROUP BY 2;
INSERT INTO rank_counts(level, prefix, n)
    SELECT 16, (score + 2147483648) >> 16, COUNT(*) FROM players WHERE score IS NOT NULL GROUP BY 2;
INSERT INTO rank_counts(level, prefix, n)
    SELECT 24, (score + 2147483648) >> 24, COUNT(*) FROM players WHERE score IS NOT NULL GROUP BY 2;
)sql";
const char* const kMarkRanksCounted = "INSERT OR REPLACE INTO counters(name, value) VALUES('rank_counts', 1)";

// A taken id inserts nothing, which CreatePlayer sees from the number of changed rows.
const char* const kInsertPlayer = "INSERT OR IGNORE INTO players(id, token_hash, created) VALUES(?1, ?2, ?3)";
const char* const kSelectToken = "SELECT token_hash FROM players WHERE id = ?1";
const char* const kUpdateName = "UPDATE players SET name = ?2 WHERE id = ?1";
const char* const kSelectScore = "SELECT score, seq FROM players WHERE id = ?1";
// Raises the counter and returns the new value in one statement; the first submission of a new
// file gets 1.
const char* const kNextSubmission = "UPDATE counters SET value = value + 1 WHERE name = 'submission' RETURNING value";
const char* const kUpdateScore = "UPDATE players SET score = ?2, seq = ?3 WHERE id = ?1";
// Players ahead of (score, seq): those with a higher score, summed from the
// rank counts one byte of the (unsigned) score at a time, plus those with
// the same score and an earlier submission. ?1..?4: the score's prefixes at
// levels 0, 8, 16, 24.
const char* const kCountAhead = R"sql(
SELECT (SELECT COALESCE(SUM(n), 0) FROM rank_counts WHERE level = 0 AND prefix > ?1 AND prefix <= (?1 | 255))
     + (SELECT COALESCE(SUM(n), 0) FROM rank_counts WHERE level = 8 AND prefix > ?2 AND prefix <= (?2 | 255))
     + (SELECT COALESCE(SUM(n), 0) FROM rank_counts WHERE level = 16 AND prefix > ?3 AND prefix <= (?3 | 255))
     + (SELECT COALESCE(SUM(n), 0) FROM rank_counts WHERE level = 24 AND prefix > ?4 AND prefix <= (?4 | 255))
     + (SELECT COUNT(*) FROM players WHERE score IS NOT NULL AND score = ?5 AND seq < ?6)
)sql";
// Creates the row with a count of 1 or raises the one that is there.
const char* const kCountUp =
    "INSERT INTO rank_counts(level, prefix, n) VALUES(?1, ?2, 1) ON CONFLICT(level, prefix) DO UPDATE SET n = n + 1";
const char* const kCountDown = "UPDATE rank_counts SET n = n - 1 WHERE level = ?1 AND prefix = ?2";
// Removes a row whose count has reached zero, so the table holds only prefixes in use.
const char* const kCountDrop = "DELETE FROM rank_counts WHERE level = ?1 AND prefix = ?2 AND n <= 0";
// A player holding seeds is playing (its seeds stay usable); it is not idle.
const char* const kPurgeIdle =
    "DELETE FROM players WHERE rowid IN (SELECT rowid FROM players WHERE score IS NULL AND name = '' AND created < ?1 "
    "AND NOT EXISTS (SELECT 1 FROM seeds WHERE seeds.player = players.id) LIMIT 10000)";
// The same four levels are written out in kRecountRanks and kCountAhead, and RankOf binds them by
// position; they have to change together.
constexpr int kRankLevels[] = {0, 8, 16, 24};

// The score as an unsigned 32-bit number, so that prefixes order like scores.
int64_t Unsigned(int64_t score) { return score + 2147483648LL; }
// The same order as the players_rank index and as kCountAhead, so a line's position in this result
// is the player's rank.
const char* const kSelectTop =
    "SELECT name, score FROM players WHERE score IS NOT NULL ORDER BY score DESC, seq ASC LIMIT ?1";
const char* const kSelectOwn = "SELECT name, score, seq FROM players WHERE id = ?1";

}  // namespace

// One open database connection with its prepared statements.
class SqliteScoreStore::Connection {
public:
    explicit Connection(const std::string& path) {
        // NOMUTEX leaves out SQLite's own lock on the connection, so one thread at a time may use
        // it. writeMutex ensures that for the writer, the reader pool for the others.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            // After most failures SQLite still hands out a handle that carries the message and
            // must be closed. The destructor does not run when a constructor throws, so it is
            // closed here, after the message was copied.
            const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw StorageError("sqlite: cannot open '" + path + "': " + message);
        }
        // A statement that meets another connection's lock waits up to 5000 ms before it fails as
        // busy.
        sqlite3_busy_timeout(db, 5000);
    }
    ~Connection() {
        // sqlite3_close refuses to close a connection that still has statements, so they are
        // finalized first.
        for (auto& [sql, stmt] : statements) {
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : sqlite3_errmsg(db);
            sqlite3_free(error);
            throw StorageError("sqlite: " + message);
        }
    }

    sqlite3_stmt* Prepared(const char* sql) {
        // The key is the pointer, not the text, so `sql` must be a constant that lives as long as
        // the connection. A reused buffer would get the statement of its earlier content. After a
        // failed prepare the entry stays null and the next call tries again.
        auto& stmt = statements[sql];
        if (stmt == nullptr &&
            sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            Fail("prepare");
        }
        return stmt;
    }

    [[noreturn]] void Fail(const char* what) const {
        throw StorageError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db));
    }

    // Runs a transaction; rolls back when the body throws. `begin` is
    // "BEGIN IMMEDIATE" for writes: the write lock is taken up front, so two
    // processes sharing the file never deadlock on a lock upgrade.
    template <typename Body>
    auto Transaction(const char* begin, Body&& body) {
        // Outside the try block: when BEGIN fails there is no transaction to roll back.
        Exec(begin);
        try {
            // A normal return commits, even when the body returns false; only an exception rolls
            // back. The result is stored first, so a body must return some value. Statements made
            // inside the body are reset before COMMIT because their scopes have ended.
            auto result = body();
            Exec("COMMIT");
            return result;
        } catch (...) {
            // Called directly and not through Exec, so that a failing rollback cannot replace the
            // exception being passed on.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // Rows changed by the connection's latest INSERT, UPDATE or DELETE; read it before the write
    // lock is released or another statement runs.
    int Changes() const { return sqlite3_changes(db); }

private:
    sqlite3* db = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements;
};

// A cached statement in use; reset and unbound again with its scope. Values
// are only ever bound, never spliced into the SQL text.
class SqliteScoreStore::Statement {
public:
    // Two live Statements for the same SQL on one connection would share one sqlite3_stmt and
    // disturb each other, so callers keep their scopes short.
    Statement(Connection& owner, const char* sql) : connection(owner), stmt(owner.Prepared(sql)) {}
    ~Statement() {
        // Without the reset a finished read could keep its snapshot open. Reset alone keeps the
        // bound values, so these are cleared separately.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may be gone before
        // Step.
        Check(sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& BindBlob(int index, const std::string& bytes) {
        Check(sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, int64_t value) {
        Check(sqlite3_bind_int64(stmt, index, value));
        return *this;
    }

    // True while a row is available; false when done.
    bool Step() {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        // Reached for any other result, including a lock not gained in time. Fail does not return,
        // so no value is needed here.
        connection.Fail("step");
    }

    // Columns count from 0, while Bind counts from 1. NULL reads as 0, so callers that must tell
    // the two apart ask IsNull first.
    int64_t Int(int column) const { return sqlite3_column_int64(stmt, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        // Read as a blob, so token hashes with zero bytes come back whole. SQLite gives a null
        // pointer both for NULL and for an empty value; either becomes an empty string.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        return data ? std::string(data, static_cast<size_t>(size)) : std::string();
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) {
            connection.Fail("bind");
        }
    }

    Connection& connection;
    sqlite3_stmt* stmt;
};

// A reading connection borrowed for one call (the writer, under its lock,
// for an in-memory database).
class SqliteScoreStore::ReadLease {
public:
    explicit ReadLease(SqliteScoreStore& owner) : store(owner) {
        if (store.shared) {
            // Takes writeMutex, so a lease must not be made by a thread that already holds it.
            // RankAfter is called after the write lock is released for this reason.
            lock = std::unique_lock(store.writeMutex);
        } else {
            reader = store.AcquireReader();
        }
    }
    ~ReadLease() {
        if (reader) {
            store.ReleaseReader(std::move(reader));
        }
    }
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;

    Connection& Get() { return reader ? *reader : *store.writer; }

private:
    SqliteScoreStore& store;
    std::unique_lock<std::mutex> lock;
    std::unique_ptr<Connection> reader;
};

// Each connection to ":memory:" or to an empty name would open a separate, empty database, so
// `shared` sends reads to the writer. A reader count of 0 is raised to 1, as AcquireReader would
// otherwise wait forever.
SqliteScoreStore::SqliteScoreStore(const std::string& file, unsigned readers)
    : path(file), shared(file == ":memory:" || file.empty()), maxReaders(readers == 0 ? 1 : readers) {
    writer = OpenConnection();
    // Write-ahead logging lets the readers go on while the writer commits. With synchronous=NORMAL
    // a power failure may lose the latest commits but does not damage the file.
    writer->Exec("PRAGMA journal_mode=WAL");
    writer->Exec("PRAGMA synchronous=NORMAL");
    writer->Exec(kSchema);
    writer->Exec(kSeedsSchema);
    Migrate();
}

void SqliteScoreStore::Migrate() {
    // The write lock makes two processes opening the same old file take turns, so the second finds
    // the columns in place. SQLite rolls back schema changes as well, so a failure leaves the file
    // as it was.
    writer->Transaction("BEGIN IMMEDIATE", [&] {
        if (!HasColumn(*writer, "players", "created")) {
            writer->Exec(kAddCreated);
            // Prepared only after the column exists; earlier the UPDATE would not compile.
            Statement stamp(*writer, "UPDATE players SET created = ?1");
            stamp.Bind(1, static_cast<int64_t>(std::time(nullptr))).Step();
        }
        writer->Exec(kIdleIndex);
        if (!HasColumn(*writer, "players", "games")) {
            writer->Exec(kAddGames);
        }
        if (!HasCounter(*writer, "rank_counts")) {
            writer->Exec(kRecountRanks);
            writer->Exec(kMarkRanksCounted);
        }
        // Comes after the `games` column was added, since the UPDATE reads it. Dropping scores
        // makes the counts stale, so they are counted again even if that was done just above.
        if (!HasCounter(*writer, "verified_totals")) {
            writer->Exec(kDropUncheckedScores);
            writer->Exec(kRecountRanks);
            writer->Exec(kMarkTotalsVerified);
        }
        return true;
    });
}

bool SqliteScoreStore::HasColumn(Connection& db, const char* table, const std::string& column) {
    Statement columns(db, "SELECT name FROM pragma_table_info(?1)");
    columns.Bind(1, std::string(table));
    while (columns.Step()) {
        if (columns.Text(0) == column) return true;
    }
    return false;
}

bool SqliteScoreStore::HasCounter(Connection& db, const std::string& name) {
    Statement counter(db, "SELECT value FROM counters WHERE name = ?1");
    counter.Bind(1, name);
    // The presence of the row is the mark; its value is not looked at.
    return counter.Step();
}

// Defined here, where Connection is complete, as deleting it through unique_ptr requires.
SqliteScoreStore::~SqliteScoreStore() = default;

std::unique_ptr<SqliteScoreStore::Connection> SqliteScoreStore::OpenConnection() const {
    return std::make_unique<Connection>(path);
}

std::unique_ptr<SqliteScoreStore::Connection> SqliteScoreStore::AcquireReader() {
    std::unique_lock lock(readMutex);
    // openReaders counts open connections, lent and idle alike. A caller waits only when none is
    // idle and the limit is reached.
    readerFree.wait(lock, [&] { return !idleReaders.empty() || openReaders < maxReaders; });
    if (!idleReaders.empty()) {
        auto reader = std::move(idleReaders.back());
        idleReaders.pop_back();
        return reader;
    }
    // The place is reserved before the lock is dropped, so the limit holds while the file is
    // opened without blocking others. If opening fails, the place is given back and one waiter is
    // woken to try.
    ++openReaders;
    lock.unlock();
    try {
        return OpenConnection();
    } catch (...) {
        lock.lock();
        --openReaders;
        readerFree.notify_one();
        throw;
    }
}

void SqliteScoreStore::ReleaseReader(std::unique_ptr<Connection> reader) {
    std::lock_guard lock(readMutex);
    // The connection stays open with its prepared statements and is the first to be lent again.
    idleReaders.push_back(std::move(reader));
    readerFree.notify_one();
}

bool SqliteScoreStore::CreatePlayer(const std::string& id, const std::string& tokenHash) {
    std::lock_guard lock(writeMutex);
    Statement insert(*writer, kInsertPlayer);
    insert.Bind(1, id).BindBlob(2, tokenHash).Bind(3, static_cast<int64_t>(std::time(nullptr))).Step();
    return writer->Changes() == 1;
}

std::optional<std::string> SqliteScoreStore::TokenHash(const std::string& id) {
    ReadLease lease(*this);
    Statement select(lease.Get(), kSelectToken);
    select.Bind(1, id);
    if (!select.Step()) {
        return std::nullopt;
    }
    return select.Text(0);
}

bool SqliteScoreStore::SetName(const std::string& id, const std::string& name) {
    std::lock_guard lock(writeMutex);
    Statement update(*writer, kUpdateName);
    update.Bind(1, id).Bind(2, name).Step();
    // SQLite counts a matched row even when the name is unchanged, so false means that the player
    // does not exist.
    return writer->Changes() == 1;
}

// Stores a score and returns the submission number that places it among equal scores, or nothing
// for an unknown player. The new score replaces the old one even when it is lower. Must run inside
// a write transaction, because the counts, the submission counter and the player's row have to
// change together.
std::optional<int64_t> SqliteScoreStore::ApplyScore(Connection& db, const std::string& id, int32_t score) {
    {
        Statement current(db, kSelectScore);
        current.Bind(1, id);
        if (!current.Step()) {
            return std::nullopt;
        }
        // The same score again keeps the player's place among equal scores.
        if (!current.IsNull(0) && current.Int(0) == score) {
            return current.Int(1);
        }
        // A player without a score was never counted, so there is nothing to take off.
        if (!current.IsNull(0)) {
            Count(db, current.Int(0), -1);
        }
    }
    Count(db, score, +1);
    int64_t next = 0;
    {
        // Stepped to its first row only, so the statement is still active; the end of this block
        // resets it before the transaction goes on.
        Statement counter(db, kNextSubmission);
        if (!counter.Step()) {
            throw StorageError("sqlite: submission counter missing");
        }
        next = counter.Int(0);
    }
    Statement update(db, kUpdateScore);
    update.Bind(1, id).Bind(2, int64_t{score}).Bind(3, next).Step();
    return next;
}

std::optional<int32_t> SqliteScoreStore::SetScore(const std::string& id, int32_t score) {
    // Group commit: submissions that arrive while a transaction is being
    // written wait in a queue; the first of them to find no transaction
    // running writes the whole queue in one. Every caller writes at most one
    // transaction, the one holding its own submission.
    PendingScore mine;
    mine.id = id;
    mine.score = score;
    std::unique_lock lock(queueMutex);
    // The queue holds a pointer to this call's stack. That holds because the call does not leave
    // the loop before `done` is set under queueMutex.
    pendingScores.push_back(&mine);
    while (!mine.done) {
        // While A writes, B and C queue up and wait. When A is done, whichever wakes first, say B,
        // takes both entries and C waits for B's transaction.
        if (committing) {
            scoreWritten.wait(lock);
            continue;
        }
        committing = true;
        std::vector<PendingScore*> batch;
        // The swap empties the queue, so later arrivals form the next batch. An entry not done
        // while nobody is committing is still queued, so the batch includes `mine`.
        batch.swap(pendingScores);
        lock.unlock();
        std::exception_ptr failure;
        try {
            std::lock_guard writeLock(writeMutex);
            Connection& db = *writer;
            db.Transaction("BEGIN IMMEDIATE", [&] {
                for (PendingScore* pending : batch) {
                    // An unknown player just gets an empty seq; the other submissions of the batch
                    // are not affected.
                    pending->seq = ApplyScore(db, pending->id, pending->score);
                }
                return true;
            });
        } catch (...) {
            // Caught so that `committing` is always cleared again; otherwise the waiting callers
            // would never wake. The whole batch was rolled back, so each of its callers gets this
            // exception.
            failure = std::current_exception();
        }
        lock.lock();
        for (PendingScore* pending : batch) {
            pending->failure = failure;
            pending->done = true;
        }
        committing = false;
        // Wakes all waiters: those of this batch return, and one of the others writes the next.
        scoreWritten.notify_all();
    }
    lock.unlock();
    if (mine.failure) {
        std::rethrow_exception(mine.failure);
    }
    return RankAfter(score, mine.seq);
}

std::optional<int32_t> SqliteScoreStore::RankAfter(int32_t score, const std::optional<int64_t>& seq) {
    if (!seq) {
        // No submission number means the player was unknown when the score was applied.
        return std::nullopt;
    }
    // Counted on a reading connection, outside the write lock.
    ReadLease lease(*this);
    return RankOf(lease.Get(), score, *seq);
}

TopTable SqliteScoreStore::Top(int32_t count, const std::optional<std::string>& playerId) {
    ReadLease lease(*this);
    Connection& db = lease.Get();
    // One read transaction so the table and the own line agree.
    return db.Transaction("BEGIN", [&] {
        TopTable table;
        {
            Statement top(db, kSelectTop);
            top.Bind(1, int64_t{count});
            while (top.Step()) {
                // Equal scores still get different ranks, decided by seq as in RankOf.
                const auto rank = static_cast<int32_t>(table.top.size() + 1);
                table.top.push_back({rank, top.Text(0), static_cast<int32_t>(top.Int(1))});
            }
        }
        if (playerId) {
            Statement own(db, kSelectOwn);
            own.Bind(1, *playerId);
            if (own.Step()) {
                // A known player without a score is returned with rank 0 and score 0. Real ranks
                // start at 1, so 0 means unranked.
                ScoreEntry entry{0, own.Text(0), 0};
                if (!own.IsNull(1)) {
                    entry.score = static_cast<int32_t>(own.Int(1));
                    entry.rank = RankOf(db, own.Int(1), own.Int(2));
                }
                table.player = entry;
            }
        }
        return table;
    });
}

// Adds or removes one player at each of the four levels. Score 300 is 2147483948 unsigned and
// touches prefixes 2147483948, 8388609, 32768 and 128 at levels 0, 8, 16 and 24.
void SqliteScoreStore::Count(Connection& db, int64_t score, int change) {
    for (const int level : kRankLevels) {
        const int64_t prefix = Unsigned(score) >> level;
        if (change > 0) {
            Statement up(db, kCountUp);
            up.Bind(1, int64_t{level}).Bind(2, prefix).Step();
        } else {
            {
                Statement down(db, kCountDown);
                down.Bind(1, int64_t{level}).Bind(2, prefix).Step();
            }
            Statement drop(db, kCountDrop);
            drop.Bind(1, int64_t{level}).Bind(2, prefix).Step();
        }
    }
}

// Each level covers the higher scores that differ first in its own byte, so the ranges do not
// overlap. For score 300, level 0 sums 301 to 511, level 8 sums 512 to 65535, level 16 sums 65536
// to 16777215 and level 24 the rest. This reads at most 255 rows per level instead of every better
// player.
int32_t SqliteScoreStore::RankOf(Connection& connection, int64_t score, int64_t seq) {
    Statement count(connection, kCountAhead);
    for (int i = 0; i < 4; ++i) {
        count.Bind(i + 1, Unsigned(score) >> kRankLevels[i]);
    }
    count.Bind(5, score).Bind(6, seq).Step();
    // The query yields one row of sums even for empty tables; with nobody ahead the rank is 1.
    return static_cast<int32_t>(count.Int(0) + 1);
}

long SqliteScoreStore::PurgeIdlePlayers(std::time_t createdBefore) {
    // In slices, so that the writer is never held for long.
    long removed = 0;
    while (true) {
        // Released at the end of each round, which lets waiting writers in between slices. Idle
        // players have no score, so rank_counts needs no change.
        std::lock_guard lock(writeMutex);
        Statement purge(*writer, kPurgeIdle);
        purge.Bind(1, static_cast<int64_t>(createdBefore)).Step();
        const int changes = writer->Changes();
        removed += changes;
        // Must match the LIMIT in kPurgeIdle: a slice that is not full was the last. 25000 idle
        // players go in slices of 10000, 10000 and 5000.
        if (changes < 10000) {
            return removed;
        }
    }
}

bool SqliteScoreStore::AddSeeds(const std::string& id, const std::vector<IssuedSeed>& seeds, int32_t maxUnused) {
    std::lock_guard lock(writeMutex);
    return writer->Transaction("BEGIN IMMEDIATE", [&] {
        {
            // Seeds are stored only for a player that exists; otherwise the transaction ends with
            // nothing written.
            Statement player(*writer, kSelectAccount);
            player.Bind(1, id);
            if (!player.Step()) {
                return false;
            }
        }
        for (const IssuedSeed& seed : seeds) {
            Statement insert(*writer, kInsertSeed);
            insert.Bind(1, id).Bind(2, seed.serial).Bind(3, int64_t{seed.seed}).Step();
        }
        // Runs after the inserts, so the new seeds count towards maxUnused and the oldest unused
        // ones go first. Used seeds are neither counted nor deleted.
        Statement retire(*writer, kRetireSeeds);
        retire.Bind(1, id).Bind(2, int64_t{maxUnused}).Step();
        return true;
    });
}

SeedState SqliteScoreStore::SeedOf(const std::string& id, const std::string& serial) {
    ReadLease lease(*this);
    Statement select(lease.Get(), kSelectSeed);
    select.Bind(1, id).Bind(2, serial);
    if (!select.Step()) {
        // Also the answer for an unused seed that AddSeeds has since retired, as its row is
        // deleted.
        return SeedState::NotIssued;
    }
    return select.Int(0) != 0 ? SeedState::Used : SeedState::Unused;
}

std::optional<VerifiedAccount> SqliteScoreStore::Account(const std::string& id) {
    ReadLease lease(*this);
    Statement select(lease.Get(), kSelectAccount);
    select.Bind(1, id);
    if (!select.Step()) {
        return std::nullopt;
    }
    VerifiedAccount account;
    // No score yet reads as 0 credits.
    account.credits = select.IsNull(0) ? 0 : static_cast<int32_t>(select.Int(0));
    account.games = static_cast<int32_t>(select.Int(1));
    return account;
}

// Accepts one finished game. The checks and all writes share one transaction, so two copies of the
// same game cannot both pass. `credits` is the new total that replaces the score, not an amount to
// add.
GameCommitResult SqliteScoreStore::CommitGame(const std::string& id, const std::string& serial, int32_t gamesBefore,
                                              int32_t credits) {
    std::optional<int64_t> seq;
    GameCommitResult result;
    {
        std::lock_guard lock(writeMutex);
        Connection& db = *writer;
        result = db.Transaction("BEGIN IMMEDIATE", [&] {
            GameCommitResult outcome;
            {
                Statement player(db, kSelectAccount);
                player.Bind(1, id);
                if (!player.Step()) {
                    return outcome;  // UnknownPlayer
                }
                {
                    Statement seed(db, kSelectSeed);
                    seed.Bind(1, id).Bind(2, serial);
                    if (!seed.Step()) {
                        outcome.outcome = GameCommit::SeedNotIssued;
                        return outcome;
                    }
                    // Tested before the games count, so a game sent twice is reported as SeedUsed
                    // and not as OutOfSequence.
                    if (seed.Int(0) != 0) {
                        outcome.outcome = GameCommit::SeedUsed;
                        return outcome;
                    }
                }
                // Guards against a total worked out from an older account. If two games both start
                // from games = 5, the first commit makes it 6 and the second is refused.
                if (player.Int(1) != gamesBefore) {
                    outcome.outcome = GameCommit::OutOfSequence;
                    return outcome;
                }
            }
            // Each temporary Statement ends with its line and is reset before the next runs. If a
            // later step throws, the rollback makes the seed unused again.
            Statement(db, kUseSeed).Bind(1, id).Bind(2, serial).Step();
            Statement(db, kCountGame).Bind(1, id).Step();
            seq = ApplyScore(db, id, credits);
            outcome.outcome = GameCommit::Accepted;
            return outcome;
        });
    }
    if (result.outcome == GameCommit::Accepted) {
        // Outside the block above because RankAfter may need writeMutex itself, for an in-memory
        // database.
        result.rank = RankAfter(credits, seq).value_or(0);
    }
    return result;
}

}  // namespace VantelServer
