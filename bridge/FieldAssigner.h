#pragma once
// FieldAssigner: the assigner of the layout view (FieldController).
//
//   "on_field_add"  [card, body]       -> FieldAdd(card, body)
//   "on_field_init" [countInDeck]      -> FieldInit(countInDeck)
//   "on_field_sync" [rows, bodyCards]  -> FieldSync(rows, bodyCards)
//   "on_reset"                         -> FieldReset()
//   "on_game_start" [gameCode]         -> SetSettings(gameCode)
// Results: any result reaches the active state as [result name]; its own
// list is not passed on.

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class FieldAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(FieldAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
