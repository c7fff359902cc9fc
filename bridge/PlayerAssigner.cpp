/*
 * Maps events onto operations of one seat's hand view, and the view's results onto input for the
 * active state. Event routes pass list elements by position, and seat ids travel along unfiltered
 * here. Each result route puts an Answers text first, then elements of the result's own list. The
 * table is built on the first call of Routes() and shared by all instances.
 */
#include "bridge/PlayerAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& PlayerAssigner::Routes() {
    // OnPlayerInit and OnPlayerPull serve as both event and result names without clashing, because
    // the two kinds of route are kept and searched separately. A button result [v, m, s] becomes
    // [Answers::Button, "card", v, m, s].
    static const RouteTable table =
        RouteTable::Serving("PlayerController")
            .On(Events::OnPlayerName, "SetPlayerName", Pick::Elements({0, 1}))         // [id, name]
            .On(Events::OnPlayerInit, "PlayerCardInit", Pick::Elements({0, 1, 2, 3}))  // [id, cards, views, delay]
            .On(Events::OnPlayerSync, "PlayerCardSync", Pick::Elements({0, 1, 2}))     // [id, cards, views]
            .On(Events::OnPlayerPull, "PlayerCardPull", Pick::Elements({0, 1}))        // [id, card]
            .On(Events::OnPlayerInfo, "PlayerCurrentInfo", Pick::Elements({0, 1}))     // [id, available]
            .On(Events::OnPlayerShow, "PlayerCardShow", Pick::Elements({0, 1}))        // [id, cards]
            .On(Events::OnSelectBone, "SelectCard", Pick::Elements({0}))               // [idCard]
            .On(Events::OnSelectReset, "SelectReset")
            .On(Events::OnReset, "PlayerReset")
            .On(Events::OnPlayerSort, "PlayerCardSort", Pick::Elements({0}))      // [id]
            .On(Events::OnPlayerReverseCard, "ReverseCard", Pick::Elements({0}))  // [view]
            // [view, moved, selected]
            .Result(Events::OnButtonCard, Reply().Text(Answers::Button).Text("card").Then(Pick::Elements({0, 1, 2})))
            .Result(Events::OnPlayerInit, Reply().Text(Answers::EndPlayerInit).Then(Pick::Elements({0})))  // [id]
            .Result(Events::OnPlayerPull,
                    Reply().Text(Answers::EndPlayerPull).Then(Pick::Elements({0, 1})))  // [card, view]
            .Result(Events::OnPlayerPush, Reply().Text(Answers::EndPlayerPush).Then(Pick::Elements({0, 1})));
    return table;
}

}  // namespace VantelBridge
