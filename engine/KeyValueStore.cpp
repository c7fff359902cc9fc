/*
 * Keeps typed values in memory and mirrors them to an SQLite table. Reads are answered from values
 * alone; a change goes to values at once and is also queued in pending, or in clearAll for a full
 * wipe, until CommitFrame or the destructor calls Save, which writes the queue as one transaction.
 * The constructor loads the file and settles whether it may be written (mayWrite), has to be moved
 * aside, or is left alone with values in memory only. A failed save keeps the queue, sets
 * saveProblem and a growing pause, and later attempts reopen the file until one succeeds.
 */
#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/Log.h"

namespace Engine {

namespace {
// These numbers are stored in the kind column, so changing one would make existing files load
// wrongly.
enum Kind { KindInt = 0, KindFloat = 1, KindText = 2 };

// Error and code are written only on failure, so a caller's earlier values survive a success.
// SQLite may fail without a message, in which case the generic text for the result code is used.
bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr, int* code = nullptr) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
    if (rc != SQLITE_OK && code) *code = rc;
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}

// Why saving fails, in words for the player.
std::string PlayerReason(int code) {
    // The low byte is the primary result code; extended codes add detail above it. For example
    // 778, a failed write, gives 778 & 0xff = 10, which is SQLITE_IOERR. No branch may return an
    // empty text, because an empty saveProblem means that saving works.
    switch (code & 0xff) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM: return "the data folder cannot be written";
        case SQLITE_IOERR: return "the disk cannot be written";
        default: return "the saved game cannot be written";
    }
}

// A path as the file part of an SQLite URI.
std::string UriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        // These three would otherwise be read as an escape, the start of the parameters or a
        // fragment: '?' is 0x3F and becomes %3F.
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            out += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

constexpr double FirstRetryPause = 0.25;  // seconds
constexpr double LongestRetryPause = 8.0;
// The write-ahead log is folded into the file once it holds this many pages
// and cut back to JournalSizeLimit bytes, so that it stays small.
constexpr int CheckpointPages = 32;
constexpr const char* JournalSizeLimit = "PRAGMA journal_size_limit=131072";

// Uses the overload with an error code, so a path that cannot be examined counts as absent instead
// of throwing.
bool Exists(const std::string& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}
}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(std::string path) : filePath(std::move(path)) {
    std::error_code sizeError;
    // SQLite takes a 0-byte file for a valid new database and reports no error, so the loss of
    // contents would go unnoticed without this check. It has to run before OpenFile, which writes
    // to the file.
    if (Exists(filePath) && std::filesystem::file_size(filePath, sizeError) == 0 && !sizeError)
        Log::Error("KeyValueStore: '" + filePath +
                   "' is empty (0 bytes): it holds nothing to read, and the store starts empty");
    if (OpenFile() && LoadAll()) {
        mayWrite = true;
        // SQLite may open a write-protected file read-only even though writing was asked for, so a
        // successful open does not prove that saving can work.
        if (sqlite3_db_readonly(db, "main") == 1) SaveFailed("the file is read-only", SQLITE_READONLY);
        return;
    }
    // The reason and code are taken now because they live in the connection, which the steps below
    // close.
    const std::string why = !problem.empty() ? problem : db ? sqlite3_errmsg(db) : "cannot open";
    const int code = db ? (sqlite3_errcode(db) & 0xff) : SQLITE_CANTOPEN;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        // Another process holds it: the file is fine, leave it alone.
        Log::Error("KeyValueStore: '" + filePath + "' is in use by another process (" + why +
                   "); values are kept in memory only");
        CloseDb();
        values.clear();
        return;
    }
    // It reads but cannot be written as it is (a read-only data folder):
    // play goes on with its values, and saving is retried.
    if (Exists(filePath) && OpenReadOnly()) {
        mayWrite = true;
        SaveFailed("it can be read but not written: " + why, code);
        return;
    }
    if (!Exists(filePath)) {
        // It cannot be created now; it may be later (a folder made writable).
        CloseDb();
        mayWrite = true;
        SaveFailed("it cannot be created: " + why, code);
        return;
    }
    // Reached only when the file exists, is not locked and could not be loaded even read-only. An
    // empty movedAside afterwards means that no fresh store may be made at this path.
    MoveAside(why);
    if (!movedAside) return;  // the bad file stays where it is; memory only
    if (!OpenFile() || !LoadAll()) {
        Log::Error("KeyValueStore: a fresh store at '" + filePath + "' cannot be opened either (" +
                   (db ? sqlite3_errmsg(db) : "cannot open") + "); values are kept in memory only");
        CloseDb();
        values.clear();
        return;
    }
    mayWrite = true;
}

