/*
 * Sends both log levels through one process-wide sink, or to stderr while that sink is empty.
 */
#include "services/core/ServiceLog.h"

#include <iostream>

namespace {
// Function-local, so a log call during another file's static initialisation still finds the sink
// constructed.
ServiceLog::Sink& CurrentSink() {
    static ServiceLog::Sink sink;
    return sink;
}

void Write(ServiceLogLevel level, const std::string& message) {
    // An empty std::function tests false, which selects stderr.
    if (auto& sink = CurrentSink()) {
        sink(level, message);
    } else {
        std::cerr << (level == ServiceLogLevel::Error ? "error: " : "") << message << '\n';
    }
}
}  // namespace

void ServiceLog::Info(const std::string& message) { Write(ServiceLogLevel::Info, message); }
void ServiceLog::Error(const std::string& message) { Write(ServiceLogLevel::Error, message); }

ServiceLog::Sink ServiceLog::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}
