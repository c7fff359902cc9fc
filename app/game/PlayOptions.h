#pragma once
// The game's command line: a window or the whole screen, the data folder, a
// seed, the autopilot, offscreen runs with a frame count and a screenshot,
// the picture's size and the score server; for tests of what is stored when,
// a state to hold in and a menu action for the autopilot. The options are described once,
// in one table (PlayOptions.cpp) that both reads the line and writes
// `vantel --help`; values may be given as "--option value" or "--option=value".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VantelGame {

struct PlayOptions {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool autoplay = false;
    bool offscreen = false;
    std::optional<std::uint32_t> seed;
    int frames = -1;  // -1: until the player quits (offscreen: 600)
    std::string screenshot;
    std::string dataDir;
    std::string scoreServer;  // empty: keep the stored address
    std::string holdState;    // empty: never hold
    int holdCount = 1;
    std::string autoplayMenu;  // "", "exit" or "restart"
    int width = 1280;
    int height = 720;
    // Empty when the command line was understood; otherwise what was wrong.
    std::string error;
};

PlayOptions ParsePlayOptions(const std::vector<std::string>& arguments);
std::string UsageText(const std::string& program);

// Whether a display server can be reached (X11 or Wayland), as far as the
// environment tells.
bool DisplayAvailable();
// What to tell a person who started the game where there is no display.
std::string NoDisplayText(const std::string& program);

}  // namespace VantelGame
