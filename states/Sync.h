#pragma once
// "sync": rebuilds the table of a resumed game from the restored engine,
// without the animations of a deal, then hands over to the hub as if a robot
// had just moved, so that play continues with the seat after the one that
// moved last. A game stored at its start, before anything was dealt, gets
// the table of a game's start instead and goes on to its first deal. The
// in-game menu is not available here.

#include "logic/VantelOrviaLogicAdvanced.h"

namespace Logic::Vantel {

class Sync : public VantelOrviaLogicAdvanced {
public:
    void OnEnter(const Args& args) override;
    // ("end_deck_pull", views): the views go to the hands and the table;
    // "end_curtain": play continues.
    void End(const Args& args) override;

private:
    void Distribute(const Args& args);

    bool notDealt = false;  // the resumed game had not been dealt yet
};

}  // namespace Logic::Vantel
