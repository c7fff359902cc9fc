// The saved-round string's ninth section, written only when the robots play
// above "Relaxed" (a "Relaxed" game keeps the eight sections that every
// reader of stored games knows):
//   <level>|<seat>,<card>,<seat>,<card>,...
// the level's code (1 "Sharp", 2 "Master") and the deal's record, one
// seat-and-card pair a turn with card -1 for a pass, so that a resumed game
// plays at its level with everything its robots had seen.
//   ...#seven#4#2|1,5,2,-1,3,6,0,4,

#include "model/ModelErrors.h"
#include "model/TextParse.h"
#include "model/VantelManager.h"

#include <charconv>

namespace VantelConsole {

namespace {

void Append(std::string& text, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

}  // namespace

std::string VantelManager::HistoryText() const {
    std::string text;
    for (const DealTurn& turn : history) {
        Append(text, turn.seat);
        text += ',';
        Append(text, turn.card);
        text += ',';
    }
    return text;
}

void VantelManager::ReadHistoryText(std::string_view text) {
    const std::vector<std::string_view> values = SplitDropEmpty(text, ',');
    if (values.size() % 2 != 0) {
        throw FormatError("Error: Invalid saved-round string: the deal's record has an odd number of values");
    }
    DealHistory turns;
    turns.reserve(values.size() / 2);
    for (std::size_t i = 0; i < values.size(); i += 2) {
        turns.push_back({ParseInt32(values[i], "record seat"), ParseInt32(values[i + 1], "record card")});
    }
    SetHistory(std::move(turns));  // checks the record against the table
}

void VantelManager::WriteRobotSection(std::string& text) const {
    if (level == RobotLevel::Relaxed) {
        return;
    }
    text += '#';
    Append(text, RobotLevelCode(level));
    text += '|';
    text += HistoryText();
}

void VantelManager::ReadRobotSection(std::string_view section) {
    const std::vector<std::string_view> parts = Split(section, '|');
    if (parts.size() != 2) {
        throw FormatError("Error: Invalid saved-round string: the robots' section has " + std::to_string(parts.size()) +
                          " parts, 2 expected");
    }
    const int code = ParseInt32(parts[0], "robot level");
    const std::optional<RobotLevel> read = RobotLevelFromCode(code);
    if (!read) {
        throw FormatError("Error: Invalid saved-round string: robot level " + std::to_string(code) +
                          " is not 0, 1 or 2");
    }
    ReadHistoryText(parts[1]);
    level = *read;
}

}  // namespace VantelConsole
