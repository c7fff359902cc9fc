/*
 * Wires the panel's buttons once at Start, so that a click is passed on as a "button" result
 * carrying the sender's name.
 */
#include "app/game/ButtonPanel.h"

void ButtonPanel::Start() {
    Initialization();
    links.ConnectClicks(
        buttons,
        [this](VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs&) {
            Logic::LogicEventArgs record("button", {VantelViews::ScreenLinks::NameOf(sender)});
            OnResult().Invoke(this, record);
        },
        VantelViews::ScreenLinks::Describe(TypeName(), gameObject()));
}

const VantelBridge::OperationTable& ButtonPanel::Operations() {
    // Built on the first call and then shared; it extends SimpleMovement's table.
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<ButtonPanel>("ButtonPanel", VantelMotion::SimpleMovement::Operations());
    return table;
}
