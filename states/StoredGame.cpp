/*
 * Writes, clears and reads back the strings that let an interrupted game resume: the engine's sync
 * string, the account and, at the Relaxed level, the deal's turns. StoreGame puts them down;
 * ForgetStoredGame blanks them, and EndStoredGame does so after settling the game as left.
 * RestoreDealRecord needs a manager that already holds the resumed game, since it looks at that
 * game's level and history.
 */
#include "states/StoredGame.h"
#include "states/GameRecording.h"

#include "account/StoreKeys.h"
#include "services/core/ServiceLog.h"

namespace Logic::Vantel {

const std::vector<int>& GameCodes() {
    static const std::vector<int> codes{7, 9};
    return codes;
}

void AddMissingRecords(VantelAccount::PlayerAccount& account) {
    for (int code : GameCodes()) {
        // SetItem would overwrite counts already held, so it runs for a missing code alone: an
        // account with just 7 gains an empty 9 and keeps its 7 as it was.
        if (!account.HasItem(code)) account.SetItem(code, VantelAccount::PlayerAccount::AccountStatistics(code));
    }
}

void StoreGame(VantelAccount::GameSaveData& saveData, const VantelConsole::VantelManager& manager,
               const VantelAccount::PlayerAccount& account) {
    saveData.Set(StoreKeys::SyncGame, manager.GetSyncString());
    saveData.Set(StoreKeys::SyncAccount, account.ToData());
    if (manager.Level() == VantelConsole::RobotLevel::Relaxed) {
        saveData.Set(StoreKeys::SyncDeal, manager.HistoryText());
    }
}

void ForgetStoredGame(VantelAccount::GameSaveData& saveData) {
    saveData.Set(StoreKeys::SyncGame, std::string());
    saveData.Set(StoreKeys::SyncAccount, std::string());
    saveData.Set(StoreKeys::SyncDeal, std::string());
}

void EndStoredGame(VantelAccount::GameSaveData& saveData, const VantelAccount::PlayerAccount& account) {
    // The record says the game was left before the lobby sends the finished
    // records, and the account keeps the loss through a kill as the server does.
    GameRecording(saveData).Leave();
    saveData.Set(StoreKeys::AccountData, account.ToData());
    ForgetStoredGame(saveData);
}

void RestoreDealRecord(const VantelAccount::GameSaveData& saveData, VantelConsole::VantelManager& manager) {
    // A history that already has turns is left alone, so calling this twice does not read them in
    // again.
    if (manager.Level() != VantelConsole::RobotLevel::Relaxed || !manager.History().empty()) return;
    const std::string record = saveData.Get(StoreKeys::SyncDeal, std::string());
    if (record.empty()) return;
    try {
        manager.ReadHistoryText(record);
    } catch (const std::exception& failure) {
        ServiceLog::Error("[SelectGame] the stored deal's turns do not fit the resumed game (" +
                          std::string(failure.what()) + "); it resumes without them");
    }
}

}  // namespace Logic::Vantel
