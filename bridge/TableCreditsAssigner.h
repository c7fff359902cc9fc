#pragma once
// TableCreditsAssigner: the assigner of the credits table shown when a game
// ends (TableCreditsController).
//
//   "on_game_over_show" [...]  -> Show(the event's list)
//   "on_game_over_hide" [...]  -> Hide(the event's list)
// Results: any result reaches the active state as [result name, the result's
// whole list as one element].

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class TableCreditsAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(TableCreditsAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
