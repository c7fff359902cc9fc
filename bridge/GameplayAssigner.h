#pragma once
// GameplayAssigner: the assigner of the table's play area (GameplayController).
//
//   "on_game_start" [...]  -> Show(the event's list)
//   "on_game_end" [...]    -> Hide(the event's list)
// It forwards no results.

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class GameplayAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(GameplayAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
