// vantel-score-load: a load driver for the score server. Many concurrent
// keep-alive clients, each with a registered player of its own, ask for the
// top table (most requests) and submit scores for a fixed time, then the
// driver reports requests per second, latency percentiles and errors.
//
// Bounded on purpose: loopback servers only, at most 1000 clients and 120 s.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string host = "127.0.0.1";
    int port = 0;
    int clients = 200;
    int seconds = 30;
    int topPercent = 80;  // the rest are score submissions
    int count = 10;       // lines of the top table asked for
    bool sourceAliases = true;
    std::string label = "";
};

void Usage()
{
    std::cout << "Usage: vantel-score-load --url http://127.0.0.1:PORT [--clients N (1-1000, default 200)]\n"
                 "         [--seconds S (1-120, default 30)] [--top-percent P (0-100, default 80)]\n"
                 "         [--count N (default 10)] [--no-source-aliases] [--label TEXT]\n"
                 "Each client sends from its own loopback address (127.0.0.2, 127.0.0.3, ...) unless\n"
                 "--no-source-aliases is given, so a per-address rate limit sees them apart.\n";
}

int Bounded(const std::string& name, const char* text, int low, int high)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) {
        std::cerr << "vantel-score-load: " << name << " must be from " << low << " to " << high << "\n";
        std::exit(2);
    }
    return static_cast<int>(value);
}

Options Parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "vantel-score-load: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--url") {
            const std::string url = next();
            std::smatch match;
            if (!std::regex_match(url, match, std::regex(R"(http://(127\.\d+\.\d+\.\d+|localhost):(\d+)/?)"))) {
                std::cerr << "vantel-score-load: only http://127.x.x.x:PORT (loopback) is allowed\n";
                std::exit(2);
            }
            options.host = match[1] == "localhost" ? "127.0.0.1" : match[1].str();
            options.port = Bounded("port", match[2].str().c_str(), 1, 65535);
        } else if (arg == "--clients") {
            options.clients = Bounded(arg, next(), 1, 1000);
        } else if (arg == "--seconds") {
            options.seconds = Bounded(arg, next(), 1, 120);
        } else if (arg == "--top-percent") {
            options.topPercent = Bounded(arg, next(), 0, 100);
        } else if (arg == "--count") {
            options.count = Bounded(arg, next(), 1, 100);
        } else if (arg == "--no-source-aliases") {
            options.sourceAliases = false;
        } else if (arg == "--label") {
            options.label = next();
        } else if (arg == "--help") {
            Usage();
            std::exit(0);
        } else {
            std::cerr << "vantel-score-load: unknown option " << arg << "\n";
            Usage();
            std::exit(2);
        }
    }
    if (options.port == 0) {
        Usage();
        std::exit(2);
    }
    return options;
}

// One keep-alive HTTP/1.1 connection with blocking I/O.
class Connection {
public:
    Connection(const Options& options, int index) : opts(options), client(index) {}
    ~Connection() { Close(); }

    // Sends one request and reads the whole reply; returns the status, or
    // none on a connection failure (the connection is then closed).
    std::optional<int> Exchange(const std::string& method, const std::string& path, const std::string& body,
                                const std::string& token, std::string& reply)
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (fd < 0 && !Open()) {
                return std::nullopt;
            }
            std::string request = method + " " + path + " HTTP/1.1\r\nHost: " + opts.host + "\r\n";
            if (!token.empty()) {
                request += "Authorization: Bearer " + token + "\r\n";
            }
            if (!body.empty() || method != "GET") {
                request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
            }
            request += "\r\n" + body;
            const bool reused = fresh == false;
            fresh = false;
            if (Send(request)) {
                if (auto status = Receive(reply)) {
                    return status;
                }
            }
            Close();
            if (!reused) {
                return std::nullopt;  // failed on a new connection: a real error
            }
            // A kept-alive connection the server had closed: retry once on a new one.
        }
        return std::nullopt;
    }

private:
    bool Open()
    {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return false;
        }
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        timeval tv{10, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        if (opts.sourceAliases) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            local.sin_addr.s_addr = htonl(0x7F000002u + static_cast<uint32_t>(client % 250));
            if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
                Close();
                return false;
            }
        }
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(opts.port));
        inet_pton(AF_INET, opts.host.c_str(), &server.sin_addr);
        if (connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
            Close();
            return false;
        }
        fresh = true;
        buffer.clear();
        return true;
    }

    void Close()
    {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }

    bool Send(const std::string& data)
    {
        size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    bool Fill()
    {
        char chunk[16384];
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            return false;
        }
        buffer.append(chunk, static_cast<size_t>(n));
        return true;
    }

    std::optional<int> Receive(std::string& reply)
    {
        size_t headerEnd;
        while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
            if (!Fill()) {
                return std::nullopt;
            }
        }
        const std::string head = buffer.substr(0, headerEnd);
        int status = 0;
        if (std::sscanf(head.c_str(), "HTTP/1.%*d %d", &status) != 1) {
            return std::nullopt;
        }
        size_t length = 0;
        std::string lower = head;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (const auto at = lower.find("\r\ncontent-length:"); at != std::string::npos) {
            length = std::strtoul(lower.c_str() + at + 17, nullptr, 10);
        }
        const bool closes = lower.find("\r\nconnection: close") != std::string::npos;
        while (buffer.size() < headerEnd + 4 + length) {
            if (!Fill()) {
                return std::nullopt;
            }
        }
        reply = buffer.substr(headerEnd + 4, length);
        buffer.erase(0, headerEnd + 4 + length);
        if (closes) {
            Close();
        }
        return status;
    }

    const Options& opts;
    int client;
    int fd = -1;
    bool fresh = false;
    std::string buffer;
};

