/*
 * Takes one human turn from the offered cards to a laid card or a paid pass. Taps and hints set
 * selectedCard, FieldClick lays it, and the answers to the events sent come back through End,
 * which finally returns to the hub. Two flags keep this in order: moved closes the choice once a
 * card is laid or a pass paid, and ended lets just one answer switch the state.
 */
#include "states/PlayerRun.h"

#include "account/MainSettings.h"
#include "model/Robot.h"
#include "logic/EventNames.h"

namespace Logic::Vantel {

void PlayerRun::OnEnter(const Args& args) {
    // Each turn starts with the menu flags of this state clear.
    IsWait(false);
    IsRestart(false);
    moved = false;
    ended = false;
    laidCard.reset();
    hintCounted = false;
    selectedCard = nullptr;
    availableCards = ArgObjects<const VantelConsole::Card>(args, 0);
    // With nothing to play, the wait's answer reaches End, which calls SkipRun; that starts a
    // second wait of 1.0 before the hub is entered.
    if (availableCards.empty()) DoGlobalEvent(Events::OnWaitPause, {1.0f, Answers::EndWaitSkip});
    DoGlobalEvent(Events::OnPlayerInfo, {Manager()->IndexPlayer(), ListOf(availableCards)});
    if (!availableCards.empty()) DoGlobalEvent(Events::OnHintShow);
}

void PlayerRun::OnExit(const Args& args) {
    DoGlobalEvent(Events::OnHintHide);
    BaseGameBlock::OnExit(args);
}

void PlayerRun::Button(const Args& args) {
    if (ArgIs<std::string>(args, 1) && ArgString(args, 1) == "card") {
        CardPress(ArgCardView(args, 2), ArgBool(args, 3), ArgBool(args, 4));
    } else if (ArgIs<std::string>(args, 1) && ArgString(args, 1) == "hint") {
        ShowHint();
    }
    BaseGameBlock::Button(args);
}

void PlayerRun::ShowHint() {
    if (moved || IsWait() || availableCards.empty()) return;
    VantelConsole::VantelManager& manager = *Manager();
    const VantelConsole::CardPtr card = VantelConsole::HintCard(manager, manager.IndexPlayer());
    if (!card) return;
    // Pressing the button three times in one turn raises nHints by 1.
    if (!hintCounted) {
        hintCounted = true;
        ++Account()->LevelItem(manager.CodeGame(), manager.Level()).nHints;
    }
    // In the double click mode the hinted card becomes the selection, so that
    // the next tap on it (or on the table) lays it; the other modes play the
    // card they are given and only need to see it lifted.
    if (VantelAccount::MainSettings::CardDoubleClick() && !VantelAccount::MainSettings::CardMoves())
        selectedCard = card;
    DoGlobalEvent(Events::OnSelectBone, {card->Id()});
}

void PlayerRun::CardPress(const CardViewRef& view, bool isMove, bool isSelect) {
    // In the click mode a tap on a playable card lays it at once, whatever isSelect says.
    if (VantelAccount::MainSettings::CardClick() && !VantelAccount::MainSettings::CardMoves() && IsAvailable(view)) {
        selectedCard = view.GetCard();
        FieldClick();
    }
    // In the move mode isSelect must be set as well; a card that is not playable is answered with
    // OnPlayerReverseCard instead.
    if (isSelect && VantelAccount::MainSettings::CardMoves() && IsAvailable(view)) {
        selectedCard = view.GetCard();
        FieldClick();
    } else {
        DoGlobalEvent(Events::OnPlayerReverseCard, {view});
    }
    if (VantelAccount::MainSettings::CardDoubleClick() && !isMove) CardClick(view);
}

void PlayerRun::CardClick(const CardViewRef& view) {
    if (selectedCard) {
        DoGlobalEvent(Events::OnSelectReset);
        const auto pressed = view.Lock();
        const auto pressedCard = pressed ? pressed->GetCard() : nullptr;
        if (pressedCard && selectedCard->Id() == pressedCard->Id()) {
            // A second click on the chosen card (a double click) lays it, as a click on the table does.
            FieldClick();
            return;
        }
    }
    // With card 5 selected, a tap on playable card 9 makes 9 the selection.
    if (IsAvailable(view)) {
        selectedCard = view.GetCard();
        DoGlobalEvent(Events::OnSelectBone, {view.GetCard()->Id()});
    }
}

void PlayerRun::FieldClick() {
    if (!selectedCard || moved) return;
    const VantelConsole::CardPtr card = selectedCard;
    VantelConsole::VantelManager& manager = *Manager();
    Run(card);
    // Set before the events below, since GoToMainBlock ignores an answer that comes while it is
    // false; it also makes a second tap do nothing.
    moved = true;
    laidCard = card->Id();
    DoGlobalEvent(Events::OnHintHide);
    manager.Players().Current().Pull(*card);
    DoGlobalEvent(Events::OnPlayerPull, {manager.IndexPlayer(), card});
    DoGlobalEvent(Events::OnPlayerInfo, {manager.Players().GetNextIndex(), Args{}});
    selectedCard = nullptr;
}

void PlayerRun::Run(const VantelConsole::CardPtr& card) { Manager()->Field().Run(card); }

void PlayerRun::SkipRun(VantelConsole::Player& current) {
    if (moved) return;
    VantelConsole::VantelManager& manager = *Manager();
    moved = true;
    DoGlobalEvent(Events::OnHintHide);
    // Charged before OnBank is sent, so the event carries the credits and the bank after the
    // payment.
    manager.ChargePass();
    // End takes this answer to the hub, not to the lobby.
    DoGlobalEvent(Events::OnWaitPause, {1.0f, Answers::EndBacktoLobby});
    DoGlobalEvent(Events::OnBank, {"set", current.Id(), current.Credits(), manager.CreditBank()});
}

void PlayerRun::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    // A laid card takes two answers: the first hands the card and its view on with OnFieldAdd, and
    // EndFieldAdd then ends the turn.
    if (name == Answers::EndPlayerPull) {
        DoGlobalEvent(Events::OnFieldAdd, {ArgObject<const VantelConsole::Card>(args, 1), ArgCardView(args, 2)});
    } else if (name == Answers::EndFieldAdd || name == Answers::EndBacktoLobby) {
        GoToMainBlock();
    } else if (name == Answers::EndFieldClick) {
        FieldClick();
    } else if (name == Answers::EndWaitSkip) {
        SkipRun(Manager()->Players().Current());
    }
    BaseGameBlock::End(args);
}

void PlayerRun::GoToMainBlock() {
    if (!moved || ended) return;
    ended = true;
    // Without a laid card the hub gets no Id, which it takes as a pass.
    if (laidCard) {
        SetActiveLogic(NameMainBlock, {"player_run", static_cast<int32_t>(*laidCard)});
    } else {
        SetActiveLogic(NameMainBlock, {"player_run"});
    }
}

bool PlayerRun::IsAvailable(const CardViewRef& view) const {
    const auto viewLock = view.Lock();
    if (!viewLock) return false;
    const auto card = viewLock->GetCard();
    if (!card) return false;
    // Cards are matched by Id, so the view may hold another object for the same card.
    for (const auto& available : availableCards) {
        if (available->Id() == card->Id()) return true;
    }
    return false;
}

}  // namespace Logic::Vantel
