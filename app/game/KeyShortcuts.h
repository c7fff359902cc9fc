#pragma once
// The keys that press the buttons a player uses often, each on the screen
// where that button is shown. One table for the scene (the keyboard focus
// presses the button) and for --help (which lists them).
//
// Taken already, and so not used here: the arrow keys, Enter and Space (the
// keyboard focus), Escape (back, and the game menu at the table) and H (the
// hint on the player's turn).

#include <string>

#include "app/game/GameScene.h"
#include "engine/Input.h"

namespace VantelGame {

struct KeyShortcut {
    Engine::Key key;
    const char* keyName;  // as printed on the key
    const char* screen;   // the panel the button is on; empty: wherever it is shown
    const char* button;   // the button's object name
    const char* does;     // for --help
};

inline constexpr KeyShortcut KeyShortcuts[] = {
    {Engine::Key::N, "N", Names::Lobby, "new_game", "new game, or continue the stored one (lobby)"},
    {Engine::Key::N, "N", Names::GameMenu, "restart", "restart the game (game menu)"},
    {Engine::Key::M, "M", "", Names::MenuButton, "open the game menu (table)"},
    {Engine::Key::S, "S", Names::Lobby, "settings", "settings (lobby)"},
    {Engine::Key::R, "R", Names::Lobby, "records", "records (lobby)"},
    {Engine::Key::T, "T", Names::Records, "global", "top players (records)"},
    {Engine::Key::F1, "F1", Names::Lobby, "rules", "rules (lobby)"},
    {Engine::Key::F1, "F1", Names::SelectGame, "help", "rules (game choice)"},
    {Engine::Key::Num7, "7", Names::SelectGame, "seven", "play Seven (game choice)"},
    {Engine::Key::Num9, "9", Names::SelectGame, "nine", "play Nine (game choice)"},
    {Engine::Key::Q, "Q", Names::Lobby, "exit", "quit (lobby)"},
};

// The table as lines for --help: "  N    new game, ... (lobby)".
std::string KeyShortcutsText();

}  // namespace VantelGame
