#pragma once
// "select_game": the screen on which the player picks a variant. On entry it
// tops up the account and resumes an interrupted game instead of showing the
// screen when one is stored, unless entered with {"fresh"}: the screen is then
// shown with the stored game's variant marked, and a variant chosen asks first
// (its first press says what ending the stored game costs, the second ends it
// and starts the chosen game).

#include "logic/VantelOrviaLogicAdvanced.h"

namespace Logic::Vantel {

class SelectGame : public VantelOrviaLogicAdvanced {
public:
    void OnEnter(const Args& args) override;
    // "escape", "close", "seven", "help", "nine": the curtain closes first.
    void Button(const Args& args) override;
    // The curtain's result leads to the lobby, a new game or the rules.
    void End(const Args& args) override;
    void OnExit(const Args& args) override;

    // Restores the account (with a record for every variant) and the round
    // engine from "sync_account" and "sync_game"; true when both were stored
    // and the game was rebuilt, and the keys are left as they are. Every
    // failure while reading is caught: the stored game then counts as absent
    // (an account read before the failure stays in place), the refusal is
    // logged, the texts are kept under the backup keys and both keys emptied.
    bool CheckSync();

private:
    // The variant of the stored game, "" when none is stored or it cannot be read.
    std::string StoredVariant();

    bool fresh = false;  // entered to start a new game although one is stored
    std::string asked;   // the variant whose first press asked, "" when none did
};

}  // namespace Logic::Vantel
