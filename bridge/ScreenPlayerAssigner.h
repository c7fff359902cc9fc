#pragma once
// ScreenPlayerAssigner: the assigner of the seat arrangement (ScreenPlayerController).
//
//   "on_players_count" [count]  -> SetPlayersCount(count)
// It forwards no results.

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class ScreenPlayerAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(ScreenPlayerAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
