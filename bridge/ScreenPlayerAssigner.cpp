/*
 * Passes the player count to the seat arrangement; with no result routes in the table, FindResult
 * gives null for its results.
 */
#include "bridge/ScreenPlayerAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& ScreenPlayerAssigner::Routes() {
    static const RouteTable table = RouteTable::Serving("ScreenPlayerController")
                                        .On(Events::OnPlayersCount, "SetPlayersCount", Pick::Elements({0}));  // [count]
    return table;
}

}  // namespace VantelBridge
