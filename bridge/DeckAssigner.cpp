/*
 * Builds the deck's shared route table on first use, linking four events to DeckController
 * operations and three results to replies.
 */
#include "bridge/DeckAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

// EndDeckPull's reply carries element 0 after the name; the other two send the name alone.
const RouteTable& DeckAssigner::Routes() {
    static const RouteTable table =
        RouteTable::Serving("DeckController")
            .On(Events::OnDeckInit, "DeckInit", Pick::Elements({0, 1}))  // [count, typeCard]
            .On(Events::OnDeckPull, "DeckPull", Pick::Elements({0}))     // [length]
            .On(Events::OnReset, "Reset")
            .On(Events::OnDeckSync, "DeckSync", Pick::Elements({0, 1}))  // [count, typeCard]
            .Result(Answers::EndDeckInit, Reply().Name())
            .Result(Answers::EndDeckSync, Reply().Name())
            .Result(Answers::EndDeckPull, Reply().Name().Then(Pick::Elements({0})));  // [views]
    return table;
}

}  // namespace VantelBridge
