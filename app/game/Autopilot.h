#pragma once
// Autopilot: plays the player's seat, and the screens around the table, with
// the pointer, the way a person would: it taps "new game" in the lobby, picks
// a variant (seven and nine in turn, a game each), plays a bright card of the
// hand in that game's card mode (the three modes in turn from the one set,
// not stored: a tap; a tap and a tap on the table; a drag onto the table),
// closes the deal's message and goes back to the lobby from the
// credits table, leaving each of them on screen long enough to be read. For
// demonstrations (`./play --autoplay`) and soak runs.
//
// It acts at most once every `interval` seconds of game time and only
// through scripted pointer input of the running Application, so every press
// takes the same way through buttons, hands and states as a real one.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace VantelBridge {
class GameMainLogic;
}

class Autopilot : public Engine::Component {
public:
    ENGINE_COMPONENT(Autopilot)

    float interval = 0.2f;
    // "exit" or "restart": once, at its first turn after a deal has ended,
    // the autopilot opens the in-game menu and presses that button (twice for
    // "exit", which asks first) and says so on stdout. Empty: never.
    std::string menuAction;
    // Seconds of game time a message or a table stays on screen before the pilot
    // closes it, so every screen a player sees can be read (the menus get half).
    float readTime = 3.0f;

    // Games that reached their end (the credits table) since the scene started.
    int GamesFinished() const { return gamesFinished; }
    // Deals that reached their end.
    int DealsFinished() const { return dealsFinished; }

    void Update(float deltaTime) override;

    // Screen point of a world point through the main camera (nothing when there is no camera).
    static bool ScreenOf(Engine::Vector3 world, Engine::Vector2& screen);

private:
    bool Press(const std::string& objectName);
    bool PlayCard();
    bool UseMenu();
    // On each visit of the game selection: the variant and card mode of the next game.
    void ChooseNextGame();
    Engine::Routine Tap(Engine::Vector2 at, int holdFrames);
    Engine::Routine TapTwice(Engine::Vector2 first, Engine::Vector2 second);
    Engine::Routine Drag(Engine::Vector2 from, Engine::Vector2 to, int steps);

    bool busy = false;
    float wait = 0.5f;
    int choice = 0;     // games chosen so far
    int firstMode = 0;  // the card mode set when the first game was chosen
    std::string variant = "seven";
    int menuStep = 0;  // 0 not yet, 1 the menu was opened, 2 asked to confirm leaving, 3 done
    Engine::Vector3 menuButtonAt{};
    int gamesFinished = 0;
    int dealsFinished = 0;
    std::string lastState;
};
