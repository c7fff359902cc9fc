#include "app/game/ButtonPanel.h"

void ButtonPanel::Start() {
    Initialization();
    links.ConnectClicks(
        buttons,
        [this](ZoltSimpleButton& sender, SimpleButtonEventArgs&) {
            Logic::LogicEventArgs record("button", {ScreenLinks::NameOf(sender)});
            OnResult().Invoke(this, record);
        },
        ScreenLinks::Describe(TypeName(), gameObject()));
}

const OperationTable& ButtonPanel::Operations() {
    static const OperationTable table = OperationTable::Of<ButtonPanel>("ButtonPanel", SimpleMovement::Operations());
    return table;
}