KeyValueStore::~KeyValueStore() {
    // This last attempt ignores the retry pause and its result is not checked: changes that still
    // cannot be written are lost. AfterCommit can therefore run during destruction.
    if (!pending.empty() || clearAll) Save();
    CloseDb();
}

// Opens the file and prepares the two statements that Write needs. It does not read values, so
// Save can reopen the file without overwriting newer values in memory. On failure db may stay open
// so that the caller can read the error from it; the caller then closes it.
bool KeyValueStore::OpenFile() {
    CloseDb();
    problem.clear();
    if (sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db, 100);
    // WAL: a commit is one append to the log, and a killed process leaves the
    // database as of its last commit. FULL: also survives a power loss.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(st);
    const bool wal =
        rc == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "wal";
    sqlite3_finalize(st);
    if (!wal) return false;
    // This setting, the journal size limit and the checkpoint threshold belong to the connection,
    // not the file, and have to be set at each open.
    if (!Exec(db, "PRAGMA synchronous=FULL")) return false;
    if (!Exec(db, JournalSizeLimit)) return false;
    sqlite3_wal_autocheckpoint(db, CheckpointPages);
    // The value column has no declared type, so SQLite keeps each value in the form it was bound;
    // kind tells LoadAll how to read it back.
    if (!Exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"))
        return false;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)", -1, &upsert,
                           nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?1", -1, &remove, nullptr) != SQLITE_OK) return false;
    return true;
}

bool KeyValueStore::OpenReadOnly() {
    // The values are read and the connection closed: writing reopens the file.
    CloseDb();
    bool loaded = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK && LoadAll();
    CloseDb();
    if (!loaded) {
        // Without its journal files, in a folder where they cannot be made,
        // the file is read as it stands.
        const std::string uri = "file:" + UriPath(filePath) + "?immutable=1";
        // With immutable set, SQLite takes no locks and does not watch for changes, so it needs no
        // journal files beside the database.
        loaded = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
                 LoadAll();
        CloseDb();
    }
    if (!loaded) values.clear();
    return loaded;
}

// Replaces values with the table's rows. A false result may leave values partly filled, so it must
// not be taken for the whole store.
bool KeyValueStore::LoadAll() {
    // A damaged file may open and even answer simple queries: check it whole.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
    std::string verdict;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
        verdict = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (verdict != "ok") {
        problem = "integrity check: " + verdict;
        return false;
    }
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv", -1, &st, nullptr) != SQLITE_OK) return false;
    values.clear();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        switch (sqlite3_column_int(st, 1)) {
            // Int rows are bound from an int and fit again here. Floats were widened to double
            // when saved, which is exact, so narrowing returns the same number.
            case KindInt: values[k] = static_cast<int>(sqlite3_column_int64(st, 2)); break;
            case KindFloat: values[k] = static_cast<float>(sqlite3_column_double(st, 2)); break;
            case KindText: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                // The byte count is taken after the text pointer, as SQLite asks, and keeps zero
                // bytes inside the text.
                values[k] = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
                break;
            }
            default: Log::Warning(std::string("KeyValueStore: ignoring key '") + k + "' of unknown kind");
        }
    }
    sqlite3_finalize(st);
    // The loop ends on any result other than a row; only SQLITE_DONE means that every row was
    // read, while an error part way makes the load fail.
    return rc == SQLITE_DONE;
}

