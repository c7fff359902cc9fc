#pragma once
// How well the robots play. One level applies to every robot seat of a game.
//   Relaxed: a card drawn at random among the playable ones (the first robot
//            of the game, and still the default).
//   Sharp:   rules of a good player (see SharpRobot).
//   Master:  plans by playing candidates out on sampled deals (see MasterRobot).

#include <optional>
#include <string_view>

namespace VantelConsole {

enum class RobotLevel { Relaxed = 0, Sharp = 1, Master = 2 };

inline constexpr int RobotLevelCount = 3;

// "Relaxed", "Sharp", "Master": the text shown on screens and written by the
// simulation tool.
constexpr std::string_view RobotLevelName(RobotLevel level) {
    switch (level) {
        case RobotLevel::Sharp: return "Sharp";
        case RobotLevel::Master: return "Master";
        case RobotLevel::Relaxed: break;
    }
    return "Relaxed";
}

// The level with that stored number (0, 1, 2); nothing for any other.
constexpr std::optional<RobotLevel> RobotLevelFromCode(int code) {
    if (code < 0 || code >= RobotLevelCount) {
        return std::nullopt;
    }
    return static_cast<RobotLevel>(code);
}

constexpr int RobotLevelCode(RobotLevel level) { return static_cast<int>(level); }

// The level named `name`, in any letter case ("master", "Sharp"); nothing
// for an unknown name.
std::optional<RobotLevel> RobotLevelFromName(std::string_view name);

// The next level in the settings' cycle: Relaxed -> Sharp -> Master -> Relaxed.
constexpr RobotLevel NextRobotLevel(RobotLevel level) {
    return static_cast<RobotLevel>((RobotLevelCode(level) + 1) % RobotLevelCount);
}

}  // namespace VantelConsole
