#pragma once
// The games meant for the score server, as the store keeps them (keys in
// account/StoreKeys.h, RecordKeys): the record of the game being played, the
// records of finished games that the server has not accepted yet, and the
// seeds the server issued for games still to come. Everything lives in the
// store at once, so a kill at any moment loses nothing that was written.
// Records are opaque one-line texts here; what they hold is the model's
// business (model/GameRecord.h).

#include "account/IKeyValueStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VantelAccount {

// A seed issued to this player: usable once, and only with its ticket.
struct IssuedSeed {
    std::uint32_t seed = 0;
    std::string ticket;
    bool operator==(const IssuedSeed&) const = default;
};

// The record of the game being played and the saved-round string it was
// written with.
struct CurrentRecord {
    std::string record;
    std::string sync;
};

class RecordStore {
public:
    // Seeds kept in stock: at most this many, and fetched anew below the low mark.
    static constexpr std::size_t SeedStock = 8;
    static constexpr std::size_t SeedLow = 3;

    explicit RecordStore(IKeyValueStore& keyValueStore) : store(&keyValueStore) {}

    // ---- the game being played -------------------------------------------
    std::optional<CurrentRecord> Current() const;
    void SetCurrent(const std::string& record, const std::string& sync);
    void ClearCurrent();

    // ---- finished games, oldest first --------------------------------------
    std::vector<std::string> Queued() const;
    std::optional<std::string> FirstQueued() const;
    // Appends `record` (a text with a line break or empty is refused with
    // std::invalid_argument: it would split or vanish in the stored list).
    void Enqueue(const std::string& record);
    // Removes the first record when it is `record` (the one just sent); true
    // when it did.
    bool DropFirst(const std::string& record);

    // ---- issued seeds ------------------------------------------------------
    std::vector<IssuedSeed> Seeds() const;
    // Adds the seeds not yet kept, up to SeedStock in all; a ticket that could
    // not be stored on one line is skipped. Returns how many were added.
    std::size_t AddSeeds(const std::vector<IssuedSeed>& seeds);
    // The oldest seed, removed from the store at once: it is never used twice.
    std::optional<IssuedSeed> TakeSeed();
    bool NeedsSeeds() const { return Seeds().size() < SeedLow; }
    // Seeds issued to a registration that is gone are of no use.
    void ForgetSeeds();

private:
    IKeyValueStore* store;  // not owned
};

}  // namespace VantelAccount
