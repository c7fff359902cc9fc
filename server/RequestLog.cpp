#include "server/RequestLog.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace VantelServer {

namespace {

std::string Timestamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[40];
    const size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(buffer + length, sizeof buffer - length, ".%03dZ", static_cast<int>(millis));
    return buffer;
}

}  // namespace

std::string RequestLog::Clean(const std::string& text)
{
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

void RequestLog::Request(const std::string& address, const std::string& method, const std::string& path,
                         int status, size_t replyBytes, double milliseconds)
{
    char tail[64];
    std::snprintf(tail, sizeof tail, " %d %zu %.2fms", status, replyBytes, milliseconds);
    Write(Timestamp() + " " + Clean(address) + " " + Clean(method) + " " + Clean(path) + tail);
}

void RequestLog::Note(const std::string& text)
{
    Write(Timestamp() + " - " + text);
}

void RequestLog::Write(const std::string& line)
{
    if (!stream) {
        return;
    }
    std::lock_guard lock(mutex);
    std::fputs(line.c_str(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace VantelServer
