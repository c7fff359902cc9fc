#pragma once
// A frame-stepped offscreen engine for the motion kit's tests: fixed frame
// time, scripted pointer and key input, and a way to run code inside a
// frame's update step (where the game's own calls happen).

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "tests/support/SceneTest.h"

using TestSupport::FrameScript;

class MotionTest : public TestSupport::SceneTest {
protected:
    static constexpr float kFrame = 0.25f;

    // Starts the application at `width` x `height` and loads a scene holding
    // a main camera at (0, 0, -10) (orthographic size 5), a FrameScript, and
    // whatever `build` adds.
    void StartScene(std::function<void(Engine::Scene&)> build, int width = 1280, int height = 720,
                    float frameTime = kFrame) {
        OpenCameraScene(frameTime, build, width, height);
    }

    std::string DataFolder() const { return tempFolder->Path().string(); }

    Engine::GameObject& Object(const std::string& name) {
        Engine::GameObject* o = Scene().Find(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }

    // The screen point (logical pixels) where a world point is seen.
    Engine::Vector2 ScreenOf(Engine::Vector3 world) { return Scene().MainCamera()->WorldToScreenPoint(world); }
};
