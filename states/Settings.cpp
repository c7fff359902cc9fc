#include "states/Settings.h"

#include "account/MainSettings.h"

namespace Logic::Vantel {

void Settings::OnEnter(const Args& args) {
    DoGlobalEvent("on_curtain_back_set", {0.5f, 1.5f});
    DoGlobalEvent("on_curtain_fore_set", {0.0f, 0.5f});
    DoGlobalEvent("on_settings_show");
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
        DoGlobalEvent("on_settings_refresh");
    }
}

void Settings::Mod(const Args& args) {
    if (ArgText(args, 0) != "curtain_back") return;
    DoGlobalEvent("on_settings_hide");
    SetActiveLogic("lobby");
}

void Settings::OnExit(const Args& args) {
    DoGlobalEvent("on_curtain_back_set", {1.0f, 0.0f});
    DoGlobalEvent("on_button_enable");
}

void Settings::Close() { DoGlobalEvent("on_curtain_fore_set", {1.0f, 0.5f, "curtain_back"}); }

void Settings::SwitchMusic() {
    MainSettings::SwitchMusic(SaveData());
    DoGlobalEvent("on_settings_refresh");
}

void Settings::SwitchMoves() {
    MainSettings::SwitchCardMode(SaveData());
    DoGlobalEvent("on_settings_refresh");
}

} // namespace Logic::Vantel
