#pragma once
// The one base of every test that runs the real engine offscreen: a data
// folder of the test's own, an application with a fixed frame time, scenes
// built from lambdas with a FrameScript on the object "Script", and a watch
// on the log.
//
// The engine logs and drops every exception thrown inside a frame, so a
// logged error is often the only trace of a fault: any error logged during
// the test fails it, unless the test declared it with ExpectError (that
// error must then appear) or AllowErrors. The folder and the watch are set up
// by the constructor and checked by the destructor, so a fixture's own SetUp
// and TearDown need not call these. The constructor also sets a system locale
// that names no language, so the game's texts are English unless a test
// chooses another language.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "tests/support/FrameScript.h"
#include "tests/support/TempFolder.h"

namespace TestSupport {

class SceneTest : public ::testing::Test {
protected:
    SceneTest();
    ~SceneTest() override;

    // An offscreen configuration on this test's data folder: no sound, no
    // log file, a logical screen of width x height.
    Engine::AppConfig OffscreenConfig(float frameTime, int width = 1280, int height = 720) const;
    // A new application in place of the current one (which is closed first).
    void Open(const Engine::AppConfig& config);
    void Close() { app.reset(); }
    // Registers a scene under a name of its own, made of an object "Script"
    // with a FrameScript and whatever `build` adds, and loads it.
    void LoadScene(const std::function<void(Engine::Scene&)>& build);

    Engine::Scene& Scene() const;
    // Opens an application without a store on a scene of the test camera
    // (AddCamera), a FrameScript and whatever `build` adds.
    void OpenCameraScene(float frameTime, const std::function<void(Engine::Scene&)>& build = {}, int width = 1280,
                         int height = 720);
    // The camera most scene tests look through: at (0, 0, -10), looking at
    // the origin, orthographic size 5 (18 pixels a unit on a 320 x 180 screen).
    static Engine::Camera& AddCamera(Engine::Scene& scene, const std::string& name = "Main Camera");
    void Step(int frames = 1) { app->StepFrames(frames); }
    // Runs `action` in the update step of the next frame, then ends that frame.
    void InFrame(std::function<void()> action);

    // An error containing `part` is expected: the test fails when none is
    // logged, and errors containing it do not fail the test.
    void ExpectError(const std::string& part) { expectedErrors.push_back(part); }
    // Any error may be logged (tests of error paths that check them themselves).
    void AllowErrors() { allowErrors = true; }
    // Every line logged since SetUp, and those of them logged as errors.
    const std::vector<std::string>& LogLines() const { return lines; }
    const std::vector<std::string>& Errors() const { return errors; }
    bool Logged(const std::string& part) const;

    std::unique_ptr<TempFolder> tempFolder;
    std::unique_ptr<Engine::Application> app;

private:
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    std::vector<std::string> expectedErrors;
    bool allowErrors = false;
    Engine::Log::Sink previousSink;
};

}  // namespace TestSupport
