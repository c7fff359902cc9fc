#include "states/PlayerRun.h"

#include "account/MainSettings.h"
#include "model/Robot.h"

namespace Logic::Vantel {

void PlayerRun::OnEnter(const Args& args) {
    // Each turn starts with the menu flags of this state clear.
    IsWait(false);
    IsRestart(false);
    moved = false;
    ended = false;
    hintCounted = false;
    selectedCard = CardViewRef();
    availableCards = ArgObjects<const VantelConsole::Card>(args, 0);
    if (availableCards.empty()) DoGlobalEvent("on_wait_pause", {1.0f, "end_wait_skip"});
    DoGlobalEvent("on_player_info", {Manager()->IndexPlayer(), ListOf(availableCards)});
    if (!availableCards.empty()) DoGlobalEvent("on_hint_show");
}

void PlayerRun::OnExit(const Args& args) {
    DoGlobalEvent("on_hint_hide");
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
    if (!hintCounted) {
        hintCounted = true;
        ++Account()->LevelItem(manager.CodeGame(), manager.Level()).nHints;
    }
    DoGlobalEvent("on_select_bone", {card->Id()});
}

void PlayerRun::CardPress(const CardViewRef& view, bool isMove, bool isSelect) {
    if (MainSettings::CardClick() && !MainSettings::CardMoves() && IsAvailable(view)) {
        selectedCard = view;
        FieldClick();
    }
    if (isSelect && MainSettings::CardMoves() && IsAvailable(view)) {
        selectedCard = view;
        FieldClick();
    } else {
        DoGlobalEvent("on_player_reverse_card", {view});
    }
    if (MainSettings::CardDoubleClick() && !isMove) CardClick(view);
}

void PlayerRun::CardClick(const CardViewRef& view) {
    if (selectedCard.Key() != nullptr) {
        DoGlobalEvent("on_select_reset");
        const auto selected = selectedCard.Lock();
        const auto selectedCardModel = selected ? selected->GetCard() : nullptr;
        const auto pressed = view.Lock();
        const auto pressedCard = pressed ? pressed->GetCard() : nullptr;
        if (selectedCardModel && pressedCard && selectedCardModel->Id() == pressedCard->Id()) {
            // A second click on the chosen card (a double click) lays it, as a click on the table does.
            FieldClick();
            return;
        }
    }
    if (IsAvailable(view)) {
        selectedCard = view;
        DoGlobalEvent("on_select_bone", {view.GetCard()->Id()});
    }
}

void PlayerRun::FieldClick() {
    if (selectedCard.Key() == nullptr || moved) return;
    const VantelConsole::CardPtr card = selectedCard.GetCard();
    VantelConsole::VantelManager& manager = *Manager();
    Run(card);
    moved = true;
    DoGlobalEvent("on_hint_hide");
    manager.Players().Current().Pull(*card);
    DoGlobalEvent("on_player_pull", {manager.IndexPlayer(), card});
    DoGlobalEvent("on_player_info", {manager.Players().GetNextIndex(), Args{}});
    selectedCard = CardViewRef();
}

void PlayerRun::Run(const VantelConsole::CardPtr& card) { Manager()->Field().Run(card); }

void PlayerRun::SkipRun(VantelConsole::Player& current) {
    if (moved) return;
    VantelConsole::VantelManager& manager = *Manager();
    moved = true;
    DoGlobalEvent("on_hint_hide");
    manager.ChargePass();
    DoGlobalEvent("on_wait_pause", {1.0f, "end_backto_lobby"});
    DoGlobalEvent("on_bank", {"set", current.Id(), current.Credits(), manager.CreditBank()});
}

void PlayerRun::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == "end_player_pull") {
        DoGlobalEvent("on_field_add", {ArgObject<const VantelConsole::Card>(args, 1), ArgCardView(args, 2)});
    } else if (name == "end_field_add" || name == "end_backto_lobby") {
        GoToMainBlock();
    } else if (name == "end_field_click") {
        FieldClick();
    } else if (name == "end_wait_skip") {
        SkipRun(Manager()->Players().Current());
    }
    BaseGameBlock::End(args);
}

void PlayerRun::GoToMainBlock() {
    if (!moved || ended) return;
    ended = true;
    SetActiveLogic(NameMainBlock, {"player_run"});
}

bool PlayerRun::IsAvailable(const CardViewRef& view) const {
    const auto viewLock = view.Lock();
    if (!viewLock) return false;
    const auto card = viewLock->GetCard();
    if (!card) return false;
    for (const auto& available : availableCards) {
        if (available->Id() == card->Id()) return true;
    }
    return false;
}

} // namespace Logic::Vantel
