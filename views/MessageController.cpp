/*
 * Fills the message box and keeps a callback name from Show until the close button reports it.
 * Show runs the base movement first, then replaces the text and callback as far as the arguments
 * give them; HandleClose sends the callback out as the result.
 */
#include "views/MessageController.h"

#include "services/core/AdsManager.h"
#include "logic/EventNames.h"

namespace VantelViews {

void MessageController::Start() {
    Initialization();
    links.ConnectClick(
        buttonClose, [this](VantelMotion::ZoltSimpleButton&, VantelMotion::SimpleButtonEventArgs&) { HandleClose(); },
        ScreenLinks::Describe(TypeName(), gameObject()), "buttonClose");
}

void MessageController::Show(const Logic::Args& args) {
    VantelMotion::MessageMovement::Show(args);
    if (!args.empty() && Logic::Is<std::string>(args[0]))
        if (Engine::TextMesh* mesh = meshText.Get()) mesh->text = Logic::As<std::string>(args[0]);
    // After Show(["a", "next"]), Show(["b"]) still reports "next", while a second element that is
    // not a text clears it.
    if (args.size() >= 2) {
        if (Logic::Is<std::string>(args[1]))
            callback = Logic::As<std::string>(args[1]);
        else
            callback.reset();
    }
}

void MessageController::Hide(const Logic::Args& args) { VantelMotion::MessageMovement::Hide(args); }

void MessageController::HandleClose() {
    // The record has one element either way, an empty value standing for no callback. The callback
    // is not cleared here.
    RaiseResult(Answers::EndMessageClose, {callback ? Logic::Value(*callback) : Logic::Value()});
    AdsManager::Instance().OnShowInterstitial();
}

const VantelBridge::OperationTable& MessageController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<MessageController>("MessageController",
                                                            VantelMotion::MessageMovement::Operations())
            .AddCollecting("Show", &MessageController::Show)
            .AddCollecting("Hide", &MessageController::Hide);
    return table;
}

}  // namespace VantelViews