struct Stats {
    std::vector<uint32_t> topMicros;
    std::vector<uint32_t> scoreMicros;
    long errors = 0;
    long setupErrors = 0;
    std::string firstError;
};

std::string Field(const std::string& json, const std::string& name)
{
    const std::string key = "\"" + name + "\":\"";
    const auto at = json.find(key);
    if (at == std::string::npos) {
        return "";
    }
    const auto end = json.find('"', at + key.size());
    return json.substr(at + key.size(), end - at - key.size());
}

void Client(const Options& options, int index, Clock::time_point start, Clock::time_point stop, Stats& stats)
{
    Connection connection(options, index);
    std::string reply;
    auto fail = [&](long& counter, const std::string& what) {
        ++counter;
        if (stats.firstError.empty()) {
            stats.firstError = what;
        }
    };
    // Set-up, not measured: a player of our own with a name and a score.
    const auto registered = connection.Exchange("POST", "/api/players", "", "", reply);
    if (registered != 201) {
        fail(stats.setupErrors, "register: " + (registered ? std::to_string(*registered) : "no connection"));
        return;
    }
    const std::string id = Field(reply, "id");
    const std::string token = Field(reply, "token");
    const std::string name = "L" + std::to_string(index);
    if (connection.Exchange("PUT", "/api/players/" + id + "/name", "{\"username\":\"" + name + "\"}", token,
                            reply) != 200) {
        fail(stats.setupErrors, "set name");
    }
    std::mt19937 random(static_cast<uint32_t>(index) * 7919u + 17u);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> score(-500, 20000);
    const std::string topPath = "/api/top?count=" + std::to_string(options.count) + "&player=" + id;
    const std::string scorePath = "/api/players/" + id + "/score";

    std::this_thread::sleep_until(start);
    while (Clock::now() < stop) {
        const bool top = percent(random) < options.topPercent;
        const auto begin = Clock::now();
        const auto status = top ? connection.Exchange("GET", topPath, "", "", reply)
                                : connection.Exchange("PUT", scorePath,
                                                      "{\"score\":" + std::to_string(score(random)) + "}", token,
                                                      reply);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin).count();
        if (status != 200) {
            fail(stats.errors, (top ? "top: " : "score: ") + (status ? std::to_string(*status) : "no connection"));
            if (!status) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            continue;
        }
        (top ? stats.topMicros : stats.scoreMicros).push_back(static_cast<uint32_t>(micros));
    }
}

double Percentile(std::vector<uint32_t>& values, double p)
{
    if (values.empty()) {
        return 0;
    }
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p / 100.0 * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at] / 1000.0;
}

void Report(const std::string& what, std::vector<uint32_t>& values, double seconds)
{
    const double max = values.empty() ? 0 : *std::max_element(values.begin(), values.end()) / 1000.0;
    std::printf("  %-6s %9zu ok  %9.0f req/s  p50 %7.2f ms  p90 %7.2f ms  p99 %7.2f ms  max %7.2f ms\n",
                what.c_str(), values.size(), values.size() / seconds, Percentile(values, 50), Percentile(values, 90),
                Percentile(values, 99), max);
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = Parse(argc, argv);
    std::vector<Stats> stats(static_cast<size_t>(options.clients));
    // Give every client time to register before the clock starts.
    const auto start = Clock::now() + std::chrono::seconds(2);
    const auto stop = start + std::chrono::seconds(options.seconds);
    std::vector<std::thread> threads;
    for (int i = 0; i < options.clients; ++i) {
        threads.emplace_back(Client, std::cref(options), i, start, stop, std::ref(stats[static_cast<size_t>(i)]));
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    Stats all;
    for (auto& one : stats) {
        all.topMicros.insert(all.topMicros.end(), one.topMicros.begin(), one.topMicros.end());
        all.scoreMicros.insert(all.scoreMicros.end(), one.scoreMicros.begin(), one.scoreMicros.end());
        all.errors += one.errors;
        all.setupErrors += one.setupErrors;
        if (all.firstError.empty()) {
            all.firstError = one.firstError;
        }
    }
    std::vector<uint32_t> both = all.topMicros;
    both.insert(both.end(), all.scoreMicros.begin(), all.scoreMicros.end());
    std::printf("%s%s%d clients, %.1f s, %d%% top-table requests (count=%d)\n", options.label.c_str(),
                options.label.empty() ? "" : ": ", options.clients, seconds, options.topPercent, options.count);
    Report("top", all.topMicros, seconds);
    Report("score", all.scoreMicros, seconds);
    Report("all", both, seconds);
    std::printf("  errors %ld during the run, %ld during set-up%s%s\n", all.errors, all.setupErrors,
                all.firstError.empty() ? "" : "; first: ", all.firstError.c_str());
    return all.errors + all.setupErrors == 0 ? 0 : 1;
}
