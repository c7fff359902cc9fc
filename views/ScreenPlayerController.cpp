/*
 * Gives screen seats their ids and switches their objects on or off for a player count.
 */
#include "views/ScreenPlayerController.h"

#include "engine/GameObject.h"
#include "views/PlayerController.h"

namespace VantelViews {

// With count 2, seat 1 gets id 1; with count 4, seats 1 and 2 get ids 2 and 1. Seat 0's id is not
// written here.
void ScreenPlayerController::SetPlayersCount(int32_t count) {
    if (players.size() > 1)
        if (PlayerController* seat = players[1].Get()) seat->id = count < 3 ? 1 : 2;
    if (players.size() > 2)
        if (PlayerController* seat = players[2].Get()) seat->id = count < 3 ? 2 : 1;
    // The signed comparison makes a negative count switch every seat off, as 0 does.
    for (std::size_t i = 0; i < players.size(); ++i)
        if (PlayerController* seat = players[i].Get()) seat->gameObject().SetActive(static_cast<int64_t>(i) < count);
}

const VantelBridge::OperationTable& ScreenPlayerController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<ScreenPlayerController>("ScreenPlayerController",
                                                                 VantelBridge::GameComponent::Operations())
            .Add("SetPlayersCount", &ScreenPlayerController::SetPlayersCount);
    return table;
}

}  // namespace VantelViews
