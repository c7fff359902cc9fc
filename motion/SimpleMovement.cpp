#include "motion/SimpleMovement.h"

#include <stdexcept>

void SimpleMovement::Initialization() { cacheTransform = &gameObject(); }

void SimpleMovement::Show(const Logic::Args&) {
    if (IsShow()) return;
    transform().localPosition = MarkerPosition(positionShow, "positionShow");
    IsShow(true);
}

void SimpleMovement::Hide(const Logic::Args&) {
    if (!IsShow()) return;
    transform().localPosition = MarkerPosition(positionHide, "positionHide");
    IsShow(false);
}

Engine::Vector3 SimpleMovement::MarkerPosition(const Engine::Ref<Engine::GameObject>& marker, const char* which) const {
    const Engine::GameObject* object = marker.Get();
    if (!object)
        throw std::runtime_error(std::string(TypeName()) + " on '" + gameObject().name + "': the marker " + which +
                                 " is not set in the scene");
    return object->transform().localPosition;
}

const OperationTable& SimpleMovement::Operations() {
    static const OperationTable table =
        OperationTable::Of<SimpleMovement>("SimpleMovement", GameComponent::Operations())
            .AddCollecting("Show", &SimpleMovement::Show)
            .AddCollecting("Hide", &SimpleMovement::Hide)
            .Add("Initialization", &SimpleMovement::Initialization);
    return table;
}
