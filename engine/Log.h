#pragma once
// The engine's log. Lines go to stderr and, once the application has opened
// its data folder, to "log.txt" there. Tests can capture lines with a sink.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Receives every line in addition to stderr/file; an empty function
    // removes it. Returns the previous sink.
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static Sink SetSink(Sink sink);
    // Also append lines to this file (empty path: stop). Opened in append
    // mode, and opened again for the next line after a failed write.
    static void SetFile(const std::string& path);
    // Silences stderr output (lines still reach the sink and the file).
    static void SetQuiet(bool quiet);
};

}  // namespace Engine
