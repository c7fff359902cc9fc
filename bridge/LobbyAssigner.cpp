/*
 * Connects the lobby screen to the global events and sends its results back. A button result has a
 * route of its own, answering with the button text and the pressed name; other results send their
 * name and their whole list as one element.
 */
#include "bridge/LobbyAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& LobbyAssigner::Routes() {
    static const RouteTable table =
        RouteTable::Serving("LobbyController")
            // The event's own list is not passed.
            .On(Events::OnLobbyShow, "Show", Pick::EmptyList())
            .On(Events::OnLobbyHide, "Hide", Pick::EmptyList())
            .On(Events::OnGameMenuMusic, "SwitchMusic", Pick::Elements({0}))  // [state]
            .On(Events::OnLobbyContinue, "SetContinue", Pick::Elements({0}))
            .Result(Events::OnButton, Reply().Text(Answers::Button).Then(Pick::Elements({0})))  // [name]
            .AnyResult(Reply().Name().Then(Pick::ListAsOne()));
    return table;
}

}  // namespace VantelBridge
