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

// What the server counted of a player's account: only games it replayed.
// A new player has the figures of a new account in the game: 0 credits
// and no game.
struct VerifiedAccount {
    int32_t credits = 0;
    int32_t games = 0;  // accepted games; the next one must carry games + 1
    bool operator==(const VerifiedAccount&) const = default;
};

// A seed the server issued to a player: `serial` names it in its ticket.
struct IssuedSeed {
    std::string serial;
    uint32_t seed = 0;
};

enum class SeedState { NotIssued, Unused, Used };

enum class GameCommit { Accepted, UnknownPlayer, SeedNotIssued, SeedUsed, OutOfSequence };

struct GameCommitResult {
    GameCommit outcome = GameCommit::UnknownPlayer;
    int32_t rank = 0;  // the player's rank right after an accepted game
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

    // Sets the player's ranked total (the verified credits; the games
    // endpoint sets it through CommitGame) and returns the player's rank right after it (under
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

    // Keeps `seeds` as issued to the player, unused; of its unused seeds
    // only the newest `maxUnused` stay usable (older ones are retired), so a
    // player who lost its stock can always get new seeds while the server
    // keeps a bounded number per player. False for an unknown id.
    virtual bool AddSeeds(const std::string& id, const std::vector<IssuedSeed>& seeds, int32_t maxUnused) = 0;

    // Whether `serial` was issued to the player and is still usable.
    virtual SeedState SeedOf(const std::string& id, const std::string& serial) = 0;

    // The player's verified account; none for an unknown id.
    virtual std::optional<VerifiedAccount> Account(const std::string& id) = 0;

    // Counts one replayed game, all or nothing: the seed `serial` must be
    // issued to the player and unused and the player must have exactly
    // `gamesBefore` games; then the seed is used up, the games count goes up
    // by one and the ranked total becomes `credits`. Under concurrent calls
    // for one player exactly one with a given `gamesBefore` is accepted.
    virtual GameCommitResult CommitGame(const std::string& id, const std::string& serial, int32_t gamesBefore,
                                        int32_t credits) = 0;
};

}  // namespace VantelServer
