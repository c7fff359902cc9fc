#include "states/BaseGameBlock.h"

#include "account/MainSettings.h"
#include "account/StoreKeys.h"

#include "services/core/AdsManager.h"

namespace Logic::Vantel {

void BaseGameBlock::Button(const Args& args) {
    if (ArgIs<std::string>(args, 1) && ArgString(args, 1) == "escape") Switcher();
}

void BaseGameBlock::Mod(const Args& args) {
    if (ArgText(args, 0) == "menu_button") ButtonMenu(ArgString(args, 1));
}

void BaseGameBlock::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == "end_exit") {
        GotoLoby();
    } else if (name == "end_music") {
        SwitchMusic();
    } else if (name == "end_restart") {
        Restart();
    }
}

void BaseGameBlock::ButtonMenu(const std::string& nameButton) {
    if (nameButton == "exit") {
        DoGlobalEvent("on_curtain_fore_set", {1.0f, 1.0f, "end_exit"});
        RequestInterstitial();
    } else if (nameButton == "restart") {
        DoGlobalEvent("on_curtain_fore_set", {1.0f, 1.0f, "end_restart"});
        RequestInterstitial();
    } else if (nameButton == "music") {
        SwitchMusic();
    } else if (nameButton == "moves") {
        // The card input mode can be changed at the table; the next card press uses it.
        MainSettings::SwitchCardMode(SaveData());
        DoGlobalEvent("on_game_menu_moves");
    } else if (nameButton == "close") {
        HideMenu();
        RequestInterstitial();
    } else if (nameButton == "escape") {
        Switcher();
    } else if (nameButton == "menu") {
        ShowMenu();
    }
}

void BaseGameBlock::ShowMenu() {
    isRestart = false;
    isWait = true;
    DoGlobalEvent("on_game_menu_show");
    DoGlobalEvent("on_curtain_back_set", {0.7f, 0.7f});
}

void BaseGameBlock::HideMenu() {
    isWait = false;
    DoGlobalEvent("on_game_menu_hide");
    DoGlobalEvent("on_curtain_back_set", {0.0f, 0.7f, "end_menu_close"});
}

void BaseGameBlock::Switcher() {
    if (isWait) {
        HideMenu();
    } else {
        ShowMenu();
    }
}

void BaseGameBlock::SwitchMusic() {
    MainSettings::SwitchMusic(SaveData());
    DoGlobalEvent("on_game_menu_music", {MainSettings::Music()});
}

void BaseGameBlock::Restart() {
    // A new game of the same variant; the start state takes a new stake.
    SetActiveLogic("start_game", {Controller().NameGame()});
    isRestart = true;
    HideMenu();
}

void BaseGameBlock::GotoLoby() {
    DoGlobalEvent("on_curtain_back_set", {1.0f, 0.0f});
    isRestart = true;
    isWait = false;
    DoGlobalEvent("on_game_menu_hide");
    SetActiveLogic("lobby");
    DoGlobalEvent("on_admob_show");
    // A game left through the menu is never resumed.
    SaveData().Set(StoreKeys::SyncGame, std::string());
    SaveData().Set(StoreKeys::SyncAccount, std::string());
}

void BaseGameBlock::RequestInterstitial() {
    AdsManager::Instance().OnShowInterstitial();
}

} // namespace Logic::Vantel
