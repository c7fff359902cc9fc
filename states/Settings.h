#pragma once
// "settings": music on or off and the card input mode. Closing leads back to
// the lobby.

#include "logic/VantelOrviaLogicAdvanced.h"

namespace Logic::Vantel {

class Settings : public VantelOrviaLogicAdvanced {
public:
    void OnEnter(const Args& args) override;
    // "escape"/"close" -> Close, "music" -> SwitchMusic, "moves" -> SwitchMoves.
    // Other names, "account" among them (there is no account screen), and a
    // second element that is not a text are ignored.
    void Button(const Args& args) override;
    // "curtain_back": the curtain has covered the panel.
    void Mod(const Args& args) override;
    void OnExit(const Args& args) override;

    void Close();
    // Inverts and stores the music switch; the panel refreshes.
    void SwitchMusic();
    // click -> double click -> move -> click, stored; the panel refreshes.
    void SwitchMoves();
};

}  // namespace Logic::Vantel
