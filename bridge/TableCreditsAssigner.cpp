/*
 * Ties the credits table to the end of a game: the game-over events show and hide it, each passing
 * its whole list.
 */
#include "bridge/TableCreditsAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& TableCreditsAssigner::Routes() {
    static const RouteTable table = RouteTable::Serving("TableCreditsController")
                                        .On(Events::OnGameOverShow, "Show", Pick::WholeList())
                                        .On(Events::OnGameOverHide, "Hide", Pick::WholeList())
                                        .AnyResult(Reply().Name().Then(Pick::ListAsOne()));
    return table;
}

}  // namespace VantelBridge
