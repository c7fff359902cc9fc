#include "bridge/CurtainAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& CurtainAssigner::Routes() {
    static const RouteTable table =
        RouteTable::Serving("CurtainController")
            .On(Events::OnCurtainFastShow, "ShowFast")
            .On(Events::OnCurtainFastHide, "HideFast")
            // [alpha, timeout, key?]: a fade without a key reports the empty name.
            .On(Events::OnCurtainBackSet, "SetBackground", Pick::Elements({0, 1, Pick::Optional(2, std::string())}))
            .On(Events::OnCurtainForeSet, "SetForeground", Pick::Elements({0, 1, Pick::Optional(2, std::string())}))
            // The result is named after the key the fade was given.
            .AnyResult(Reply().Name());
    return table;
}

}  // namespace VantelBridge
