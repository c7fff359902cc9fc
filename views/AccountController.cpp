#include "views/AccountController.h"

void AccountController::Start() {
    Initialization();
    links.ConnectClicks(
        buttons, [this](ZoltSimpleButton& sender, SimpleButtonEventArgs&) { RaiseResult(ScreenLinks::NameOf(sender)); },
        ScreenLinks::Describe(TypeName(), gameObject()));
}

const OperationTable& AccountController::Operations() {
    static const OperationTable table =
        OperationTable::Of<AccountController>("AccountController", ComponentMovement::Operations());
    return table;
}
