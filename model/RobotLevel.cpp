/*
 * Finds a robot level by comparing a name, ignoring letter case, with each level's own text.
 */
#include "model/RobotLevel.h"

#include <cctype>

namespace VantelConsole {

std::optional<RobotLevel> RobotLevelFromName(std::string_view name) {
    for (int code = 0; code < RobotLevelCount; ++code) {
        const auto level = static_cast<RobotLevel>(code);
        const std::string_view known = RobotLevelName(level);
        // Equal lengths keep the index below inside both views, and stop "Mast" from matching
        // "Master".
        if (known.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < known.size() && same; ++i) {
            // std::tolower is undefined for negative char values, hence the casts.
            same =
                std::tolower(static_cast<unsigned char>(known[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        }
        if (same) {
            return level;
        }
    }
    return std::nullopt;
}

}  // namespace VantelConsole
