#pragma once
// One line per request: time (UTC), client address, method, path, status,
// reply size and duration. Never the headers or the body, so tokens never
// reach the log. Odd bytes in the path are replaced so a request cannot
// forge log lines.
//
// Refusals that a flood produces by the thousand (429 for a rate limit,
// requests closed before a reply when their deadline passed, and the HTTP
// library's own complaints such as a full connection table) are
// not written one by one: they are counted per address (per message) and
// written as one summary line each per interval, so an attack cannot fill
// the disk through the log.

#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace VantelServer {

class RequestLog {
public:
    using Clock = std::chrono::steady_clock;

    // Writes to `out` (not owned; nullptr discards everything).
    explicit RequestLog(std::FILE* out);
    // Appends to the file at `path`; throws std::runtime_error when it cannot be opened.
    explicit RequestLog(const std::string& path);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    void Request(const std::string& address, const std::string& method, const std::string& path, int status,
                 size_t replyBytes, double milliseconds);
    // A line about the server itself (start, stop, storage failures).
    void Note(const std::string& text);

    // A refused request, counted for the next summary instead of written;
    // status 0: the connection closed before any reply.
    void Refused(const std::string& address, int status);
    // A message of the HTTP library, counted per text for the next summary.
    void LibraryMessage(const std::string& text);
    // Writes the summary lines when the interval has passed since the last
    // ones (always when `force`), and starts a new interval.
    void Summarise(Clock::time_point now = Clock::now(), bool force = false);
    void SetSummaryInterval(std::chrono::seconds interval);

    // Opens the file again under the same name (after log rotation moved
    // it). Keeps writing to the old file, and says so in it, when the new
    // one cannot be opened. Does nothing for a log that was given a stream.
    void Reopen();

    // The path as it is written: printable ASCII only, at most 200 characters.
    static std::string Clean(const std::string& text);

private:
    void Write(const std::string& line);
    void WriteLocked(const std::string& line);

    std::string path;  // empty: the stream is not ours
    std::FILE* stream;
    std::mutex mutex;

    std::mutex summaryMutex;
    std::chrono::seconds summaryInterval{60};
    Clock::time_point intervalStart = Clock::now();
    std::map<std::string, std::map<int, long>> refusals;  // address -> status -> count
    std::map<std::string, long> libraryMessages;
};

}  // namespace VantelServer
