#include "states/SelectGame.h"

#include "account/StoreKeys.h"

#include <exception>
#include <memory>

namespace Logic::Vantel {

namespace {

// Below the default the account is topped up, so that the player can always play.
void TopUp(VantelConsole::PlayerAccount& account) {
    if (account.CreditTotal() < VantelConsole::PlayerAccount::CreditDefault) {
        account.SetCreditTotal(VantelConsole::PlayerAccount::CreditDefault);
    }
}

} // namespace

void SelectGame::OnEnter(const Args& args) {
    TopUp(*Account());
    const bool restored = CheckSync();
    // The resumed game is stored again after its next turn.
    SaveData().Set(StoreKeys::SyncGame, std::string());
    SaveData().Set(StoreKeys::SyncAccount, std::string());
    if (restored) {
        SetActiveLogic("sync");
        return;
    }
    // A stored account that was read before the stored game failed replaces
    // the one topped up above; the screen is shown with it, so it gets the
    // same top-up.
    TopUp(*Account());
    DoGlobalEvent("on_select_show");
    DoGlobalEvent("on_curtain_back_set", {0.5f, 1.0f});
    DoGlobalEvent("on_curtain_fore_set", {0.0f, 0.5f});
}

void SelectGame::Button(const Args& args) {
    if (!ArgIs<std::string>(args, 1)) return;
    const std::string& name = ArgString(args, 1);
    if (name == "escape" || name == "close" || name == "seven" || name == "help" || name == "nine") {
        DoGlobalEvent("on_curtain_fore_set", {1.0f, 0.5f, "end_curtain_" + name});
    }
}

void SelectGame::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == "end_curtain_escape" || name == "end_curtain_close") {
        SetActiveLogic("lobby");
    } else if (name == "end_curtain_seven") {
        SetActiveLogic("start_game", {"seven"});
    } else if (name == "end_curtain_nine") {
        SetActiveLogic("start_game", {"nine"});
    } else if (name == "end_curtain_help") {
        SetActiveLogic("rules");
    }
}

void SelectGame::OnExit(const Args& args) {
    DoGlobalEvent("on_curtain_fore_set", {1.0f, 0.0f});
    DoGlobalEvent("on_select_hide");
}

bool SelectGame::CheckSync() {
    const std::string game = SaveData().Get(StoreKeys::SyncGame, std::string());
    const std::string account = SaveData().Get(StoreKeys::SyncAccount, std::string());
    if (game.empty() || account.empty()) return false;
    try {
        Controller().Account(std::make_shared<VantelConsole::PlayerAccount>(account));
        Controller().Manager(std::make_shared<VantelConsole::VantelManager>(game));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace Logic::Vantel
