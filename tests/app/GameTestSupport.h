#pragma once
// The real game offscreen for end-to-end tests: the loading scene and the
// game scene with a fixed frame time, a store in a fresh data folder, and a
// scripted pointer that taps, double-taps and drags at scene objects. Every
// input goes through Application's scripted pointer, as a finger's would.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "tests/support/SceneTest.h"

namespace VantelViews {
class CardOrvia;
class PlayerController;
}  // namespace VantelViews

namespace GameTesting {

// A power of two: sums of frame times are exact.
inline constexpr float FrameTime = 1.0f / 32.0f;

enum class CardMode { Click, DoubleClick, Drag };
std::string ModeName(CardMode mode);

class GameTest : public TestSupport::SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new application on `folder` (with a logical screen of width x height)
    // in place of the one SetUp made. `window`: a real (dummy driver's) window
    // whose logical screen follows its size, as the game opens it.
    void Reopen(const std::filesystem::path& folder, int width = 1280, int height = 720, bool window = false);
    // Starts the program: the store gets `mode` (and the tutorial marked as
    // seen unless `tutorial`), then the loading scene is loaded.
    void Start(CardMode mode = CardMode::Click, bool tutorial = false, unsigned seed = 11);

    // The class name of the active state ("Lobby", "PlayerRun", ...).
    std::string State() const;
    // Steps `n` frames (fewer when the program quits).
    void Frames(int n);
    // Steps until `done` holds (true) or `maxFrames` have run (false).
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    bool StepUntilState(const std::string& state, int maxFrames);
    // The opacity of the curtain's foreground layer (0 once a screen change has lifted).
    float Foreground() const;
    // Steps until `state` is active and the curtain has lifted (fails the test otherwise).
    void Reach(const std::string& state);

    Engine::GameObject* Find(const std::string& name) const;
    Engine::GameObject& Require(const std::string& name) const;
    // Screen point over a world point (fails the test when off screen).
    Engine::Vector2 ScreenOf(Engine::Vector3 world) const;

    // Pointer gestures; each returns after the release has been seen.
    void TapAt(Engine::Vector2 screen);
    void Tap(const std::string& objectName);
    void DragFromTo(Engine::Vector2 from, Engine::Vector2 to, int steps = 6);

    VantelViews::PlayerController& Seat(int screenSeat) const;
    // The bright (playable) cards of the player's hand whose button takes presses.
    std::vector<VantelViews::CardOrvia*> PlayableCards() const;
    // The text shown by a seat's credit counter / the bank's.
    int SeatCredits(int screenSeat) const;
    int BankCredits() const;
    // Whether a panel stands at its shown marker ("<name>Shown").
    bool PanelShown(const std::string& name) const;

    // Saves a screenshot as <artifacts>/<name>.png and checks that the
    // picture is not one flat colour.
    void Screenshot(const std::string& name);

    // The program's data folder (this test's own temp folder unless moved).
    std::filesystem::path dataDir;
    // Run after every frame the test steps, the frames of a gesture included:
    // a check that must hold at every frame belongs here.
    std::function<void()> everyFrame;

private:
    // Steps one frame, then runs `everyFrame`.
    void OneFrame();
};

}  // namespace GameTesting
