/*
 * Places a small message box at one of two scene markers and reports its button as a close
 * request. The click does not move the box; whoever receives the result has to call Hide.
 */
#include "views/SmallMessage.h"
#include "logic/EventNames.h"

#include <stdexcept>
#include <string>

namespace VantelViews {

void SmallMessage::Awake() {
    links.ConnectClick(
        simpleButton,
        [this](VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs&) {
            Logic::LogicEventArgs record(Events::OnButton, {"close"});
            OnResult().Invoke(&sender, record);
        },
        ScreenLinks::Describe(TypeName(), gameObject()), "simpleButton");
}

// A missing marker throws with its field name, since without it there is no position to use.
Engine::Vector3 SmallMessage::Place(const Engine::Ref<Engine::GameObject>& marker, const char* which) const {
    const Engine::GameObject* object = marker.Get();
    if (object == nullptr)
        throw std::runtime_error(ScreenLinks::Describe(TypeName(), gameObject()) + ": the marker " + which +
                                 " is not set in the scene");
    return object->transform().localPosition;
}

void SmallMessage::Show(const Logic::Args& args) {
    // Looked up before anything changes, so a missing marker leaves both the text and the position
    // as they were.
    const Engine::Vector3 place = Place(positionShow, "positionShow");
    // An empty list keeps the previous text and still moves the box.
    if (!args.empty())
        if (Engine::TextMesh* mesh = meshMessage.Get()) mesh->text = args[0].ToText();
    transform().localPosition = place;
}

void SmallMessage::Hide(const Logic::Args&) { transform().localPosition = Place(positionHide, "positionHide"); }

const VantelBridge::OperationTable& SmallMessage::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<SmallMessage>("SmallMessage", VantelBridge::GameComponent::Operations())
            .AddCollecting("Show", &SmallMessage::Show)
            .AddCollecting("Hide", &SmallMessage::Hide);
    return table;
}

}  // namespace VantelViews
