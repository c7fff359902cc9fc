#include "views/SelectGameController.h"

void SelectGameController::Start() {
    Initialization();
    links.ConnectClicks(
        buttons,
        [this](ZoltSimpleButton& sender, SimpleButtonEventArgs&) {
            Logic::LogicEventArgs record("button", {ScreenLinks::NameOf(sender)});
            OnResult().Invoke(&sender, record);
        },
        ScreenLinks::Describe(TypeName(), gameObject()));
}

const OperationTable& SelectGameController::Operations() {
    static const OperationTable table =
        OperationTable::Of<SelectGameController>("SelectGameController", SimpleMovement::Operations());
    return table;
}