void KeyValueStore::MoveAside(const std::string& why) {
    CloseDb();
    if (!Exists(filePath)) {
        Log::Error("KeyValueStore: cannot create '" + filePath + "' (" + why + "); values are kept in memory only");
        return;
    }
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string target = filePath + ".bad-" + stamp;
    // Two moves within one second share a stamp, so the second target gets "-2", the next "-3",
    // and an earlier bad file is not replaced.
    for (int n = 2; Exists(target); ++n) target = filePath + ".bad-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(filePath, target, ec);
    if (ec) {
        Log::Error("KeyValueStore: '" + filePath + "' is unreadable (" + why + ") and cannot be moved aside (" +
                   ec.message() + "); it is left untouched and values are kept in memory only");
        return;
    }
    // Its journal files belong to it: keep them beside it. One left at the
    // old name would be read as the journal of the fresh store made there.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string journal = filePath + suffix;
        if (!Exists(journal)) continue;
        std::filesystem::rename(journal, target + suffix, ec);
        if (!ec) continue;
        const std::string reason = ec.message();
        std::filesystem::remove(journal, ec);
        if (ec) {
            Log::Error("KeyValueStore: the journal '" + journal + "' of the unreadable store cannot be moved to '" +
                       target + suffix + "' (" + reason + ") nor removed (" + ec.message() +
                       "); values are kept in memory only");
            return;
        }
        Log::Error("KeyValueStore: the journal '" + journal + "' of the unreadable store cannot be moved to '" +
                   target + suffix + "' (" + reason + "); it was removed so that the fresh store does not read it");
    }
    // Set only after the file has moved and neither journal is left under the old name, since the
    // constructor takes it as leave to create a fresh store.
    movedAside = target;
    Log::Error("KeyValueStore: '" + filePath + "' is unreadable (" + why + "); it was moved to '" + target +
               "' and the store starts empty");
}

void KeyValueStore::CloseDb() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones. A failed open can also leave a handle, so db is closed whenever it is set.
    if (upsert) sqlite3_finalize(upsert);
    if (remove) sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // The stored type has to match exactly: a key holding the float 3.0 gives defaultValue here,
    // not 3.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    // The value is readable at once, while pending holds one entry per key, so several sets before
    // a save write only the last.
    values[key] = value;
    pending[key] = Value(value);
}
void KeyValueStore::SetFloat(const std::string& key, float value) {
    values[key] = value;
    pending[key] = Value(value);
}
void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    pending[key] = Value(value);
}
bool KeyValueStore::HasKey(const std::string& key) const { return values.count(key) > 0; }
void KeyValueStore::DeleteKey(const std::string& key) {
    values.erase(key);
    // An entry without a value stands for a deletion; merely dropping the entry would leave the
    // old row in the file.
    pending[key] = std::nullopt;
}
void KeyValueStore::DeleteAll() {
    values.clear();
    // Earlier queued changes are moot once the table is wiped. Sets made after this call queue up
    // again and are written after the wipe.
    pending.clear();
    clearAll = true;
}

bool KeyValueStore::CommitFrame() {
    if (pending.empty() && !clearAll) return true;
    // Returns false without trying while the pause runs, so a failing disk is not hit on each
    // call. Calling Save directly skips this wait.
    if (!saveProblem.empty() && std::chrono::steady_clock::now() < nextTry) return false;
    return Save();
}

