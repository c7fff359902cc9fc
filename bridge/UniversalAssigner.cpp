/*
 * Builds a route table from names chosen in the scene, skipping the empty ones.
 */
#include "bridge/UniversalAssigner.h"

namespace VantelBridge {

RouteTable UniversalAssigner::RoutesFor(const std::string& showEvent, const std::string& hideEvent,
                                        const std::string& doEvent) {
    // Show, Hide and Do are operations of every view.
    RouteTable table = RouteTable::Serving("GameComponent");
    if (!showEvent.empty()) table.On(showEvent, "Show", Pick::WholeList());
    if (!hideEvent.empty()) table.On(hideEvent, "Hide", Pick::WholeList());
    if (!doEvent.empty()) table.On(doEvent, "Do", Pick::WholeList());
    table.AnyResult(Reply().Name().Then(Pick::WholeList()));
    return table;
}

void UniversalAssigner::Start() {
    // Scene values may be set after construction, so the table is rebuilt from the current names
    // before the base class starts.
    routes = RoutesFor(nameEventShow, nameEventHide, nameEventDo);
    AssignerBase::Start();
}

}  // namespace VantelBridge
