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
// If even that fails, the store runs in memory only and logs why.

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
    // Commits every pending write now. Returns false (and logs) on failure;
    // the writes then stay pending and are retried at the next commit.
    bool Save();
    // Called by the frame loop at every frame end: same as Save when there is
    // something pending.
    bool CommitFrame() { return pending.empty() ? true : Save(); }

    const std::string& path() const { return filePath; }
    bool persistent() const { return db != nullptr; }
    // Where a bad file was moved at open, if that happened.
    const std::optional<std::string>& movedAsidePath() const { return movedAside; }
    std::size_t PendingCount() const { return pending.size(); }

private:
    using Value = std::variant<int, float, std::string>;
    bool OpenFile();
    bool LoadAll();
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
    std::string problem;  // why the last open or load failed
};

}  // namespace Engine
