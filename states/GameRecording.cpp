/*
 * Keeps the record of the game being played in the store, next to a sync text naming the saved
 * round it goes with. Begin opens the record and gives the manager its seed, Store adds the
 * player's cards as rounds are saved, and Resume matches the record to the round being continued.
 * Finish and Leave both end in Close, which may queue the record and then clears it. Each method
 * reads the record afresh from the store, and once it is gone, Store, Resume and Close do nothing
 * until the next Begin.
 */
#include "states/GameRecording.h"

#include "account/RecordStore.h"
#include "model/GameRecord.h"
#include "model/Utils.h"
#include "services/core/ServiceLog.h"

#include <optional>

namespace Logic::Vantel {

namespace {

constexpr const char* LogPrefix = "[GameRecording] ";

// The stored record of the game being played with the saved round it goes
// with, or none (no record, or one that does not read: it is dropped with a
// log line, and the game goes on unrecorded).
std::optional<std::pair<VantelConsole::GameRecord, std::string>> StoredRecord(VantelAccount::RecordStore& records) {
    const std::optional<VantelAccount::CurrentRecord> current = records.Current();
    if (!current) return std::nullopt;
    VantelConsole::GameRecordRead read = VantelConsole::ReadGameRecord(current->record);
    if (!read.record) {
        ServiceLog::Error(std::string(LogPrefix) + "the stored record of the game is dropped: " + read.error);
        records.ClearCurrent();
        return std::nullopt;
    }
    return std::make_pair(std::move(*read.record), current->sync);
}

}  // namespace

void GameRecording::Begin(VantelConsole::VantelManager& manager, const std::string& variant, bool restarted,
                          const std::string& sync) {
    VantelAccount::RecordStore records(save->Store());
    // A record still open belongs to a game that was never closed; it ends as left, with 0
    // credits, before the new one takes its place.
    if (records.Current()) Leave();
    VantelConsole::GameRecord record;
    // Has to match the manager's NameGame(), or Resume drops the record.
    record.variant = variant;
    record.level = manager.Level();
    record.restarted = restarted;
    if (std::optional<VantelAccount::IssuedSeed> issued = records.TakeSeed()) {
        record.seed = issued->seed;
        record.ticket = issued->ticket;
    } else {
        // A seed of our own: repeatable under --seed, never sent.
        record.seed = static_cast<std::uint32_t>(Utils::RandomValue()->Next());
    }
    manager.SetGameSeed(record.seed);
    records.SetCurrent(VantelConsole::WriteGameRecord(record), sync);
}

void GameRecording::Store(const std::string& sync, std::optional<int> humanCard) {
    VantelAccount::RecordStore records(save->Store());
    // Without a card the moves stay as they are: the record's text is written back unparsed, only
    // under the new sync.
    if (!humanCard) {
        if (const std::optional<VantelAccount::CurrentRecord> current = records.Current())
            records.SetCurrent(current->record, sync);
        return;
    }
    auto stored = StoredRecord(records);
    if (!stored) return;
    stored->first.moves.push_back(VantelConsole::GameMove::Play(*humanCard));
    records.SetCurrent(VantelConsole::WriteGameRecord(stored->first), sync);
}

void GameRecording::Resume(VantelConsole::VantelManager& manager, const std::string& sync) {
    VantelAccount::RecordStore records(save->Store());
    auto stored = StoredRecord(records);
    if (!stored) return;
    VantelConsole::GameRecord& record = stored->first;
    if (record.variant != manager.NameGame()) {
        ServiceLog::Error(std::string(LogPrefix) + "the stored record is of a " + record.variant +
                          " game, the stored game of " + manager.NameGame() + "; the record is dropped");
        records.ClearCurrent();
        return;
    }
    // A different sync means the last card was recorded but the round being resumed is another
    // one, so that card is taken back. With moves 5, 9 stored under "B" and a resume at "A", 9
    // goes and 5 stays. At most one card is removed.
    if (stored->second != sync && !record.moves.empty() &&
        record.moves.back().kind == VantelConsole::GameMove::Kind::Card) {
        record.moves.pop_back();
    }
    manager.SetGameSeed(record.seed);
    // Storing under the resumed sync keeps a second Resume of the same round from removing another
    // card.
    records.SetCurrent(VantelConsole::WriteGameRecord(record), sync);
}

void GameRecording::Finish(int credits) { Close(false, credits); }

void GameRecording::Leave() { Close(true, 0); }

void GameRecording::Close(bool left, int credits) {
    VantelAccount::RecordStore records(save->Store());
    auto stored = StoredRecord(records);
    if (!stored) return;
    VantelConsole::GameRecord& record = stored->first;
    if (left) record.moves.push_back(VantelConsole::GameMove::LeaveGame());
    record.credits = credits;
    // Only a game on an issued seed can be checked by the server.
    if (!record.ticket.empty()) records.Enqueue(VantelConsole::WriteGameRecord(record));
    // With the record cleared, a repeated Finish or Leave finds nothing and queues nothing.
    records.ClearCurrent();
}

}  // namespace Logic::Vantel
