#include "states/BaseGameBlock.h"
#include "states/GameRecording.h"
#include "states/StoredGame.h"

#include "account/MainSettings.h"
#include "account/StoreKeys.h"

#include "services/core/AdsManager.h"
#include "logic/EventNames.h"

namespace Logic::Vantel {

void BaseGameBlock::Button(const Args& args) {
    if (ArgIs<std::string>(args, 1) && ArgString(args, 1) == "escape") Switcher();
}

void BaseGameBlock::Mod(const Args& args) {
    if (ArgText(args, 0) == Answers::MenuButton) ButtonMenu(ArgString(args, 1));
}

void BaseGameBlock::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == Answers::EndExit) {
        GotoLoby();
    } else if (name == Answers::EndMusic) {
        SwitchMusic();
    } else if (name == Answers::EndRestart) {
        Restart();
    }
}

void BaseGameBlock::ButtonMenu(const std::string& nameButton) {
    if (nameButton == "exit") {
        DoGlobalEvent(Events::OnCurtainForeSet, {1.0f, 1.0f, Answers::EndExit});
        RequestInterstitial();
    } else if (nameButton == "restart") {
        DoGlobalEvent(Events::OnCurtainForeSet, {1.0f, 1.0f, Answers::EndRestart});
        RequestInterstitial();
    } else if (nameButton == "music") {
        SwitchMusic();
    } else if (nameButton == "moves") {
        // The card input mode can be changed at the table; the next card press uses it.
        VantelAccount::MainSettings::SwitchCardMode(SaveData());
        DoGlobalEvent(Events::OnGameMenuMoves);
    } else if (nameButton == "close") {
        HideMenu();
        RequestInterstitial();
    } else if (nameButton == "escape") {
        Switcher();
    } else if (nameButton == "menu") {
        ShowMenu();
    }
}

void BaseGameBlock::Pace(const std::string& value) {
    if (value == pace) return;
    pace = value;
    if (!isWait) DoGlobalEvent(Events::OnPace, {pace});
}

const char* BaseGameBlock::RobotPace() {
    switch (VantelAccount::MainSettings::RobotPace()) {
        case VantelAccount::MainSettings::Pace::Fast: return "fast";
        case VantelAccount::MainSettings::Pace::Instant: return "instant";
        default: return "normal";
    }
}

void BaseGameBlock::ShowMenu() {
    isRestart = false;
    // The menu moves at the normal pace, whatever this state's is.
    if (!isWait && pace != "normal") DoGlobalEvent(Events::OnPace, {"normal"});
    isWait = true;
    DoGlobalEvent(Events::OnGameMenuShow);
    DoGlobalEvent(Events::OnCurtainBackSet, {0.7f, 0.7f});
}

void BaseGameBlock::HideMenu() {
    isWait = false;
    if (pace != "normal") DoGlobalEvent(Events::OnPace, {pace});
    DoGlobalEvent(Events::OnGameMenuHide);
    DoGlobalEvent(Events::OnCurtainBackSet, {0.0f, 0.7f, Answers::EndMenuClose});
}

void BaseGameBlock::Switcher() {
    if (isWait) {
        HideMenu();
    } else {
        ShowMenu();
    }
}

void BaseGameBlock::SwitchMusic() {
    VantelAccount::MainSettings::SwitchMusic(SaveData());
    DoGlobalEvent(Events::OnGameMenuMusic, {VantelAccount::MainSettings::Music()});
}

void BaseGameBlock::Restart() {
    // A new game of the same variant; the start state takes a new stake.
    // The game left behind is over for the account: its stake is lost.
    GameRecording(SaveData()).Leave();
    SetActiveLogic("start_game", {Controller().NameGame(), "restart"});
    isRestart = true;
    HideMenu();
}

void BaseGameBlock::GotoLoby() {
    // A game left through the menu costs its stake and is never resumed; it
    // ends before the lobby opens, so the lobby offers no game to continue.
    EndStoredGame(SaveData(), *Account());
    DoGlobalEvent(Events::OnCurtainBackSet, {1.0f, 0.0f});
    isRestart = true;
    isWait = false;
    DoGlobalEvent(Events::OnGameMenuHide);
    SetActiveLogic("lobby");
    DoGlobalEvent(Events::OnAdmobShow);
}

void BaseGameBlock::RequestInterstitial() { AdsManager::Instance().OnShowInterstitial(); }

}  // namespace Logic::Vantel
