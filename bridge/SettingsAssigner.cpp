/*
 * Sends the settings panel's show, hide and refresh events to operations of SettingsController.
 */
#include "bridge/SettingsAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& SettingsAssigner::Routes() {
    // Built on the first call and then kept, so the returned reference stays valid between calls.
    static const RouteTable table = RouteTable::Serving("SettingsController")
                                        .On(Events::OnSettingsShow, "Show", Pick::WholeList())
                                        .On(Events::OnSettingsHide, "Hide", Pick::WholeList())
                                        .On(Events::OnSettingsRefresh, "RefrechState")
                                        .AnyResult(Reply().Name().Then(Pick::Elements({0})));
    return table;
}

}  // namespace VantelBridge
