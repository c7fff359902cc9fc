#pragma once
// Shared fixture for engine tests: an offscreen application with a fixed
// frame time, a private data folder, and scenes built from lambdas.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace EngineTest {

// A fresh folder under the system temp dir, removed at the end.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
        path = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// Collects log lines while alive.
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

class AppTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.25f;

    Engine::AppConfig Config() const {
        Engine::AppConfig cfg;
        cfg.mode = Engine::AppConfig::Mode::Offscreen;
        cfg.fixedDeltaTime = kDt;
        cfg.dataFolder = dir.path;
        cfg.width = 320;
        cfg.height = 180;
        return cfg;
    }
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        // Headless by default, also when run outside ctest.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override {
        app.reset();
        Engine::Log::SetQuiet(false);
    }
    void Start(Engine::AppConfig cfg) { app = std::make_unique<Engine::Application>(std::move(cfg)); }
    void Start() { Start(Config()); }
    // Builds a scene from `build` and makes it the active one.
    void Load(std::function<void(Engine::Scene&)> build) {
        if (!app) Start();
        const std::string name = "test-scene-" + std::to_string(++sceneCounter);
        Engine::SceneManager::Register(name, std::move(build));
        app->LoadSceneNow(name);
    }
    Engine::Scene& scene() { return *Engine::SceneManager::Active(); }

    TempDir dir;
    std::unique_ptr<Engine::Application> app;
    int sceneCounter = 0;
};

}  // namespace EngineTest
