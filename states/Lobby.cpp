#include "states/Lobby.h"

#include "account/StoreKeys.h"
#include "logic/EventNames.h"

namespace Logic::Vantel {

void Lobby::OnEnter(const Args& args) {
    const std::string theme = SaveData().Get(StoreKeys::ChooseGameBg, std::string());
    if (theme != selectTheme) {
        selectTheme = theme;
        DoGlobalEvent(Events::OnTheme, {"set", theme});
    }
    // The stored card design, announced the same way, so that the screens
    // showing cards show the chosen deck from the start.
    const std::string board = SaveData().Get(StoreKeys::ChooseGameBoard, std::string());
    if (board != selectBoard) {
        selectBoard = board;
        DoGlobalEvent(Events::OnGameBoardChanged, {board});
    }
    Controller().MManager(nullptr);
    DoGlobalEvent(Events::OnAvatarHide);
    DoGlobalEvent(Events::OnGameEnd);
    DoGlobalEvent(Events::OnLobbySetEnable, {false});
    DoGlobalEvent(Events::OnLobbyShow);
    // "new_game" resumes a stored game (the game selection finds it) and says so; "fresh_game"
    // is shown beside it then and leads to the chooser.
    const bool stored = !SaveData().Get(StoreKeys::SyncGame, std::string()).empty() &&
                        !SaveData().Get(StoreKeys::SyncAccount, std::string()).empty();
    DoGlobalEvent(Events::OnLobbyContinue, {stored});
    DoGlobalEvent(Events::OnSocketQueue, {true});
    DoGlobalEvent(Events::OnSocket, {"hard_bit", false});
    // Finished games go to the server, and seeds for games to come are fetched.
    DoGlobalEvent(Events::OnRpcSendGames);
    DoGlobalEvent(Events::OnCurtainForeSet, {0.0f, timeCurtain});
    DoGlobalEvent(Events::OnCurtainBackSet, {0.0f, 2.5f});
}

void Lobby::Button(const Args& args) {
    if (!ArgIs<std::string>(args, 1)) return;
    const std::string& name = ArgString(args, 1);
    std::string result;
    if (name == "new_game" || name == "fresh_game" || name == "rules" || name == "records" || name == "options" ||
        name == "settings" || name == "exit") {
        result = Answers::EndCurtainPrefix + name;
    } else if (name == "escape") {
        result = Answers::EndCurtainExit;
    } else {
        return;
    }
    DoGlobalEvent(Events::OnCurtainForeSet, {1.0f, timeCurtain, result});
}

void Lobby::End(const Args& args) {
    const std::string result = ArgText(args, 0);
    if (result == Answers::EndCurtainNewGame) {
        NewGame();
    } else if (result == Answers::EndCurtainFreshGame) {
        // The chooser, although a game is stored: it marks that game and asks before ending it.
        SetActiveLogic("select_game", {"fresh"});
    } else if (result == Answers::EndCurtainRules) {
        Rules();
    } else if (result == Answers::EndCurtainRecords) {
        Records();
    } else if (result == Answers::EndCurtainOptions || result == Answers::EndCurtainSettings) {
        Settings();
    } else if (result == Answers::EndCurtainExit) {
        ApplicationQuit();
    }
}

void Lobby::OnExit(const Args& args) {
    DoGlobalEvent(Events::OnCurtainBackSet, {1.0f, 0.0f});
    DoGlobalEvent(Events::OnLobbyHide);
    DoGlobalEvent(Events::OnAdmobLoad);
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

}  // namespace Logic::Vantel
