#pragma once
// The game's command line.
//
//   --help, -h            the options, then exit
//   --version             the version, then exit
//   --windowed            a window (the default)
//   --fullscreen          asks for the whole screen (see Fullscreen below)
//   --data-dir DIR        where the store, the log and the player's picture live
//   --seed N              seeds the shared random generator: the same deals, robot
//                         choices and names for the same input
//   --autoplay            the autopilot plays the player's seat, at four times the speed
//   --offscreen           no window at all: frames are drawn into memory
//   --frames N            stop after N frames (offscreen: 600 unless given)
//   --screenshot FILE     save the last frame as a PNG when stopping
//   --size WxH            the logical screen size (default 1280x720)
//   --score-server URL    the score server's address, kept for later starts ("none" forgets it)
// For tests of what is stored when:
//   --hold-in-state NAME[:N]  once state NAME (a class name, "Sync") has become active
//                         the N-th time (1 unless given), stop the frame loop after
//                         that frame, print "holding in NAME" and wait to be killed
//   --autoplay-menu ACTION  the autopilot leaves ("exit") or restarts ("restart") its
//                         game through the in-game menu once, after the first deal
// Values may also be given as --option=value.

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
    std::string autoplayMenu; // "", "exit" or "restart"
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
