#pragma once
// PlayerAssigner: the assigner of one seat's hand view (PlayerController).
// Every seat carries its own pair; the seat views pick out what is theirs.
//
//   "on_player_name" [id, name]                 -> SetPlayerName(id, name)
//   "on_player_init" [id, cards, views, delay]  -> PlayerCardInit(id, cards, views, delay)
//   "on_player_sync" [id, cards, views]         -> PlayerCardSync(id, cards, views)
//   "on_player_pull" [id, card]                 -> PlayerCardPull(id, card)
//   "on_player_info" [id, available]            -> PlayerCurrentInfo(id, available)
//   "on_player_show" [id, cards]                -> PlayerCardShow(id, cards)
//   "on_select_bone" [idCard]                   -> SelectCard(idCard)
//   "on_select_reset"                           -> SelectReset()
//   "on_reset"                                  -> PlayerReset()
//   "on_player_sort" [id]                       -> PlayerCardSort(id)
//   "on_player_reverse_card" [view]             -> ReverseCard(view)
// Results to the active state:
//   "on_button_card" [view, moved, selected] -> ["button", "card", view, moved, selected]
//   "on_player_init" [id]                    -> ["end_player_init", id]
//   "on_player_pull" [card, view]            -> ["end_player_pull", card, view]
//   "on_player_push" [card, view]            -> ["end_player_push", card, view]
//   any other                                -> nothing

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class PlayerAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(PlayerAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
