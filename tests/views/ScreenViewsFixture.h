#pragma once
// The screens' view tests: the real engine offscreen with a fixed frame time, a scene entry whose
// controller has one probe state that records its input, and helpers that build panels, markers,
// text meshes and buttons and press them with scripted pointer input. Views are reached as the
// game reaches them: a global event through the view's assigner, and the assigner's list at the
// probe state.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/MainSettings.h"
#include "bridge/GameMainLogic.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/Time.h"
#include "logic/Args.h"
#include "logic/LogicBase.h"
#include "logic/LogicControllerAdvancedBase.h"
#include "motion/ZoltSimpleButton.h"
#include "services/core/GameTexts.h"
#include "tests/support/SceneTest.h"

namespace ScreenViewsTesting {

// A power of two, so sums of frame times are exact.
inline constexpr float FrameTime = 0.0625f;

// What the active state received, and when.
struct Input {
    Logic::Args args;
    double time;
};

class ProbeState : public Logic::LogicBase {
public:
    void Do(const Logic::Args& args) override { inputs.push_back({args, Engine::Time::TimeSinceStart()}); }
    std::vector<Input> inputs;
};

class ProbeController : public Logic::LogicControllerAdvancedBase {
public:
    ProbeController() {
        auto owned = std::make_unique<ProbeState>();
        probe = owned.get();
        Add("probe", std::move(owned));
    }
    void Init() override { SetActiveLogic("probe", {}); }
    ProbeState* probe = nullptr;
};

using TestSupport::FrameScript;

class ScreenViewsTest : public TestSupport::SceneTest {
protected:
    void SetUp() override {
        OpenCameraScene(FrameTime, [](Engine::Scene& scene) {
            scene.CreateObject("Entry").AddComponent<VantelBridge::GameMainLogic>(
                [](VantelBridge::GameMainLogic&) { return std::make_unique<ProbeController>(); });
        });
        app->StepFrames(2);  // the entry calls Init after the end of the first frame
        ASSERT_NE(Controller(), nullptr);
        ASSERT_NE(Controller()->Active(), nullptr) << "the probe state is active";

        VantelAccount::MainSettings::Reset();
        GameTexts::Clear();
        GameTexts::textMusicOn = "Music: on";
        GameTexts::textMusicOff = "Music: off";
        GameTexts::textClick = "Play a card: tap";
        GameTexts::textDoubleClick = "Play a card: double tap";
        GameTexts::textMove = "Play a card: drag";
        GameTexts::textYouWin = "You win!";
        GameTexts::textYouLoss = "You lose";
        GameTexts::textPlayerWinGame = "{0} won with {1}";
        GameTexts::textAccountBack = "{0} back, {1} held";
        GameTexts::textAccountDebt = "{0} owed, {1} held";
    }

    void TearDown() override {
        app.reset();
        VantelAccount::MainSettings::Reset();
        GameTexts::Clear();
    }

    ProbeController* Controller() {
        auto* entry = Scene().FindObjectOfType<VantelBridge::GameMainLogic>();
        return entry ? dynamic_cast<ProbeController*>(entry->Controller()) : nullptr;
    }
    const std::vector<Input>& Inputs() { return Controller()->probe->inputs; }
    static double Now() { return Engine::Time::TimeSinceStart(); }

    // Builds objects into the running scene (their Awake runs when `build` returns), then runs
    // one frame so that their Start steps have run too.
    void Build(const std::function<void()>& build) {
        {
            Engine::Scene::BuildScope scope(Scene());
            build();
        }
        app->Step();
    }
    void Frames(int n) { app->StepFrames(n); }
    // Raises a global event as a state would, inside a frame (a failure there is logged, which
    // fails the test).
    void Raise(const std::string& name, Logic::Args args = {}) {
        InFrame([this, name, args] { Controller()->DoGlobalEvent(nullptr, name, args); });
    }

    Engine::GameObject& Object(const std::string& name, Engine::Vector3 local = {},
                               Engine::GameObject* parent = nullptr) {
        Engine::GameObject& o = Scene().CreateObject(name, parent);
        o.transform().localPosition = local;
        return o;
    }
    Engine::TextMesh& Text(const std::string& name, Engine::GameObject* parent = nullptr, Engine::Vector3 local = {}) {
        return Object(name, local, parent).AddComponent<Engine::TextMesh>();
    }
    // A 1 x 1 button at `local` (a collider, no picture).
    VantelMotion::ZoltSimpleButton& Button(const std::string& name, Engine::Vector3 local,
                                           Engine::GameObject* parent = nullptr) {
        Engine::GameObject& o = Object(name, local, parent);
        o.AddComponent<Engine::BoxCollider>().size = {1, 1, 0.2f};
        return o.AddComponent<VantelMotion::ZoltSimpleButton>();
    }

    // A press and release of the pointer over a world point, each seen in its own frame.
    void Tap(Engine::Vector3 world) {
        const Engine::Vector2 screen = Scene().MainCamera()->WorldToScreenPoint(world);
        app->ScriptPointerDown(screen);
        app->Step();
        app->ScriptPointerUp(screen);
        app->Step();
    }
    void Tap(const VantelMotion::ZoltSimpleButton& button) { Tap(button.transform().position()); }
};

// The arguments as text, for messages: ["button", "close"].
inline std::string Show(const Logic::Args& args) { return Logic::Value(args).ToText(); }

}  // namespace ScreenViewsTesting
