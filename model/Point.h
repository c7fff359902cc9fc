#pragma once
// A small record of two coordinates, with a twin over any element type.
// Kept for completeness of the model; the game itself does not use it.

#include <sstream>
#include <string>

namespace VantelConsole {

template <typename T>
class PointOf {
public:
    T X{};
    T Y{};

    PointOf() = default;
    PointOf(T x, T y) : X(x), Y(y) {}
    void Set(T x, T y) {
        X = x;
        Y = y;
    }
    // Both coordinates equal.
    bool Equals(const PointOf& other) const { return X == other.X && Y == other.Y; }
    bool operator==(const PointOf& other) const { return Equals(other); }
    // "[X=<X>; Y=<Y>]"
    std::string ToString() const {
        std::ostringstream text;
        text << "[X=" << X << "; Y=" << Y << "]";
        return text.str();
    }
};

using Point = PointOf<int>;

}  // namespace VantelConsole
