#pragma once
// "player_run": the human's turn. It waits for the player to play one of the
// playable cards in the card input mode chosen in the settings, or passes
// for the player when there is none. While the player may choose, the hint
// button ("on_hint_show" / "on_hint_hide") lifts the card "Master" would play.

#include "logic/ICardView.h"
#include "model/Card.h"
#include "model/Player.h"
#include "states/BaseGameBlock.h"

#include <string>
#include <optional>

namespace Logic::Vantel {

class PlayerRun : public BaseGameBlock {
public:
    // args[0]: the list of playable cards.
    void OnEnter(const Args& args) override;
    // ["button", "card", view, isMove, isSelect] from the human's hand,
    // ["button", "hint"] from the hint button or its key, then the menu's
    // back key.
    void Button(const Args& args) override;
    void OnExit(const Args& args) override;
    // The hand's and the layout's answers, the pass waits, then the menu's.
    void End(const Args& args) override;

    // Switches to the hub once the turn's card has landed or its pass is paid.
    virtual void GoToMainBlock();
    // Lays the card on the table.
    virtual void Run(const VantelConsole::CardPtr& card);
    // The player passes and pays the bet into the bank.
    virtual void SkipRun(VantelConsole::Player& current);

    // Double click mode: a tap selects a playable card, a second tap on it
    // unselects it.
    void CardClick(const CardViewRef& view);
    // Plays the selected card; nothing when none is selected.
    void FieldClick();
    // Lifts the card "Master" would play ("on_select_bone") and, in the
    // double click mode, selects it, so that the player's next tap on it or
    // on the table lays it in every mode; the first hint
    // of a turn is counted in the account's record of the game's variant and
    // level. Nothing once the turn's card is on its way or without a choice.
    void ShowHint();

    const VantelConsole::CardList& AvailableCards() const { return availableCards; }
    // The card a table tap (or a second tap on it) lays; null for none.
    const VantelConsole::CardPtr& SelectedCard() const { return selectedCard; }

    const std::string NameMainBlock = "main_block";

private:
    void CardPress(const CardViewRef& view, bool isMove, bool isSelect);
    bool IsAvailable(const CardViewRef& view) const;

    VantelConsole::CardList availableCards;
    VantelConsole::CardPtr selectedCard;
    // The turn's card has been laid or its pass paid; only then may the
    // layout's or the wait's answer end the turn, and only once.
    bool moved = false;
    bool ended = false;
    std::optional<int> laidCard;  // the card this turn laid, for the game's record
    bool hintCounted = false;     // this turn's hint is in the record
};

}  // namespace Logic::Vantel
