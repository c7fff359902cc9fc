#pragma once
// Connects the engine-free services to the running engine: the language
// table reads its files through the engine's resources, the services log
// into the engine's log, and advertisement requests are spaced on the
// engine's clock and logged by the desktop bridge.

#include <string>
#include <vector>

#include "logic/IGameClock.h"
#include "services/core/AdsManager.h"

// Seconds since the application started, on the engine's frame clock.
class EngineGameClock : public Logic::IGameClock {
public:
    float Now() const override;
};

// The desktop stand-in for the advertising plug-in: there is nothing to show,
// so each request is written to the engine's log and counted.
class LoggingAdsBridge : public IAdsBridge {
public:
    void CallStatic(const std::string& methodName) override;
    const std::vector<std::string>& Calls() const { return calls; }

private:
    std::vector<std::string> calls;
};

class EngineServices {
public:
    // Installs the resource loader, the log sink, the clock and the ads
    // bridge. Safe to call more than once (a later call installs them again).
    static void Install();
    // Puts the services' defaults back (for tests that installed them).
    static void Uninstall();
    // The bridge Install() put in place.
    static LoggingAdsBridge& AdsBridge();
};
