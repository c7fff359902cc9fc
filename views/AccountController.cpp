/*
 * Connects the panel's buttons at start and turns each click into a result carrying the clicked
 * button's name, while the operations that move the panel come from the table inherited from
 * ComponentMovement.
 */
#include "views/AccountController.h"

namespace VantelViews {

void AccountController::Start() {
    Initialization();
    links.ConnectClicks(
        buttons,
        [this](VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs&) {
            RaiseResult(ScreenLinks::NameOf(sender));
        },
        ScreenLinks::Describe(TypeName(), gameObject()));
}

const VantelBridge::OperationTable& AccountController::Operations() {
    static const VantelBridge::OperationTable table = VantelBridge::OperationTable::Of<AccountController>(
        "AccountController", VantelMotion::ComponentMovement::Operations());
    return table;
}

}  // namespace VantelViews
