#pragma once
// End-to-end support on top of GameTest: the program driven as a player
// drives it. Buttons are found by the names of their scene objects under
// the screen that shows them, pressed at the screen point of their collider's
// middle (after checking that a press there reaches them and nothing drawn
// over them), and keys go through the engine's scripted key input.
//
// Also here: a restart of the program in the same data folder (as a person
// closing and reopening it), a read-only look into a store file written by
// another process, and a child process running the real game binary.

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace Logic::Vantel {
class VantelController;
}

namespace GameTesting {

class E2eTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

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

    // The curtain's layer alpha ("Foreground" or "Background").
    float CurtainAlpha(const char* layer) const;
    // Waits for `state` with its screen `panel` at its shown place (when
    // given) and the curtain open; false when that did not happen in time.
    bool WaitForScreen(const std::string& state, const std::string& panel = {}, int maxFrames = 600);

    // Saves <artifacts>/screens/<name>.png (checked not to be blank).
    void Shot(const std::string& name);

    // The game controller of the running scene (fails the test without one).
    Logic::Vantel::VantelController& Controller() const;

    // Errors logged since SetUp (an exception dropped by an engine callback
    // is logged as one); TearDown fails the test if there are any.
    std::vector<std::string> errors;
    // Set in a test that expects errors to be logged.
    bool allowErrors = false;

private:
    Engine::AppConfig baseConfig;
    Engine::Log::Sink previousSink;
};

// One value of a store file, read without writing anything (the file may be
// in use by another process): nothing when the key is absent or the file
// cannot be read.
std::optional<std::string> ReadStoreValue(const std::string& storeFile, const std::string& key);

// The saved-round string split into what a table shows.
struct StoredTable {
    int countPlayer = 0, countInDeck = 0, countRound = 0, bank = 0, codeGame = 0;
    std::vector<std::vector<int>> rows;   // per suit, front to back
    std::vector<std::vector<int>> hands;  // per seat id, in hand order
    int turn = -1;                        // the seat that moved last
    std::vector<int> credits;             // per seat id
    std::vector<std::string> names;       // per seat id
    std::string variant;
    int laid() const;
    bool MidDeal() const;                 // cards laid and every hand still holding cards
};
StoredTable ParseStoredTable(const std::string& syncGame);

// The real game binary as a child process, its output in a file.
class GameProcess {
public:
    GameProcess() = default;
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess();  // kills a process still running

    void Start(const std::vector<std::string>& arguments, const std::string& outputFile);
    bool Running();
    void Kill();  // SIGKILL, then reaped
    // Waits for the end; the exit status, or -1 when it did not end by itself
    // in `seconds` (it is killed then) or ended by a signal.
    int Wait(double seconds);
    pid_t pid() const { return processId; }

private:
    pid_t processId = -1;
    int status = 0;
    bool reaped = true;
};

std::string ReadFile(const std::string& path);

}  // namespace GameTesting
