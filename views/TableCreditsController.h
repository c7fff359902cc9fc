#pragma once
// TableCreditsController: the end-of-game table with every seat's name and credits, the human's
// seat in its own colour. Jumps into and out of view (SimpleMovement). Served by
// TableCreditsAssigner ("on_game_over_show" / "on_game_over_hide").
//
//   Show([seats, highlight, humanWon, buttonMode, (accountChange, accountTotal)])
//       seats: the PlayerCollection; highlight: the seat index drawn in colorWin (the human's);
//       humanWon: the title is textYouWin, else textPlayerWinGame naming the winner (the seat
//       with the most credits, the earlier seat on a tie) and its credits; buttonMode: see
//       SetButtons. The rows list the seats by credits, most first (seat order on a tie): each
//       row the seat's Name and Credits, in colorWin for the highlighted seat and colorDefault
//       otherwise; rows beyond the last seat are empty. With the two optional integers,
//       meshAccount tells what went into the account (textAccountBack, or textAccountDebt for
//       a negative change) and what it holds now; without them it is empty. Then jumps into
//       view. The arguments are all checked before anything changes.
//   Hide(args)              jumps out of view
//   SetButtons(buttonMode)  mode 1: the lobby button's local x := 0 (centred); any other mode:
//                           back to xInLobby (its x as the scene placed it); y and z kept
// Result: a click of buttonInLobby raises "end_in_lobby" (no arguments).
//
// The scene sets: positionHide / positionShow (markers; the table starts hidden), buttonInLobby,
// meshTitle, meshAccount (may be absent), meshPlayers and meshCredits (one text mesh per row,
// top row first, as many credits
// cells as name cells); optionally colorWin and colorDefault. xInLobby is read when the table
// starts.

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "motion/SimpleMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class TableCreditsController : public VantelMotion::SimpleMovement {
public:
    ENGINE_COMPONENT(TableCreditsController)

    Engine::Ref<VantelMotion::ZoltSimpleButton> buttonInLobby;
    Engine::Ref<Engine::TextMesh> meshTitle;
    Engine::Ref<Engine::TextMesh> meshAccount;
    std::vector<Engine::Ref<Engine::TextMesh>> meshPlayers;
    std::vector<Engine::Ref<Engine::TextMesh>> meshCredits;
    float xInLobby = 0;
    Engine::Color colorWin{1.0f, 0.84f, 0.25f, 1.0f};
    Engine::Color colorDefault = Engine::Color::White();

    void Start() override;
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;
    void SetButtons(int32_t buttonMode);

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    ScreenLinks links;
};

}  // namespace VantelViews
