/*
 * Writes a server's log, one timestamped line at a time, to a file or to a stream supplied by the
 * caller. Request and Note write at once, while Refused and LibraryMessage only count, and
 * Summarise later turns the counts into a few lines. Two locks keep these paths apart:
 * summaryMutex guards the counts and the interval, and mutex guards the stream. Summarise lets go
 * of the first before it writes, so counting does not wait for the disk.
 */
#include "server/RequestLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace VantelServer {

namespace {

// Gives UTC with milliseconds. Both parts come from one clock reading, as a second reading could
// fall in the next second and not match. gmtime_r fills a local struct, so threads do not share a
// result.
std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[40];
    const size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(buffer + length, sizeof buffer - length, ".%03dZ", static_cast<int>(millis));
    return buffer;
}

// Summary lines written per interval at most; the rest are added up in one.
constexpr size_t kMaxSummaryLines = 50;

}  // namespace

// path stays empty, which marks the stream as the caller's: the destructor does not close it and
// Reopen does nothing.
RequestLog::RequestLog(std::FILE* out) : stream(out) {}

// Append mode keeps the lines of earlier runs. Throws when the file cannot be opened, so a log
// made from a path starts with a usable stream.
RequestLog::RequestLog(const std::string& file) : path(file), stream(std::fopen(file.c_str(), "a")) {
    if (stream == nullptr) {
        throw std::runtime_error("cannot open log " + file + ": " + std::strerror(errno));
    }
}

// The forced summary writes out counts from an unfinished interval, and has to come before the
// stream is closed.
RequestLog::~RequestLog() {
    Summarise(Clock::now(), true);
    if (!path.empty() && stream != nullptr) {
        std::fclose(stream);
    }
}

// Keeps each value a single field on a single line: spaces, control characters and bytes outside
// ASCII become '?', so "a b" gives "a?b". Text of exactly 200 characters stays whole; longer text
// is cut there and gets "...".
std::string RequestLog::Clean(const std::string& text) {
    constexpr size_t kMax = 200;
    std::string out;
    out.reserve(std::min(text.size(), kMax));
    for (const char c : text) {
        if (out.size() == kMax) {
            out += "...";
            break;
        }
        out += (c > ' ' && c < 127) ? c : '?';
    }
    return out;
}

void RequestLog::Request(const std::string& address, const std::string& method, const std::string& target, int status,
                         size_t replyBytes, double milliseconds) {
    char tail[64];
    std::snprintf(tail, sizeof tail, " %d %zu %.2fms", status, replyBytes, milliseconds);
    Write(Timestamp() + " " + Clean(address) + " " + Clean(method) + " " + Clean(target) + tail);
}

// The text goes out as given, without Clean, and "-" fills the place of the address.
void RequestLog::Note(const std::string& text) { Write(Timestamp() + " - " + text); }

// Status 0 stands for a connection closed before a reply, as Summarise words it.
void RequestLog::Refused(const std::string& address, int status) {
    std::lock_guard lock(summaryMutex);
    ++refusals[address][status];
}

void RequestLog::LibraryMessage(const std::string& text) {
    std::lock_guard lock(summaryMutex);
    ++libraryMessages[text];
}

void RequestLog::SetSummaryInterval(std::chrono::seconds interval) {
    std::lock_guard lock(summaryMutex);
    summaryInterval = interval;
}

// Does nothing until the interval has passed, unless forced. Swapping the maps out under the lock
// means that each refusal lands in exactly one summary, even when threads call this together.
void RequestLog::Summarise(Clock::time_point now, bool force) {
    std::map<std::string, std::map<int, long>> counted;
    std::map<std::string, long> messages;
    long seconds = 0;
    {
        std::lock_guard lock(summaryMutex);
        if (!force && now - intervalStart < summaryInterval) {
            return;
        }
        // At least 1, so a forced call within the first second does not report "0 s".
        seconds = std::max<long>(
            1, static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(now - intervalStart).count()));
        intervalStart = now;
        counted.swap(refusals);
        messages.swap(libraryMessages);
    }
    if (counted.empty() && messages.empty()) {
        return;
    }
    const std::string interval = " in the last " + std::to_string(seconds) + " s";
    // The busiest addresses first.
    std::vector<std::pair<long, std::string>> lines;
    // Counts of 2 for status 0 and 12 for 429 give "refused 14 requests from ... (2 closed before
    // a reply, 12 x 429)".
    for (const auto& [address, byStatus] : counted) {
        long total = 0;
        std::string detail;
        for (const auto& [status, count] : byStatus) {
            total += count;
            detail += (detail.empty() ? "" : ", ") + std::to_string(count) +
                      (status == 0 ? " closed before a reply" : " x " + std::to_string(status));
        }
        lines.emplace_back(total, "refused " + std::to_string(total) + " requests from " + Clean(address) + " (" +
                                      detail + ")" + interval);
    }
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    long restRequests = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i < kMaxSummaryLines) {
            Note(lines[i].second);
        } else {
            restRequests += lines[i].first;
        }
    }
    // With 53 addresses, 50 get their own line and this one adds up the other 3.
    if (lines.size() > kMaxSummaryLines) {
        Note("refused " + std::to_string(restRequests) + " requests from " +
             std::to_string(lines.size() - kMaxSummaryLines) + " further addresses" + interval);
    }
    size_t written = 0;
    for (const auto& [text, count] : messages) {
        if (++written > kMaxSummaryLines) {
            break;
        }
        Note("http: " + text + (count > 1 ? " (" + std::to_string(count) + " times" + interval + ")" : ""));
    }
}

// Lets the log file be renamed while the server runs: opening path again creates a new file. The
// new stream is opened before the swap, so a failure leaves the old one in use.
void RequestLog::Reopen() {
    if (path.empty()) {
        return;
    }
    std::FILE* fresh = std::fopen(path.c_str(), "a");
    if (fresh == nullptr) {
        Note("cannot reopen log " + path + " (" + std::strerror(errno) + "); still writing to the old file");
        return;
    }
    std::FILE* old = nullptr;
    {
        std::lock_guard lock(mutex);
        old = stream;
        stream = fresh;
    }
    // Writers hold the mutex for a whole line, so after the swap none still uses the old stream.
    // Note locks the mutex itself and must stay outside the block above.
    std::fclose(old);
    Note("log reopened");
}

void RequestLog::Write(const std::string& line) {
    std::lock_guard lock(mutex);
    WriteLocked(line);
}

// The caller must hold mutex, or the text and newline of two threads could mix. The flush after
// each line means that a crash of the process loses no finished line.
void RequestLog::WriteLocked(const std::string& line) {
    if (!stream) {
        return;
    }
    std::fputs(line.c_str(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace VantelServer
