#pragma once
// UIObject: a marker component without behaviour, for scene objects that
// belong to the user interface.

#include "engine/Component.h"

namespace VantelMotion {

class UIObject : public Engine::Component {
public:
    ENGINE_COMPONENT(UIObject)
};

}  // namespace VantelMotion
