#include "states/Init.h"

#include "account/MainSettings.h"
#include "account/StoreKeys.h"
#include "services/core/ServiceLog.h"
#include "states/StoredGame.h"
#include "logic/EventNames.h"

#include <exception>
#include <memory>

namespace Logic::Vantel {

void Init::OnEnter(const Args& args) {
    LoadAccount();
    VantelAccount::MainSettings::SetMusic(VantelAccount::MainSettings::FromStored(SaveData().Get(StoreKeys::Music, 1)));
    LoadCardMoves();
    DoGlobalEvent(Events::OnGameMenuMusic, {VantelAccount::MainSettings::Music()});
    DoGlobalEvent(Events::OnTimerHide);
}

void Init::OnUpdate(float deltaTime, const Args& args) { SetActiveLogic("lobby"); }

void Init::LoadAccount() {
    const std::string stored = SaveData().Get(StoreKeys::AccountData, std::string());
    if (stored.empty()) {
        Controller().Account(std::make_shared<VantelAccount::PlayerAccount>(GameCodes()));
        return;
    }
    std::shared_ptr<VantelAccount::PlayerAccount> account;
    try {
        account = std::make_shared<VantelAccount::PlayerAccount>(stored);
    } catch (const std::exception& failure) {
        // Keep the text the player's progress was in, start afresh, and store
        // the fresh account so the next start reads cleanly.
        ServiceLog::Error(std::string("[Init] the stored account could not be read (") + failure.what() +
                          "); it is kept under \"" + AccountBackupKey + "\" and a new account is started");
        account = std::make_shared<VantelAccount::PlayerAccount>(GameCodes());
        SaveData().Set(AccountBackupKey, stored);
        SaveData().Set(StoreKeys::AccountData, account->ToData());
        SaveData().Save();
    }
    AddMissingRecords(*account);
    Controller().Account(std::move(account));
}

void Init::LoadCardMoves() {
    // Reads "music" again along with the card keys; it is the same value.
    VantelAccount::MainSettings::Load(SaveData());
}

}  // namespace Logic::Vantel
