/*
 * Gives each test its own data folder, a log sink that records lines and errors, and an offscreen
 * application. Open creates the application, LoadScene registers and loads a scene into it, and
 * InFrame passes an action to that scene's FrameScript and steps one frame. The destructor closes
 * the application while the sink still listens, then compares the recorded errors with the
 * expected ones.
 */
#include "tests/support/SceneTest.h"

#include "logic/EventWatch.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace TestSupport {

SceneTest::SceneTest() {
    // Headless, also when run outside ctest.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The last argument 0 keeps a driver already set in the environment, while LANG below is
    // overwritten.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The game speaks the system's language: a locale that names none keeps it
    // English whatever this machine's language is (a test that wants another
    // language chooses it itself).
    setenv("LANG", "C.UTF-8", 1);
    // These take precedence over LANG, so they have to go for it to decide.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string tag = std::string("vantel-") + info->test_suite_name();
    // Parameterized and typed suites have a slash in their names, which would otherwise be read as
    // a subfolder in the path.
    std::replace(tag.begin(), tag.end(), '/', '_');
    tempFolder = std::make_unique<TempFolder>(tag);
    Engine::Log::SetQuiet(true);
    // Every build of the tests checks that the states' events reach an assigner.
    Logic::EventWatch::SetChecking(true);
    // The sink captures this, so it must be replaced before the object goes. Lines are also passed
    // on to the sink that was there before.
    previousSink = Engine::Log::SetSink([this](Engine::LogLevel level, const std::string& line) {
        lines.push_back(line);
        if (level == Engine::LogLevel::Error) errors.push_back(line);
        if (previousSink) previousSink(level, line);
    });
}

SceneTest::~SceneTest() {
    app.reset();  // the scene's OnDestroy steps may log too
    Engine::Log::SetSink(previousSink);
    Engine::Log::SetQuiet(false);
    // Checked even after AllowErrors: that call excuses unexpected errors but does not cancel an
    // ExpectError.
    for (const std::string& part : expectedErrors) {
        const bool seen = std::any_of(errors.begin(), errors.end(),
                                      [&](const std::string& e) { return e.find(part) != std::string::npos; });
        if (!seen) ADD_FAILURE() << "no error containing \"" << part << "\" was logged";
    }
    if (!allowErrors) {
        for (const std::string& e : errors) {
            // A match is by substring, so one expected part can excuse several logged errors.
            const bool expected =
                std::any_of(expectedErrors.begin(), expectedErrors.end(),
                            [&](const std::string& part) { return e.find(part) != std::string::npos; });
            if (!expected) ADD_FAILURE() << "logged an error: " << e;
        }
    }
    // Removed last, after the application that was given this folder has closed.
    tempFolder.reset();
}

Engine::AppConfig SceneTest::OffscreenConfig(float frameTime, int width, int height) const {
    Engine::AppConfig config;
    config.mode = Engine::AppConfig::Mode::Offscreen;
    config.width = width;
    config.height = height;
    config.fixedDeltaTime = frameTime;
    config.dataFolder = tempFolder->Path().string();
    config.audio = false;
    config.logToFile = false;
    return config;
}

void SceneTest::Open(const Engine::AppConfig& config) {
    // Reset first, because make_unique alone would build the new application while the old one
    // still existed.
    app.reset();
    app = std::make_unique<Engine::Application>(config);
}

void SceneTest::LoadScene(const std::function<void(Engine::Scene&)>& build) {
    // Shared by all tests in the process, so each registration gets a new name: TestScene1,
    // TestScene2 and so on.
    static std::atomic<int> counter{0};
    const std::string name = "TestScene" + std::to_string(++counter);
    // build is captured by value because the registered function can outlive the caller's
    // argument. The Script object is created before build runs, so build can already find it.
    Engine::SceneManager::Register(name, [build](Engine::Scene& scene) {
        scene.CreateObject("Script").AddComponent<FrameScript>();
        if (build) build(scene);
    });
    app->LoadSceneNow(name);
}

void SceneTest::OpenCameraScene(float frameTime, const std::function<void(Engine::Scene&)>& build, int width,
                                int height) {
    Engine::AppConfig config = OffscreenConfig(frameTime, width, height);
    config.storeFile = "";
    Open(config);
    LoadScene([build](Engine::Scene& scene) {
        AddCamera(scene);
        if (build) build(scene);
    });
}

Engine::Camera& SceneTest::AddCamera(Engine::Scene& scene, const std::string& name) {
    Engine::GameObject& object = scene.CreateObject(name);
    object.transform().localPosition = {0, 0, -10};
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    // The view is 10 units high, so the default 720-pixel screen shows 72 pixels a unit.
    camera.orthographicSize = 5;
    return camera;
}

Engine::Scene& SceneTest::Scene() const {
    Engine::Scene* scene = app ? app->scene() : nullptr;
    if (scene == nullptr) throw std::logic_error("no scene is loaded");
    return *scene;
}

// Needs a loaded scene with the Script object, and throws logic_error before any frame runs if
// either is absent. The action has been moved into the runner, which clears its slot before
// calling it, so it runs once.
void SceneTest::InFrame(std::function<void()> action) {
    Engine::GameObject* script = Scene().Find("Script");
    FrameScript* runner = script ? script->GetComponent<FrameScript>() : nullptr;
    if (runner == nullptr) throw std::logic_error("the scene has no FrameScript on an object \"Script\"");
    runner->next = std::move(action);
    app->Step();
}

bool SceneTest::Logged(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace TestSupport
