#include "engine/Log.h"

#include <cstdio>
#include <ctime>
#include <fstream>

namespace Engine {

namespace {
struct LogState {
    Log::Sink sink;
    std::ofstream file;
    std::string filePath;  // the log file asked for, kept to reopen it after a failed write
    bool quiet = false;
    bool inSink = false;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    const std::string text(message);
    if (!s.quiet) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    if (!s.filePath.empty()) {
        // A write that failed (disk full) leaves the stream failed for good:
        // it is opened again for the next line, so the log resumes once there
        // is room again.
        if (!s.file.is_open() || !s.file) {
            s.file.close();
            s.file.clear();
            s.file.open(s.filePath, std::ios::app);
        }
        if (s.file.is_open()) {
            std::time_t now = std::time(nullptr);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
            s.file << stamp << " [" << LevelName(level) << "] " << text << '\n';
            s.file.flush();
        }
    }
    if (s.sink && !s.inSink) {
        s.inSink = true;  // a sink that logs does not recurse
        try {
            s.sink(level, text);
        } catch (...) {}
        s.inSink = false;
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    s.file.clear();
    s.filePath = path;
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace Engine
