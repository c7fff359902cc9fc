/*
 * Connects the game selection view with the active state. Show and Hide get the whole event list,
 * the other two operations its first element, and one catch-all route returns the view's results.
 */
#include "bridge/SelectGameAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& SelectGameAssigner::Routes() {
    // Any result r with list [x, ...] becomes [r, x], so a result must carry at least one element
    // or building the reply throws.
    static const RouteTable table = RouteTable::Serving("SelectGameController")
                                        .On(Events::OnSelectShow, "Show", Pick::WholeList())
                                        .On(Events::OnSelectHide, "Hide", Pick::WholeList())
                                        .On(Events::OnSelectStored, "MarkStored", Pick::Elements({0}))  // [variant]
                                        .On(Events::OnSelectAsk, "AskFresh", Pick::Elements({0}))       // [variant]
                                        .AnyResult(Reply().Name().Then(Pick::Elements({0})));
    return table;
}

}  // namespace VantelBridge
