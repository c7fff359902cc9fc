#pragma once
// SmallMessage: a small box with one text and one button that jumps to its place (no slide).
// Which scene object carries it and which assigner binds it is the scene's (a universal assigner
// serves: Show / Hide with the event's list).
//
//   Show([text])  the text of meshMessage (when there is one) := the text form of element 0; the
//                 box's local position := positionShow's, at once
//   Hide(args)    the box's local position := positionHide's, at once
// Neither reads or changes IsShow: repeated calls simply place the box again.
// Result: a click of the button raises "on_button" ["close"], with the button as sender.
//
// The scene sets: positionHide, positionShow (markers in the box's parent frame), simpleButton;
// optionally meshMessage.

#include "bridge/GameComponent.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class SmallMessage : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(SmallMessage)

    Engine::Ref<Engine::GameObject> positionHide;
    Engine::Ref<Engine::GameObject> positionShow;
    Engine::Ref<VantelMotion::ZoltSimpleButton> simpleButton;
    Engine::Ref<Engine::TextMesh> meshMessage;

    void Awake() override;
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    Engine::Vector3 Place(const Engine::Ref<Engine::GameObject>& marker, const char* which) const;

    ScreenLinks links;
};

}  // namespace VantelViews
