#pragma once
// End-to-end support on top of GameTest: the program driven as a player
// drives it. Buttons are found by the names of their scene objects under
// the screen that shows them, pressed at the screen point of their collider's
// middle (after checking that a press there reaches them and nothing drawn
// over them), and keys go through the engine's scripted key input.
//
// Also here: a restart of the program in the same data folder (as a person
// closing and reopening it), a read-only look into a store file written by
// another process, saved rounds read with the model's reader, and the real
// game binary as a child process.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/Input.h"
#include "model/VantelManager.h"
#include "tests/support/ChildProcess.h"

namespace Logic::Vantel {
class VantelController;
}

namespace GameTesting {

class E2eTest : public GameTest {
protected:
    void SetUp() override;

    // Closes the program (scene and store) and opens it again on the same
    // data folder with `frameTime` a frame; `autoplay` puts the autopilot on
    // the player's seat. The loading scene is not loaded yet (see Launch).
    void Restart(float frameTime = FrameTime, bool autoplay = false, float autoplayInterval = 0.2f);
    // Restarts with another logical screen size.
    void RestartAtSize(int width, int height);
    // Moves the data folder for the following Restart calls (removed at the end of the test).
    void UseDataFolder(const std::filesystem::path& folder);
    // Closes the program for good (the store file is released).
    void Close();
    // Loads the loading scene, as the program does when it starts.
    void Launch(unsigned seed = 11);

    // The button object `button` among the children (at any depth) of `screen`.
    Engine::GameObject& ButtonOf(const std::string& screen, const std::string& button) const;
    // Taps `object` the way a finger does: at the screen point of its
    // collider's middle. Fails the test when a press there would reach
    // another collider first (something drawn over it).
    void Press(Engine::GameObject& object);
    void Press(const std::string& screen, const std::string& button) { Press(ButtonOf(screen, button)); }
    // Presses and releases a key.
    void Key(Engine::Key key);
    // Types text into an open text entry.
    void Type(const std::string& text);

    // From the lobby through the game chooser to a new game of `kind`
    // ("seven", "nine", ...); false when the chooser did not come.
    bool DealNewGame(const std::string& kind);
    // A player playing by pointer: on the player's own turn (not busy), taps
    // the first playable card; true when it tapped one. Made for the bodies
    // of StepUntil loops.
    bool TapAPlayableCard();
    // Plays by pointer until the store holds a deal in its middle with at
    // least `laid` cards on the table; false when that did not happen in time.
    bool PlayUntilStoredMidDeal(int laid, int maxFrames = 6000);
    // Plays by pointer on to a turn of the player's with more than one
    // playable card; false when none came in time.
    bool PlayToAChoiceOfCards(int maxFrames = 6000);

    // The curtain's layer alpha ("Foreground" or "Background").
    float CurtainAlpha(const char* layer) const;
    // Waits for `state` with its screen `panel` at its shown place (when
    // given) and the curtain open; false when that did not happen in time.
    bool WaitForScreen(const std::string& state, const std::string& panel = {}, int maxFrames = 600);

    // Saves <artifacts>/screens/<name>.png (checked not to be blank).
    void Shot(const std::string& name);

    // The game controller of the running scene (fails the test without one).
    Logic::Vantel::VantelController& Controller() const;

private:
    Engine::AppConfig baseConfig;
};

// One value of a store file, read without writing anything (the file may be
// in use by another process): nothing when the key is absent or the file
// cannot be read.
std::optional<std::string> ReadStoreValue(const std::string& storeFile, const std::string& key);

// A saved-round string read by the model's own reader (throws on a bad one).
std::unique_ptr<VantelConsole::VantelManager> ReadSavedRound(const std::string& syncGame);
// Cards laid and every hand still holding cards.
bool MidDeal(const VantelConsole::VantelManager& game);
bool MidDeal(const std::string& syncGame);
// The card ids of a seat's hand, in hand order.
std::vector<int> HandIds(const VantelConsole::VantelManager& game, int seat);

// The real game binary as a child process, its output (with its errors) in a file.
std::unique_ptr<TestSupport::ChildProcess> StartGame(const std::vector<std::string>& arguments,
                                                     const std::string& outputFile);

using TestSupport::ReadFile;

}  // namespace GameTesting
