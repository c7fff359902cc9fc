#pragma once
// The failures the framework raises. They carry a message that names the wrong
// value and what was expected; nothing in the framework catches them.

#include <stdexcept>
#include <string>

namespace Logic {

// A name (state, key) that is not registered.
class KeyNotFoundError : public std::out_of_range {
public:
    explicit KeyNotFoundError(const std::string& message) : std::out_of_range(message) {}
};

// An argument that cannot be accepted (for example a name registered twice).
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message) : std::invalid_argument(message) {}
};

// A value read as a type it does not hold: an argument list element, a parent
// controller of the wrong kind.
class InvalidCastError : public std::logic_error {
public:
    explicit InvalidCastError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Logic
