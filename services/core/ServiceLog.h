#pragma once
// The services' log. Lines go to stderr until the engine installs its own
// sink (which then receives them instead); tests install a recording sink.

#include <functional>
#include <string>

enum class ServiceLogLevel { Info, Error };

class ServiceLog {
public:
    using Sink = std::function<void(ServiceLogLevel, const std::string&)>;
    static void Info(const std::string& message);
    static void Error(const std::string& message);
    // Replaces the sink; an empty function restores stderr. Returns the previous one.
    static Sink SetSink(Sink sink);
};
