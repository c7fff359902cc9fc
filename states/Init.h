#pragma once
// "init": the first state, for one frame. Loads the account and the player's
// switches, tells the views the music state, and hands over to the lobby on
// the next frame. Takes no input.

#include "logic/VantelOrviaLogicAdvanced.h"

namespace Logic::Vantel {

class Init : public VantelOrviaLogicAdvanced {
public:
    // The key under which an unreadable stored account text is kept.
    static constexpr const char* AccountBackupKey = "account_data_backup";

    void OnEnter(const Args& args) override;
    // Switches to "lobby".
    void OnUpdate(float deltaTime, const Args& args) override;

    // The controller's account from "account_data": a new account (codes 7
    // and 9) when nothing is stored; when the stored text cannot be read, a
    // new account too, with the text kept under AccountBackupKey and the new
    // account stored in its place. A readable account lacking the record of
    // code 7 or 9 gets an empty one.
    void LoadAccount();
    // The three card-mode switches, corrected to the click mode unless exactly one is on.
    void LoadCardMoves();
};

}  // namespace Logic::Vantel
