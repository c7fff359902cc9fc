/*
 * Turns three theme events into two operations of ThemeController, since both OnGameBgChanged and
 * OnTheme end in SetBackground.
 */
#include "bridge/ThemeAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& ThemeAssigner::Routes() {
    // For OnTheme the id is element 1: ["set", 7] hands on 7.
    static const RouteTable table =
        RouteTable::Serving("ThemeController")
            .On(Events::OnGameBoardChanged, "SetBoard", Pick::Elements({0}))    // [board id]
            .On(Events::OnGameBgChanged, "SetBackground", Pick::Elements({0}))  // [background id]
            .On(Events::OnTheme, "SetBackground", Pick::Elements({1}))          // ["set", background id]
            .When(0, "set");
    return table;
}

}  // namespace VantelBridge
