#include "states/Lobby.h"

#include "account/StoreKeys.h"

namespace Logic::Vantel {

void Lobby::OnEnter(const Args& args) {
    const std::string theme = SaveData().Get(StoreKeys::ChooseGameBg, std::string());
    if (theme != selectTheme) {
        selectTheme = theme;
        DoGlobalEvent("on_theme", {"set", theme});
    }
    Controller().MManager(nullptr);
    DoGlobalEvent("on_avatar_hide");
    DoGlobalEvent("on_game_end");
    DoGlobalEvent("on_lobby_set_enable", {false});
    DoGlobalEvent("on_lobby_show");
    // "New game" resumes a stored game (the game selection finds it): the button says so.
    const bool stored = !SaveData().Get(StoreKeys::SyncGame, std::string()).empty() &&
                        !SaveData().Get(StoreKeys::SyncAccount, std::string()).empty();
    DoGlobalEvent("on_lobby_continue", {stored});
    DoGlobalEvent("on_socket_queue", {true});
    DoGlobalEvent("on_socket", {"hard_bit", false});
    DoGlobalEvent("on_curtain_fore_set", {0.0f, timeCurtain});
    DoGlobalEvent("on_curtain_back_set", {0.0f, 2.5f});
}

void Lobby::Button(const Args& args) {
    if (!ArgIs<std::string>(args, 1)) return;
    const std::string& name = ArgString(args, 1);
    std::string result;
    if (name == "new_game" || name == "rules" || name == "records" || name == "options" || name == "settings" ||
        name == "exit") {
        result = "end_curtain_" + name;
    } else if (name == "escape") {
        result = "end_curtain_exit";
    } else {
        return;
    }
    DoGlobalEvent("on_curtain_fore_set", {1.0f, timeCurtain, result});
}

void Lobby::End(const Args& args) {
    const std::string result = ArgText(args, 0);
    if (result == "end_curtain_new_game") {
        NewGame();
    } else if (result == "end_curtain_rules") {
        Rules();
    } else if (result == "end_curtain_records") {
        Records();
    } else if (result == "end_curtain_options" || result == "end_curtain_settings") {
        Settings();
    } else if (result == "end_curtain_exit") {
        ApplicationQuit();
    }
}

void Lobby::OnExit(const Args& args) {
    DoGlobalEvent("on_curtain_back_set", {1.0f, 0.0f});
    DoGlobalEvent("on_lobby_hide");
    DoGlobalEvent("on_admob_load");
}

void Lobby::NewGame() { SetActiveLogic("select_game"); }
void Lobby::Rules() { SetActiveLogic("rules", {"lobby"}); }
void Lobby::Records() { SetActiveLogic("records"); }
void Lobby::Settings() { SetActiveLogic("settings"); }

void Lobby::ApplicationQuit() {
    if (!Account()) throw InvalidCastError("The lobby cannot store the account: there is none");
    SaveData().Set(StoreKeys::AccountData, Account()->ToData());
    IGameInitializer* program = Controller().Initializer();
    if (program == nullptr) throw InvalidCastError("The lobby cannot quit: the controller has no initializer");
    program->Quit();
}

} // namespace Logic::Vantel
