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
    fresh = ArgIs<std::string>(args, 0) && ArgString(args, 0) == "fresh";
    asked.clear();
    const std::string stored = fresh ? StoredVariant() : std::string();
    if (stored.empty()) fresh = false;
    if (fresh) {
        DoGlobalEvent(Events::OnSelectStored, {stored});
        DoGlobalEvent(Events::OnSelectAsk, {std::string()});
        DoGlobalEvent(Events::OnSelectShow);
        DoGlobalEvent(Events::OnCurtainBackSet, {0.5f, 1.0f});
        DoGlobalEvent(Events::OnCurtainForeSet, {0.0f, 0.5f});
        return;
    }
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
    DoGlobalEvent(Events::OnSelectStored, {std::string()});
    DoGlobalEvent(Events::OnSelectAsk, {std::string()});
    DoGlobalEvent(Events::OnSelectShow);
    DoGlobalEvent(Events::OnCurtainBackSet, {0.5f, 1.0f});
    DoGlobalEvent(Events::OnCurtainForeSet, {0.0f, 0.5f});
}

void SelectGame::Button(const Args& args) {
    if (!ArgIs<std::string>(args, 1)) return;
    const std::string& name = ArgString(args, 1);
    if (fresh && (name == "seven" || name == "nine") && asked != name) {
        // A new game ends the stored one for good: the first press says so.
        asked = name;
        DoGlobalEvent(Events::OnSelectAsk, {name});
        return;
    }
    if (name == "escape" || name == "close" || name == "seven" || name == "help" || name == "nine") {
        DoGlobalEvent(Events::OnCurtainForeSet, {1.0f, 0.5f, Answers::EndCurtainPrefix + name});
    }
}

void SelectGame::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (fresh && (name == Answers::EndCurtainSeven || name == Answers::EndCurtainNine)) {
        // The stored game is read back so that its own account pays for
        // leaving it, as at the table; a game that cannot be read was set
        // aside by the check and costs nothing.
        if (CheckSync()) EndStoredGame(SaveData(), *Account());
        Account()->TopUp();
        fresh = false;
    }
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

std::string SelectGame::StoredVariant() {
    const std::string game = SaveData().Get(StoreKeys::SyncGame, std::string());
    if (game.empty() || SaveData().Get(StoreKeys::SyncAccount, std::string()).empty()) return {};
    try {
        return VantelConsole::VantelManager(game).NameGame();
    } catch (const std::exception&) {
        // The stored game is damaged: the ordinary entry finds it, logs it and sets it aside.
        return {};
    }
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
            auto restored = std::make_shared<VantelAccount::PlayerAccount>(account);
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
