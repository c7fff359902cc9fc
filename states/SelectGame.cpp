#include "states/SelectGame.h"
#include "states/GameRecording.h"

#include "account/StoreKeys.h"
#include "services/core/ServiceLog.h"
#include "states/StoredGame.h"
#include "logic/EventNames.h"

#include <exception>
#include <memory>

namespace Logic::Vantel {

void SelectGame::OnEnter(const Args& args) {
    Account()->TopUp();
    // A resumed game stays stored as it is until the hub stores it again (or
    // the player leaves it): a kill during the resume finds it still there.
    const bool restored = CheckSync();
    if (restored) {
        SetActiveLogic("sync");
        return;
    }
    // A stored account that was read before the stored game failed replaces
    // the one topped up above; the screen is shown with it, so it gets the
    // same top-up.
    Account()->TopUp();
    DoGlobalEvent(Events::OnSelectShow);
    DoGlobalEvent(Events::OnCurtainBackSet, {0.5f, 1.0f});
    DoGlobalEvent(Events::OnCurtainForeSet, {0.0f, 0.5f});
}

void SelectGame::Button(const Args& args) {
    if (!ArgIs<std::string>(args, 1)) return;
    const std::string& name = ArgString(args, 1);
    if (name == "escape" || name == "close" || name == "seven" || name == "help" || name == "nine") {
        DoGlobalEvent(Events::OnCurtainForeSet, {1.0f, 0.5f, Answers::EndCurtainPrefix + name});
    }
}

void SelectGame::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == Answers::EndCurtainEscape || name == Answers::EndCurtainClose) {
        SetActiveLogic("lobby");
    } else if (name == Answers::EndCurtainSeven) {
        SetActiveLogic("start_game", {"seven"});
    } else if (name == Answers::EndCurtainNine) {
        SetActiveLogic("start_game", {"nine"});
    } else if (name == Answers::EndCurtainHelp) {
        SetActiveLogic("rules");
    }
}

void SelectGame::OnExit(const Args& args) {
    DoGlobalEvent(Events::OnCurtainForeSet, {1.0f, 0.0f});
    DoGlobalEvent(Events::OnSelectHide);
}

bool SelectGame::CheckSync() {
    const std::string game = SaveData().Get(StoreKeys::SyncGame, std::string());
    const std::string account = SaveData().Get(StoreKeys::SyncAccount, std::string());
    if (game.empty() && account.empty()) return false;
    std::string why;
    if (game.empty() || account.empty()) {
        why = game.empty() ? "the game is missing" : "the account is missing";
    } else {
        try {
            auto restored = std::make_shared<VantelConsole::PlayerAccount>(account);
            AddMissingRecords(*restored);
            Controller().Account(std::move(restored));
            auto manager = std::make_shared<VantelConsole::VantelManager>(game);
            RestoreDealRecord(SaveData(), *manager);
            GameRecording(SaveData()).Resume(*manager, game);
            Controller().Manager(std::move(manager));
            return true;
        } catch (const std::exception& failure) {
            why = failure.what();
        }
    }
    // Refused: the texts are kept for a look later, and the keys emptied so
    // that the next entry does not refuse them again.
    ServiceLog::Error("[SelectGame] the stored game cannot be resumed (" + why + "); it is kept under \"" +
                      SyncGameBackupKey + "\" and \"" + SyncAccountBackupKey + "\" and a new game can be chosen");
    SaveData().Set(SyncGameBackupKey, game);
    SaveData().Set(SyncAccountBackupKey, account);
    ForgetStoredGame(SaveData());
    return false;
}

}  // namespace Logic::Vantel
