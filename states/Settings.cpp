#include "states/Settings.h"

#include "account/MainSettings.h"
#include "logic/EventNames.h"

namespace Logic::Vantel {

void Settings::OnEnter(const Args& args) {
    DoGlobalEvent(Events::OnCurtainBackSet, {0.5f, 1.5f});
    DoGlobalEvent(Events::OnCurtainForeSet, {0.0f, 0.5f});
    DoGlobalEvent(Events::OnSettingsShow);
}

void Settings::Button(const Args& args) {
    if (!ArgIs<std::string>(args, 1)) return;
    const std::string& name = ArgString(args, 1);
    if (name == "escape" || name == "close") {
        Close();
    } else if (name == "music") {
        SwitchMusic();
    } else if (name == "moves") {
        SwitchMoves();
    } else if (name == "level") {
        MainSettings::SwitchLevel(SaveData());
        DoGlobalEvent(Events::OnSettingsRefresh);
    }
}

void Settings::Mod(const Args& args) {
    if (ArgText(args, 0) != "curtain_back") return;
    DoGlobalEvent(Events::OnSettingsHide);
    SetActiveLogic("lobby");
}

void Settings::OnExit(const Args& args) {
    DoGlobalEvent(Events::OnCurtainBackSet, {1.0f, 0.0f});
    DoGlobalEvent(Events::OnButtonEnable);
}

void Settings::Close() { DoGlobalEvent(Events::OnCurtainForeSet, {1.0f, 0.5f, "curtain_back"}); }

void Settings::SwitchMusic() {
    MainSettings::SwitchMusic(SaveData());
    DoGlobalEvent(Events::OnSettingsRefresh);
}

void Settings::SwitchMoves() {
    MainSettings::SwitchCardMode(SaveData());
    DoGlobalEvent(Events::OnSettingsRefresh);
}

}  // namespace Logic::Vantel
