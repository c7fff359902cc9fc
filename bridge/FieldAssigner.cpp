#include "bridge/FieldAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& FieldAssigner::Routes() {
    static const RouteTable table =
        RouteTable::Serving("FieldController")
            .On(Events::OnFieldAdd, "FieldAdd", Pick::Elements({0, 1}))    // [card, body]
            .On(Events::OnFieldInit, "FieldInit", Pick::Elements({0}))     // [countInDeck]
            .On(Events::OnFieldSync, "FieldSync", Pick::Elements({0, 1}))  // [rows, bodyCards]
            .On(Events::OnReset, "FieldReset")
            .On(Events::OnGameStart, "SetSettings", Pick::Elements({0}))  // [gameCode]
            // The result's own list is not passed on.
            .AnyResult(Reply().Name());
    return table;
}

}  // namespace VantelBridge
