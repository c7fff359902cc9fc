/*
 * Routes the records screen's events to its view and two of the view's results back to the active
 * state. Show and Hide receive the event's whole list, while the other operations take one element
 * or none.
 */
#include "bridge/RecordsAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& RecordsAssigner::Routes() {
    // Both results yield [result name, name]: one spells its name out as a text, the other takes
    // it through Name(). A result with an empty list throws when element 0 is read.
    static const RouteTable table =
        RouteTable::Serving("RecordsController")
            .On(Events::OnRecordsShow, "Show", Pick::WholeList())
            .On(Events::OnRecordsHide, "Hide", Pick::WholeList())
            .On(Events::OnRecordsEditShow, "ShowNameEdit", Pick::Elements({0}))  // [name]
            .On(Events::OnRecordsEditHide, "HideNameEdit")
            .On(Events::OnRecordsLocal, "LocalStatistic", Pick::Elements({0}))  // [enable]
            // No view has these two: they reach nothing.
            .On(Events::OnRecordsGettop, "GlobalGetTop")
            .On(Events::OnRecordsGlobal, "GlobalStatistic")
            .On(Events::OnRecordsVerified, "ShowVerified", Pick::Elements({0}))
            .Result(Answers::Button, Reply().Text(Answers::Button).Then(Pick::Elements({0})))  // [name]
            .Result(Answers::EndRecordsName, Reply().Name().Then(Pick::Elements({0})));        // [name]
    return table;
}

}  // namespace VantelBridge
