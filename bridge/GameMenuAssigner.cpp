/*
 * Connects the in-game menu's view to the global events through one static route table. Show and
 * hide hand over the event's whole list, and the music switch gets only its first element. A
 * result is answered with its own name followed by its first element.
 */
#include "bridge/GameMenuAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& GameMenuAssigner::Routes() {
    static const RouteTable table = RouteTable::Serving("GameMenuController")
                                        .On(Events::OnGameMenuShow, "Show", Pick::WholeList())
                                        .On(Events::OnGameMenuHide, "Hide", Pick::WholeList())
                                        .On(Events::OnGameMenuMusic, "SwitchMusic", Pick::Elements({0}))  // [state]
                                        .On(Events::OnGameMenuMoves, "RefreshMoves")
                                        // The menu reports "menu_button" with the pressed button's name.
                                        .AnyResult(Reply().Name().Then(Pick::Elements({0})));
    return table;
}

}  // namespace VantelBridge
