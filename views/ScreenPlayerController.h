#pragma once
// ScreenPlayerController: the seats on the table for the number of players. Served by
// ScreenPlayerAssigner ("on_players_count" [count]).
//
//   SetPlayersCount(count)
//       screen seat 1 takes seat id 1 when count < 3, else 2; screen seat 2 takes id 2 when
//       count < 3, else 1 (two players: the one robot faces the player from screen seat 1;
//       three or four: screen seats 1 and 2 swap their seat numbers); then screen seat i is
//       active exactly when i < count.
//
// The scene sets: players (the seat views, in screen order: 0 the player's own seat at the
// bottom, then the robots' seats). Seats missing from the list are left alone.

#include <vector>

#include "bridge/GameComponent.h"
#include "engine/Object.h"

namespace VantelViews {

class PlayerController;

class ScreenPlayerController : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(ScreenPlayerController)

    std::vector<Engine::Ref<PlayerController>> players;

    void SetPlayersCount(int32_t count);

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }
};

}  // namespace VantelViews
