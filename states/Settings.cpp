/*
 * Turns button names and slider values into stored settings and asks the panel to refresh after
 * each change. Button picks the setting: most choices go to MainSettings, while deck and table go
 * through the controller and the language goes straight to the store. Leaving takes two steps:
 * Close starts the curtain, and Mod hides the panel and enters the lobby when the curtain's result
 * arrives.
 */
#include "states/Settings.h"

#include "account/MainSettings.h"
#include "account/StoreKeys.h"
#include "services/core/Languages.h"
#include "logic/EventNames.h"
#include "logic/VantelController.h"

#include <algorithm>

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
    } else if (name == "language") {
        SwitchLanguage();
    } else if (name == "level") {
        VantelAccount::MainSettings::SwitchLevel(SaveData());
        DoGlobalEvent(Events::OnSettingsRefresh);
    } else if (name == "pace") {
        VantelAccount::MainSettings::SwitchPace(SaveData());
        DoGlobalEvent(Events::OnSettingsRefresh);
    } else if (name.rfind(DeckPrefix, 0) == 0) {
        // rfind with position 0 matches only at the start of the name, and the prefix is cut off
        // by its length: "deck_" has 5 characters, so "deck_x" passes on "x".
        ChooseDeck(name.substr(std::string(DeckPrefix).size()));
    } else if (name.rfind(TablePrefix, 0) == 0) {
        ChooseTable(name.substr(std::string(TablePrefix).size()));
    }
}

void Settings::Mod(const Args& args) {
    const std::string name = ArgText(args, 0);
    // A volume without an int32_t behind it fails this test, reaches the curtain check below and
    // is dropped there, so nothing is stored.
    if ((name == "volume_music" || name == "volume_sound") && ArgIs<int32_t>(args, 1)) {
        if (name == "volume_music")
            VantelAccount::MainSettings::SetMusicVolume(SaveData(), ArgInt(args, 1));
        else
            VantelAccount::MainSettings::SetSoundVolume(SaveData(), ArgInt(args, 1));
        DoGlobalEvent(Events::OnSettingsRefresh);
        return;
    }
    if (name != "curtain_back") return;
    DoGlobalEvent(Events::OnSettingsHide);
    SetActiveLogic("lobby");
}

void Settings::OnExit(const Args& args) {
    DoGlobalEvent(Events::OnCurtainBackSet, {1.0f, 0.0f});
    DoGlobalEvent(Events::OnButtonEnable);
}

void Settings::Close() { DoGlobalEvent(Events::OnCurtainForeSet, {1.0f, 0.5f, "curtain_back"}); }

void Settings::SwitchMusic() {
    VantelAccount::MainSettings::SwitchMusic(SaveData());
    DoGlobalEvent(Events::OnSettingsRefresh);
}

void Settings::ChooseDeck(const std::string& suffix) {
    const std::vector<std::string>& known = BoardSuffixes();
    // Leaving here keeps an unknown suffix from reaching BoardId, the controller and the store.
    if (std::find(known.begin(), known.end(), suffix) == known.end()) return;
    // The controller chooses first because the value stored below is read back from its CardDeck;
    // the other order would store the previous deck.
    Controller().ChooseBoard(ThemeItem{BoardId(suffix)});
    // A stored game shows the chosen deck too when it is resumed.
    SaveData().Set(StoreKeys::ShowSelectCard, Controller().CardDeck());
    DoGlobalEvent(Events::OnSettingsRefresh);
}

void Settings::ChooseTable(const std::string& suffix) {
    const std::vector<std::string>& known = BgSuffixes();
    if (std::find(known.begin(), known.end(), suffix) == known.end()) return;
    Controller().ChooseBg(ThemeItem{BgId(suffix)});
    DoGlobalEvent(Events::OnSettingsRefresh);
}

void Settings::SwitchLanguage() {
    // The next choice is counted from the stored one, so it is read before the line below
    // overwrites it.
    const std::string choice = Languages::Next(SaveData().GetString(StoreKeys::Language));
    SaveData().Set(StoreKeys::Language, choice);
    DoGlobalEvent(Events::OnSettingsLanguage, {choice});
    DoGlobalEvent(Events::OnSettingsRefresh);
}

void Settings::SwitchMoves() {
    VantelAccount::MainSettings::SwitchCardMode(SaveData());
    DoGlobalEvent(Events::OnSettingsRefresh);
}

}  // namespace Logic::Vantel
