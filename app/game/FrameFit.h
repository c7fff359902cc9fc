#pragma once
// FrameFit: stretches the backdrop's gold frame to the visible area, so it
// keeps the same small margin to every edge whatever the screen's shape (the
// backdrop picture itself is larger than any screen and needs no fitting).
// The frame is shown exactly while the backdrop is.
//
// Put it on the frame's object (a picture of `frameWidth` x `frameHeight`
// units, centred on the camera, not rotated); the scene sets backdrop.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

class FrameFit : public Engine::Component {
public:
    ENGINE_COMPONENT(FrameFit)

    Engine::Ref<Engine::SpriteRenderer> backdrop;  // the frame shows while this is enabled
    float frameWidth = 17.3f;                      // the frame picture's size in units
    float frameHeight = 9.65f;
    float marginX = 0.24f;  // from each edge of the visible area
    float marginY = 0.17f;

    void Update(float) override { Fit(); }
    void Start() override { Fit(); }

private:
    void Fit() {
        auto* frame = GetComponent<Engine::SpriteRenderer>();
        if (frame == nullptr) return;
        const Engine::SpriteRenderer* under = backdrop.Get();
        frame->enabled = under != nullptr && under->enabled;
        const Engine::Camera* camera = Engine::Camera::Main();
        if (camera == nullptr || Engine::Screen::Height() <= 0) return;
        const float halfH = camera->orthographicSize;
        const float halfW = halfH * float(Engine::Screen::Width()) / float(Engine::Screen::Height());
        transform().localScale = {(2 * halfW - 2 * marginX) / frameWidth, (2 * halfH - 2 * marginY) / frameHeight, 1};
    }
};
