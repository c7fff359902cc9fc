#pragma once
// Shared fixture for engine tests: the common scene fixture with a small
// screen, a 0.25 s frame and scenes built from lambdas (without the
// FrameScript object: engine tests count and order their own objects).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace EngineTest {

using TempDir = TestSupport::TempFolder;

// Collects log lines while alive. The lines it takes do not reach the
// fixture's watch on errors: a test that captures the log checks it itself.
class LogCapture {
public:
    LogCapture() {
        previous = Engine::Log::SetSink([this](Engine::LogLevel level, const std::string& line) {
            lines.push_back(line);
            if (level == Engine::LogLevel::Error) errors.push_back(line);
        });
    }
    ~LogCapture() { Engine::Log::SetSink(previous); }
    bool Contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines, errors;

private:
    Engine::Log::Sink previous;
};

class AppTest : public TestSupport::SceneTest {
protected:
    static constexpr float kDt = 0.25f;

    // With sound (the dummy driver) and the log file, as the engine runs by default.
    Engine::AppConfig Config() const {
        Engine::AppConfig cfg = OffscreenConfig(kDt, 320, 180);
        cfg.audio = true;
        cfg.logToFile = true;
        return cfg;
    }
    void TearDown() override { app.reset(); }
    void Start(Engine::AppConfig cfg) { Open(cfg); }
    void Start() { Start(Config()); }
    // Builds a scene from `build` and makes it the active one.
    void Load(std::function<void(Engine::Scene&)> build) {
        if (!app) Start();
        const std::string name = "test-scene-" + std::to_string(++sceneCounter);
        Engine::SceneManager::Register(name, std::move(build));
        app->LoadSceneNow(name);
    }
    Engine::Scene& scene() { return *Engine::SceneManager::Active(); }
    // An object `name` of the active scene at `pos` that draws `picture` of
    // `collection` at sorting order `order` (the picture must exist).
    Engine::SpriteRenderer& AddSprite(const std::string& collection, const std::string& name,
                                      const std::string& picture, Engine::Vector3 pos, int order = 0) {
        auto& o = scene().CreateObject(name);
        o.transform().localPosition = pos;
        auto& sr = o.AddComponent<Engine::SpriteRenderer>();
        sr.SetCollection(collection);
        EXPECT_TRUE(sr.SetSprite(picture)) << "no picture '" << picture << "' in " << collection;
        sr.sortingOrder = order;
        return sr;
    }

    const TestSupport::TempFolder& dir = *tempFolder;
    int sceneCounter = 0;
};

}  // namespace EngineTest
