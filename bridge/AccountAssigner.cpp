/*
 * Builds, once on first use, the route table all account assigners share: two events go to
 * AccountController operations, and any result becomes a reply of Answers::Button and the result's
 * name.
 */
#include "bridge/AccountAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& AccountAssigner::Routes() {
    static const RouteTable table = RouteTable::Serving("AccountController")
                                        .On(Events::OnAccountShow, "Show", Pick::WholeList())
                                        .On(Events::OnAccountHide, "Hide", Pick::WholeList())
                                        // The panel names its result after the pressed button.
                                        .AnyResult(Reply().Text(Answers::Button).Name());
    return table;
}

}  // namespace VantelBridge