bool KeyValueStore::Save() {
    if (pending.empty() && !clearAll) return true;
    // The queue is dropped so it does not grow without end, and true here means nothing is
    // waiting, not that anything was stored. The values stay readable.
    if (!mayWrite) {  // memory only: nothing to write
        pending.clear();
        clearAll = false;
        return true;
    }
    ++attempts;
    std::string error;
    int code = SQLITE_OK;
    // While saving fails the file is opened afresh: it may be writable again.
    if (!db || !saveProblem.empty()) {
        if (!OpenFile()) {
            error = !problem.empty() ? problem : db ? sqlite3_errmsg(db) : "cannot open";
            code = db ? sqlite3_errcode(db) : SQLITE_CANTOPEN;
            CloseDb();
            SaveFailed(error, code);
            return false;
        }
        if (sqlite3_db_readonly(db, "main") == 1) {
            SaveFailed("the file is read-only", SQLITE_READONLY);
            return false;
        }
    }
    if (!Write(error, code)) {
        SaveFailed(error, code);
        return false;
    }
    // The queue is emptied only after the commit; on the failure paths above it stays whole for
    // the next attempt.
    pending.clear();
    clearAll = false;
    SaveWorks();
    // Runs last, with the queue already empty, so changes made by the callback wait for the next
    // save.
    if (AfterCommit) AfterCommit();
    return true;
}

bool KeyValueStore::Write(std::string& error, int& code) {
    // IMMEDIATE takes the write lock at the start, so a lock held by another process shows up here
    // before any row is changed.
    bool ok = Exec(db, "BEGIN IMMEDIATE", &error, &code);
    // The wipe has to come before the queued entries, or it would delete values set after
    // DeleteAll.
    if (ok && clearAll) ok = Exec(db, "DELETE FROM kv", &error, &code);
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
        sqlite3_stmt* st = it->second ? upsert : remove;
        sqlite3_reset(st);
        // Parameter 1 is the key in both statements. Reset keeps old bindings, so the branch below
        // binds 2 and 3 anew for each upsert.
        sqlite3_bind_text(st, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        if (it->second) {
            const Value& v = *it->second;
            if (const int* i = std::get_if<int>(&v)) {
                sqlite3_bind_int(st, 2, KindInt);
                sqlite3_bind_int64(st, 3, *i);
            } else if (const float* f = std::get_if<float>(&v)) {
                sqlite3_bind_int(st, 2, KindFloat);
                sqlite3_bind_double(st, 3, static_cast<double>(*f));
            } else {
                const std::string& text = std::get<std::string>(v);
                sqlite3_bind_int(st, 2, KindText);
                sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) {
            ok = false;
            error = sqlite3_errmsg(db);
            code = rc;
        }
        sqlite3_reset(st);
    }
    if (ok) ok = Exec(db, "COMMIT", &error, &code);
    // The rollback's own result is ignored: when BEGIN failed or SQLite has already rolled back,
    // there is no transaction to end.
    if (!ok) Exec(db, "ROLLBACK");
    return ok;
}

void KeyValueStore::SaveFailed(const std::string& error, int code) {
    // The pause doubles from 0.25 seconds: 0.5, 1, 2, 4, then 8, where it stays until a save
    // succeeds and resets it to 0.
    retryPause = retryPause == 0 ? FirstRetryPause : std::min(retryPause * 2, LongestRetryPause);
    nextTry = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                     std::chrono::duration<double>(retryPause));
    if (!saveProblem.empty()) return;  // the same episode: said once already
    // Counts runs of failures rather than single attempts; a new one can start only after
    // SaveWorks has cleared saveProblem.
    ++episodes;
    saveProblem = PlayerReason(code);
    Log::Error("KeyValueStore: saving to '" + filePath + "' failed (" + error + "): " + saveProblem +
               "; play goes on with the values in memory and saving is retried");
}

void KeyValueStore::SaveWorks() {
    retryPause = 0;
    if (saveProblem.empty()) return;
    saveProblem.clear();
    Log::Info("KeyValueStore: saving to '" + filePath + "' works again; everything is stored");
}

std::uintmax_t KeyValueStore::WalSize() const {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(filePath + "-wal", ec);
    // A log that is absent or cannot be measured counts as 0 bytes.
    return ec ? 0 : size;
}

}  // namespace Engine
