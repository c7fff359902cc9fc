#pragma once
// A frame-stepped offscreen engine for the motion kit's tests: fixed frame
// time, scripted pointer and key input, and a way to run code inside a
// frame's update step (where the game's own calls happen).

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

// Runs the queued action inside the next frame's update step.
class FrameScript : public Engine::Component {
public:
    ENGINE_COMPONENT(FrameScript)
    std::function<void()> next;
    void Update(float) override {
        if (!next) return;
        auto action = std::move(next);
        next = nullptr;
        action();
    }
};

class MotionTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    // Starts the application at `width` x `height` and loads a scene holding
    // a main camera at (0, 0, -10) (orthographic size 5), a FrameScript, and
    // whatever `build` adds.
    void StartScene(std::function<void(Engine::Scene&)> build, int width = 1280, int height = 720,
                    float frameTime = kFrame) {
        app.reset();
        Engine::AppConfig cfg;
        cfg.mode = Engine::AppConfig::Mode::Offscreen;
        cfg.width = width;
        cfg.height = height;
        cfg.fixedDeltaTime = frameTime;
        cfg.dataFolder = DataFolder();
        cfg.storeFile = "";
        cfg.audio = false;
        cfg.logToFile = false;
        app = std::make_unique<Engine::Application>(cfg);

        static std::atomic<int> counter{0};
        const std::string name = "MotionTestScene" + std::to_string(++counter);
        Engine::SceneManager::Register(name, [build](Engine::Scene& scene) {
            Engine::GameObject& camera = scene.CreateObject("Main Camera");
            camera.transform().localPosition = {0, 0, -10};
            camera.AddComponent<Engine::Camera>().orthographicSize = 5;
            scene.CreateObject("Script").AddComponent<FrameScript>();
            if (build) build(scene);
        });
        app->LoadSceneNow(name);
    }

    void TearDown() override {
        app.reset();
        std::error_code ec;
        if (!dataFolder.empty()) std::filesystem::remove_all(dataFolder, ec);
    }

    const std::string& DataFolder() {
        if (dataFolder.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string leaf = "vantel-motion-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                               std::to_string(::getpid());
            for (char& c : leaf)
                if (c == '/') c = '_';
            dataFolder = (std::filesystem::temp_directory_path() / leaf).string();
            std::filesystem::create_directories(dataFolder);
        }
        return dataFolder;
    }

    Engine::Scene& Scene() { return *app->scene(); }
    Engine::GameObject& Object(const std::string& name) {
        Engine::GameObject* o = Scene().Find(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }

    // Runs `action` in the update step of the next frame, then ends that frame.
    void InFrame(std::function<void()> action) {
        Object("Script").GetComponent<FrameScript>()->next = std::move(action);
        app->Step();
    }
    void Step(int frames = 1) { app->StepFrames(frames); }

    // The screen point (logical pixels) where a world point is seen.
    Engine::Vector2 ScreenOf(Engine::Vector3 world) { return Scene().MainCamera()->WorldToScreenPoint(world); }

    std::unique_ptr<Engine::Application> app;
    std::string dataFolder;
};
