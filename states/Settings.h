#pragma once
// "settings": music on or off, the card input mode, the robots' level and the
// language of the texts. Closing leads back to the lobby.

#include "logic/VantelOrviaLogicAdvanced.h"

#include <string>

namespace Logic::Vantel {

class Settings : public VantelOrviaLogicAdvanced {
public:
    void OnEnter(const Args& args) override;
    // "escape"/"close" -> Close, "music" -> SwitchMusic, "moves" -> SwitchMoves,
    // "language" -> SwitchLanguage, "level" steps the robots' level, "pace"
    // their pace, "deck_<board suffix>" -> ChooseDeck, "felt_<table suffix>" ->
    // ChooseTable. Other names, "account" among them (there is no account
    // screen), and a second element that is not a text are ignored.
    void Button(const Args& args) override;
    // "curtain_back": the curtain has covered the panel. "volume_music" /
    // "volume_sound" [percent]: a slider's new volume, stored.
    void Mod(const Args& args) override;
    void OnExit(const Args& args) override;

    void Close();
    // Inverts and stores the music switch; the panel refreshes.
    void SwitchMusic();
    // click -> double click -> move -> click, stored; the panel refreshes.
    void SwitchMoves();
    // The card design of a known board suffix, through the controller's
    // ChooseBoard; a stored game takes it too ("show_select_card"). Unknown
    // suffixes change nothing.
    void ChooseDeck(const std::string& suffix);
    // The table colour of a known background suffix, through ChooseBg.
    void ChooseTable(const std::string& suffix);

    // The button names' prefixes of the two choices.
    static constexpr const char* DeckPrefix = "deck_";
    static constexpr const char* TablePrefix = "felt_";
    // The system's language -> every shipped language in turn -> the system's,
    // stored under "language"; raises "on_settings_language" [the choice] so
    // the texts change at once, then the panel refreshes.
    void SwitchLanguage();
};

}  // namespace Logic::Vantel
