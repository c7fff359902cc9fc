#pragma once
// MessageController: the message box that slides in over the table with a text and a close
// button (the deal's winner is announced with it). Reached through a universal assigner whose
// show event is "on_message_show" and whose hide event is "on_message_hide".
//
//   Show([text]) / Show([text, callback])
//       slides in (MessageMovement; a box already shown does not move), then the text :=
//       element 0 when it is a text; with two or more elements the callback := element 1 when it
//       is a text (none otherwise). With fewer than two elements the callback of the previous
//       message is kept.
//   Hide(args)  slides out.
// Result: a click of the close button raises "end_message_close" [callback] (the callback a
// none value until a message gave one), then asks for an interstitial advertisement. The box
// stays until it is hidden.
//
// The scene sets: positionHide / positionShow (markers, from MessageMovement; the box starts at
// its hidden place), meshText (the message), buttonClose; optionally meshCaption (its text is the
// scene's, never written here), timeoutShow / timeoutHide.

#include <optional>
#include <string>

#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "motion/MessageMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class MessageController : public VantelMotion::MessageMovement {
public:
    ENGINE_COMPONENT(MessageController)

    Engine::Ref<Engine::TextMesh> meshText;
    Engine::Ref<Engine::TextMesh> meshCaption;
    Engine::Ref<VantelMotion::ZoltSimpleButton> buttonClose;

    void Start() override;
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;

    // The callback name the next close reports; none until a message gave one.
    const std::optional<std::string>& Callback() const { return callback; }

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    void HandleClose();

    std::optional<std::string> callback;
    ScreenLinks links;
};

}  // namespace VantelViews
