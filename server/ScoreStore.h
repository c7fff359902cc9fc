#pragma once
// Storage of registered players and their scores, behind one interface so
// that a single server can keep everything in one SQLite file while several
// server instances behind a load balancer can share one Redis.
//
// Ranking rule shared by every implementation: only players who have set a
// score are ranked; ranks start at 1, higher scores first, and among equal
// scores the earlier submission stays ahead. Setting the same score again is
// not a new submission (the player keeps the place).
//
// Every operation is safe to call from several threads at once. Failures of
// the storage itself (file, connection) are thrown as StorageError.

#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace VantelServer {

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of the table. Rank 0 means "not ranked" (no score set yet).
struct ScoreEntry {
    int32_t rank = 0;
    std::string username;
    int32_t score = 0;

    bool operator==(const ScoreEntry&) const = default;
};

struct TopTable {
    std::vector<ScoreEntry> top;       // ranks 1..n in order
    std::optional<ScoreEntry> player;  // the asking player's own line; none when unknown or not asked
};

class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // Adds a player under a fresh id with the hash of its token.
    // Returns false (and changes nothing) when the id is taken.
    virtual bool CreatePlayer(const std::string& id, const std::string& tokenHash) = 0;

    // The stored token hash of a player, none for an unknown id.
    virtual std::optional<std::string> TokenHash(const std::string& id) = 0;

    // Returns false when the id is unknown.
    virtual bool SetName(const std::string& id, const std::string& name) = 0;

    // Stores the score and returns the player's rank right after it (under
    // concurrent submissions the rank may already count a later one); none
    // when the id is unknown.
    virtual std::optional<int32_t> SetScore(const std::string& id, int32_t score) = 0;

    // The best `count` players and, when `playerId` is given and known, the
    // player's own line, read together as one consistent snapshot.
    virtual TopTable Top(int32_t count, const std::optional<std::string>& playerId) = 0;

    // Removes the players that registered before `createdBefore` (seconds
    // since the epoch) and never set a name or a score; returns how many.
    // Registrations that nobody follows up cost nothing for long.
    virtual long PurgeIdlePlayers(std::time_t createdBefore) = 0;
};

}  // namespace VantelServer
