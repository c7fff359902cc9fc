#pragma once
// SelectGameAssigner: the assigner of the game-choice screen (SelectGameController).
//
//   "on_select_show" [...]  -> Show(the event's list)
//   "on_select_hide" [...]  -> Hide(the event's list)
// Results: any result reaches the active state as [result name, element 0].

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class SelectGameAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(SelectGameAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
