/*
 * Shows the play area when a game starts and hides it when the game ends, passing on each event's
 * whole list.
 */
#include "bridge/GameplayAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& GameplayAssigner::Routes() {
    static const RouteTable table = RouteTable::Serving("GameplayController")
                                        .On(Events::OnGameStart, "Show", Pick::WholeList())
                                        .On(Events::OnGameEnd, "Hide", Pick::WholeList());
    return table;
}

}  // namespace VantelBridge
