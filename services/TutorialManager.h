#pragma once
// TutorialManager: sits on the first-game hint and hides it (switches its own
// object off) the first time the primary pointer is held down over anything
// that can be touched, i.e. over a collider seen through the main camera. A
// press on empty space keeps the hint. With isTouchEnable false the hint
// stays whatever is pressed.

#include "engine/Component.h"

class TutorialManager : public Engine::Component {
public:
    ENGINE_COMPONENT(TutorialManager)

    bool isTouchEnable = true;

    void Update(float deltaTime) override;
};
