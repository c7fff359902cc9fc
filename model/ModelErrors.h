#pragma once
// The failures the card-game model raises. Every one carries the text that
// is shown in logs; callers catch std::exception (or these) at the engine
// callback that started the work.

#include <stdexcept>

namespace VantelConsole {

// A text that the model reads (saved-round string, account string, network
// game-state message) is malformed: too few sections or values, a value that
// is not a 32-bit integer, a card that does not exist, an impossible table.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A move the rules do not allow ("Error: Invalid first card: 1-05",
// "Error: Unable to move this card: 0-07").
class RuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace VantelConsole
