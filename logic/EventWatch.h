#pragma once
// Tells a global event that reached no one. The scene bridge counts every
// event one of its assigners serves; a state that raises an event checks the
// count once the delivery is over, and a name that nothing served (and that
// is not one of the events no view has, Events::NoViewServes) is reported.
// A misspelt name, or a view missing from the scene, then shows up as a
// logged error instead of a silence.
//
// The check runs while checking is on (debug builds, and every test that
// runs the engine) and a report is set (the scene entry sets one that writes
// to the game's log). Single-threaded, like the events themselves; an event
// raised inside another's delivery counts for both.

#include <cstdint>
#include <functional>
#include <string>

namespace Logic {

class EventWatch {
public:
    using Report = std::function<void(const std::string& eventName)>;

    // The report of an event that reached no one; empty: none.
    static void SetReport(Report report);
    static void SetChecking(bool on);
    static bool Checking();

    // An assigner served the event being delivered now.
    static void Served() { ++served; }
    static std::uint64_t ServedCount() { return served; }
    // After the delivery of `eventName`, which began at ServedCount() == before.
    static void Check(const std::string& eventName, std::uint64_t before);

private:
    static inline std::uint64_t served = 0;
};

}  // namespace Logic
