#pragma once
// One line per request: time (UTC), client address, method, path, status,
// reply size and duration. Never the headers or the body, so tokens never
// reach the log. Odd bytes in the path are replaced so a request cannot
// forge log lines.

#include <cstdio>
#include <mutex>
#include <string>

namespace VantelServer {

class RequestLog {
public:
    // Writes to `out` (not owned; nullptr discards everything).
    explicit RequestLog(std::FILE* out) : stream(out) {}

    void Request(const std::string& address, const std::string& method, const std::string& path, int status,
                 size_t replyBytes, double milliseconds);
    // A line about the server itself (start, stop, storage failures).
    void Note(const std::string& text);

    // The path as it is written: printable ASCII only, at most 200 characters.
    static std::string Clean(const std::string& text);

private:
    void Write(const std::string& line);
    std::FILE* stream;
    std::mutex mutex;
};

}  // namespace VantelServer
