/*
 * Sends the top-score events to TopScoreController: show and hide pass the whole list, while
 * SetData receives only element 0, so [data] arrives as data.
 */
#include "bridge/TopScoreAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& TopScoreAssigner::Routes() {
    static const RouteTable table =
        RouteTable::Serving("TopScoreController")
            .On(Events::OnTopScoreShow, "Show", Pick::WholeList())
            .On(Events::OnTopScoreHide, "Hide", Pick::WholeList())
            .On(Events::OnTopScoreSet, "SetData", Pick::Elements({0}))  // [data], a parsed JSON value
            .AnyResult(Reply().Name().Then(Pick::Elements({0})));
    return table;
}

}  // namespace VantelBridge
