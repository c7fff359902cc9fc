#pragma once
// The persistent key/value store (SQLite, WAL journal).
//
// A flat map from text keys to one value each, of one of three kinds: 32-bit
// integer, 32-bit float, text. A value of another kind than the one asked for
// reads as the given default, as an absent key does. Setting a key replaces
// its value and kind.
//
// Durability: writes are kept in memory and committed in one transaction at
// the end of the frame in which they were made (the Application calls
// CommitFrame), and at once by Save(). A crash or kill of the process loses
// at most the uncommitted writes and never corrupts the file.
//
// A corrupt or unreadable file is not replaced silently: it is moved aside
// under a new name (logged with the new path), and the store starts empty.
// If even that fails, the store runs in memory only and logs why. A file
// that reads but cannot be written (a read-only data folder or file) is read
// as it is: play goes on with its values in memory and saving is retried.
// A 0-byte file is logged as such (it holds nothing) and used as a new store.
//
// Saving that fails (disk full, read-only) is one episode: it is logged once
// when it starts and once when saving works again, the writes stay pending,
// and the frame-end commits retry with a growing pause (a quarter second,
// doubling up to 8 s) instead of every frame. SaveProblem() tells the game,
// so the player can be told once per episode.
//
// The write-ahead log is kept small (a checkpoint once it holds a few pages,
// truncated back to a size limit), so a small store needs little free space.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class KeyValueStore {
public:
    // Called after every commit that reached the file: where the file is
    // only a copy (in a browser), the platform writes it back from here.
    static inline void (*AfterCommit)() = nullptr;

    // Opens (creating when absent) the store file. Never throws for a bad
    // file (see above); throws std::runtime_error only if SQLite itself
    // cannot run at all.
    explicit KeyValueStore(std::string path);
    // In memory only (nothing persists).
    KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    ~KeyValueStore();  // commits pending writes

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Commits every pending write now (reopening the file first while saving
    // fails). Returns false on failure; the writes then stay pending and are
    // retried later.
    bool Save();
    // Called by the frame loop at every frame end: as Save when there is
    // something pending, except that while saving fails it tries only when
    // the pause since the last attempt has passed.
    bool CommitFrame();

    const std::string& path() const { return filePath; }
    // The store is backed by a file (or means to be, while saving fails).
    bool persistent() const { return mayWrite; }
    // Why saving fails now, in a few words a player understands ("the disk is
    // full"); empty while saving works.
    const std::string& SaveProblem() const { return saveProblem; }
    // Counts the episodes of failed saving so far (1 during the first).
    int SaveProblemEpisodes() const { return episodes; }
    // Attempts to write the file so far (successful or not).
    int SaveAttempts() const { return attempts; }
    // Size in bytes of the write-ahead log file now (0 when there is none).
    std::uintmax_t WalSize() const;
    // Where a bad file was moved at open, if that happened.
    const std::optional<std::string>& movedAsidePath() const { return movedAside; }
    std::size_t PendingCount() const { return pending.size(); }

private:
    using Value = std::variant<int, float, std::string>;
    bool OpenFile();
    bool OpenReadOnly();
    bool LoadAll();
    bool Write(std::string& error, int& code);
    void SaveFailed(const std::string& error, int code);
    void SaveWorks();
    void MoveAside(const std::string& why);
    void CloseDb();

    std::string filePath;
    ::sqlite3* db = nullptr;
    ::sqlite3_stmt* upsert = nullptr;
    ::sqlite3_stmt* remove = nullptr;
    std::map<std::string, Value, std::less<>> values;
    std::map<std::string, std::optional<Value>, std::less<>> pending;  // nullopt = delete
    bool clearAll = false;
    std::optional<std::string> movedAside;
    std::string problem;      // why the last open or load failed
    bool mayWrite = false;    // the values belong in the file (now, or once it can be written)
    std::string saveProblem;  // the episode of failed saving now, empty when none
    int episodes = 0;
    int attempts = 0;
    double retryPause = 0;  // seconds until the next frame-end attempt, while failing
    std::chrono::steady_clock::time_point nextTry{};
};

}  // namespace Engine
