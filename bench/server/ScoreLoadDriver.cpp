// vantel-score-load: a load driver for the score server. Many concurrent
// keep-alive clients, each with a registered player of its own, ask for the
// top table (most requests), change names and send game records (whole
// games played out by the model on seeds the server issued, which the
// server replays) for a fixed time, then the driver reports requests per
// second, latency percentiles and errors.
//
// Beside them it can run two kinds of attack: slow connections that send
// one byte at a time (headers or a body) from many loopback addresses, and
// mutated requests (bytes flipped, inserted, cut) on fresh connections.
//
// Bounded on purpose: loopback servers only, at most 1000 clients, 20000
// slow connections and one hour.

#include "model/GameRecord.h"
#include "model/GameReplay.h"

#include <CLI/CLI.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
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
    int topPercent = 80;  // the rest are name changes and game records
    int gamePercent = 0;  // game records (with the seed requests they need)
    int count = 10;       // lines of the top table asked for
    bool sourceAliases = true;
    std::string label = "";
    int pauseMs = 0;          // between two requests of one client; 0: a closed loop
    std::string player;       // ask the table for this player instead of the client's own
    int slow = 0;             // slow connections
    int slowAddresses = 100;  // loopback addresses they come from (127.1.0.x)
    int slowInterval = 5;     // seconds between their bytes
    int mutators = 0;         // threads sending mutated requests
};

// Reads the command line (one option table, --help from it). Exits 0 after
// --help and 2 with a message for a wrong command line.
Options Parse(int argc, char** argv) {
    Options options;
    std::string url;
    bool noAliases = false;
    CLI::App app("Load and attack driver for vantel-score-server (loopback only).", "vantel-score-load");
    app.add_option("--url", url, "the server, http://127.x.x.x:PORT or http://localhost:PORT")->required();
    app.add_option("--clients", options.clients, "concurrent keep-alive clients")
        ->capture_default_str()
        ->check(CLI::Range(0, 1000));
    app.add_option("--seconds", options.seconds, "length of the measured run")
        ->capture_default_str()
        ->check(CLI::Range(1, 3600));
    app.add_option("--top-percent", options.topPercent,
                   "share of top-table requests; the rest change names or send games")
        ->capture_default_str()
        ->check(CLI::Range(0, 100));
    app.add_option("--game-percent", options.gamePercent,
                   "share of game records (whole games the server replays); the rest after the top table change names")
        ->capture_default_str()
        ->check(CLI::Range(0, 100));
    app.add_option("--count", options.count, "lines of the top table asked for")
        ->capture_default_str()
        ->check(CLI::Range(1, 100));
    app.add_option("--pause-ms", options.pauseMs, "pause between two requests of a client (0: none)")
        ->capture_default_str()
        ->check(CLI::Range(0, 10000));
    app.add_option("--player", options.player, "ask the top table for this player id (with --top-percent 100)");
    app.add_flag("--no-source-aliases", noAliases,
                 "send every client from 127.0.0.1 instead of 127.0.0.2, 127.0.0.3, ...");
    app.add_option("--slow", options.slow, "slow connections that send one byte per interval")
        ->capture_default_str()
        ->check(CLI::Range(0, 20000));
    app.add_option("--slow-addresses", options.slowAddresses, "loopback addresses of the slow connections")
        ->capture_default_str()
        ->check(CLI::Range(1, 250));
    app.add_option("--slow-interval", options.slowInterval, "seconds between two bytes of a slow connection")
        ->capture_default_str()
        ->check(CLI::Range(1, 60));
    app.add_option("--mutators", options.mutators, "threads sending mutated requests on fresh connections")
        ->capture_default_str()
        ->check(CLI::Range(0, 64));
    app.add_option("--label", options.label, "text that starts the report");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            std::cout << app.help();
            std::exit(0);
        }
        std::cerr << "vantel-score-load: " << error.what() << "\nRun with --help for more information.\n";
        std::exit(2);
    }
    std::smatch match;
    if (!std::regex_match(url, match, std::regex(R"(http://(127\.\d+\.\d+\.\d+|localhost):(\d+)/?)"))) {
        std::cerr << "vantel-score-load: --url: only http://127.x.x.x:PORT (loopback) is allowed\n"
                     "Run with --help for more information.\n";
        std::exit(2);
    }
    options.host = match[1] == "localhost" ? "127.0.0.1" : match[1].str();
    options.port = std::stoi(match[2].str());
    options.sourceAliases = !noAliases;
    if (options.topPercent + options.gamePercent > 100) {
        std::cerr << "vantel-score-load: --top-percent and --game-percent add up to more than 100\n";
        std::exit(2);
    }
    if (options.port < 1 || options.port > 65535) {
        std::cerr << "vantel-score-load: --url: the port must be from 1 to 65535\n";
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
                                const std::string& token, std::string& reply) {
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
    bool Open() {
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

    void Close() {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }

    bool Send(const std::string& data) {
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

    bool Fill() {
        char chunk[16384];
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            return false;
        }
        buffer.append(chunk, static_cast<size_t>(n));
        return true;
    }

    std::optional<int> Receive(std::string& reply) {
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
    std::vector<uint32_t> nameMicros;
    std::vector<uint32_t> gameMicros;
    std::vector<uint32_t> seedMicros;
    long errors = 0;
    long setupErrors = 0;
    std::string firstError;
};

std::string Field(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\":\"";
    const auto at = json.find(key);
    if (at == std::string::npos) {
        return "";
    }
    const auto end = json.find('"', at + key.size());
    return json.substr(at + key.size(), end - at - key.size());
}

// The seeds of a reply {"seeds":[{"seed":N,"ticket":"..."},...]}, in order.
std::vector<std::pair<uint32_t, std::string>> Seeds(const std::string& json) {
    std::vector<std::pair<uint32_t, std::string>> seeds;
    std::size_t at = 0;
    while ((at = json.find("\"seed\":", at)) != std::string::npos) {
        at += 7;
        const auto seed = static_cast<uint32_t>(std::strtoul(json.c_str() + at, nullptr, 10));
        const auto ticket = json.find("\"ticket\":\"", at);
        if (ticket == std::string::npos) break;
        const auto end = json.find('"', ticket + 10);
        seeds.emplace_back(seed, json.substr(ticket + 10, end - ticket - 10));
        at = end;
    }
    return seeds;
}

// A client's games: it plays them out with the model before it sends them
// (not measured), keeping its account as the server will count it.
class Games {
public:
    Games(Connection& link, std::string playerId, std::string playerToken, int index)
        : connection(link), id(std::move(playerId)), token(std::move(playerToken)), autopilot(index) {}

    // The next game's request body; false when no seed could be had (its
    // time and status are in `seedMicros` / `status`).
    bool Next(std::string& body, std::vector<uint32_t>& seedMicros, std::optional<int>& status) {
        if (seeds.empty()) {
            std::string reply;
            const auto begin = Clock::now();
            status = connection.Exchange("POST", "/api/players/" + id + "/seeds", "", token, reply);
            seedMicros.push_back(static_cast<uint32_t>(
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin).count()));
            if (status != 200) return false;
            seeds = Seeds(reply);
            std::reverse(seeds.begin(), seeds.end());
            if (seeds.empty()) return false;
        }
        VantelConsole::AutoPlay play;
        play.variant = seeds.back().first % 2 == 0 ? "seven" : "nine";
        play.seed = seeds.back().first;
        play.ticket = seeds.back().second;
        play.start = account;
        play.autopilotSeed = ++autopilot;
        seeds.pop_back();
        const VantelConsole::GameRecord record = VantelConsole::AutoPlayGame(play);
        pending = VantelConsole::ReplayGame(record, account).account;
        body = "{\"number\":" + std::to_string(record.number) + ",\"ticket\":\"" + record.ticket + "\",\"record\":\"" +
               VantelConsole::WriteGameRecord(record) + "\"}";
        return true;
    }
    // The game just sent was accepted.
    void Accepted() { account = pending; }

private:
    Connection& connection;
    std::string id;
    std::string token;
    uint32_t autopilot;
    std::vector<std::pair<uint32_t, std::string>> seeds;
    VantelConsole::ReplayAccount account;
    VantelConsole::ReplayAccount pending;
};

void Client(const Options& options, int index, Clock::time_point start, Clock::time_point stop, Stats& stats) {
    Connection connection(options, index);
    std::string reply;
    auto fail = [&](long& counter, const std::string& what) {
        ++counter;
        if (stats.firstError.empty()) {
            stats.firstError = what;
        }
    };
    std::mt19937 random(static_cast<uint32_t>(index) * 7919u + 17u);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> nameNumber(0, 999999);
    if (!options.player.empty() && options.topPercent == 100) {
        // Only reads, all for the given player: no registration needed.
        const std::string path = "/api/top?count=" + std::to_string(options.count) + "&player=" + options.player;
        std::this_thread::sleep_until(start);
        while (Clock::now() < stop) {
            const auto begin = Clock::now();
            const auto status = connection.Exchange("GET", path, "", "", reply);
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin).count();
            if (status != 200) {
                fail(stats.errors, "top: " + (status ? std::to_string(*status) : "no connection"));
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            stats.topMicros.push_back(static_cast<uint32_t>(micros));
            if (options.pauseMs > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(options.pauseMs));
            }
        }
        return;
    }
    // Set-up, not measured: a player of our own with a name.
    const auto registered = connection.Exchange("POST", "/api/players", "{}", "", reply);
    if (registered != 201) {
        fail(stats.setupErrors, "register: " + (registered ? std::to_string(*registered) : "no connection"));
        return;
    }
    const std::string id = Field(reply, "id");
    const std::string token = Field(reply, "token");
    const std::string name = "L" + std::to_string(index);
    if (connection.Exchange("PUT", "/api/players/" + id + "/name", "{\"username\":\"" + name + "\"}", token, reply) !=
        200) {
        fail(stats.setupErrors, "set name");
    }
    const std::string topPath =
        "/api/top?count=" + std::to_string(options.count) + "&player=" + (options.player.empty() ? id : options.player);
    const std::string namePath = "/api/players/" + id + "/name";
    const std::string gamePath = "/api/players/" + id + "/games";
    Games games(connection, id, token, index * 1000003);

    std::this_thread::sleep_until(start);
    while (Clock::now() < stop) {
        const int draw = percent(random);
        if (draw >= options.topPercent && draw < options.topPercent + options.gamePercent) {
            std::string body;
            std::optional<int> status;
            if (!games.Next(body, stats.seedMicros, status)) {
                fail(stats.errors, "seeds: " + (status ? std::to_string(*status) : "no connection"));
                continue;
            }
            const auto begin = Clock::now();
            status = connection.Exchange("POST", gamePath, body, token, reply);
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin).count();
            if (status != 200) {
                fail(stats.errors, "game: " + (status ? std::to_string(*status) + " " + reply : "no connection"));
                continue;
            }
            games.Accepted();
            stats.gameMicros.push_back(static_cast<uint32_t>(micros));
            if (options.pauseMs > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(options.pauseMs));
            }
            continue;
        }
        const bool top = draw < options.topPercent;
        const auto begin = Clock::now();
        const auto status =
            top ? connection.Exchange("GET", topPath, "", "", reply)
                : connection.Exchange("PUT", namePath, "{\"username\":\"N" + std::to_string(nameNumber(random)) + "\"}",
                                      token, reply);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin).count();
        if (status != 200) {
            fail(stats.errors, (top ? "top: " : "name: ") + (status ? std::to_string(*status) : "no connection"));
            if (!status) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            continue;
        }
        (top ? stats.topMicros : stats.nameMicros).push_back(static_cast<uint32_t>(micros));
        if (options.pauseMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(options.pauseMs));
        }
    }
}

// The slow attack: connections from many loopback addresses (127.1.0.x)
// that send a request one byte per interval, half of them in the headers,
// half in a declared body of 500 bytes. A connection the server closes is
// opened again after one interval, as a patient attacker would.
struct SlowStats {
    long opened = 0;
    long closedByServer = 0;
    long openAtEnd = 0;
    long mostOpen = 0;
};

void SlowAttack(const Options& options, Clock::time_point stop, SlowStats& stats) {
    struct Slow {
        int fd = -1;
        size_t sent = 0;
        Clock::time_point next{};
        std::string text;
    };
    const std::string headers =
        "GET /api/top?count=10 HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: slow-attack\r\n"
        "X-Padding: " +
        std::string(400, 'a') + "\r\n\r\n";
    const std::string body =
        "PUT /api/players/0123456789abcdef/name HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/json\r\nContent-Length: 500\r\n\r\n" +
        std::string(500, ' ');
    std::vector<Slow> slow(static_cast<size_t>(options.slow));
    const auto interval = std::chrono::seconds(options.slowInterval);
    auto open = [&](size_t i) {
        Slow& c = slow[i];
        c.fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (c.fd < 0) {
            return;
        }
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr =
            htonl(0x7F010001u + static_cast<uint32_t>(i % static_cast<size_t>(options.slowAddresses)));
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(options.port));
        inet_pton(AF_INET, options.host.c_str(), &server.sin_addr);
        if (bind(c.fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            connect(c.fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
            close(c.fd);
            c.fd = -1;
            return;
        }
        fcntl(c.fd, F_SETFL, O_NONBLOCK);
        ++stats.opened;
        c.sent = 0;
        // The body kind sends its headers at once, then the body byte by byte.
        c.text = i % 2 ? body : headers;
        if (i % 2) {
            const size_t head = body.size() - 500;
            c.sent = static_cast<size_t>(std::max<ssize_t>(0, send(c.fd, body.data(), head, MSG_NOSIGNAL)));
        }
    };
    auto drop = [&](size_t i, bool byServer) {
        close(slow[i].fd);
        slow[i].fd = -1;
        slow[i].next = Clock::now() + interval;
        stats.closedByServer += byServer ? 1 : 0;
    };
    // Spread the first bytes over one interval.
    for (size_t i = 0; i < slow.size(); ++i) {
        slow[i].next = Clock::now() + interval * static_cast<long>(i) / static_cast<long>(slow.size());
        open(i);
    }
    std::vector<pollfd> fds;
    std::vector<size_t> which;
    while (Clock::now() < stop) {
        fds.clear();
        which.clear();
        long openNow = 0;
        const auto now = Clock::now();
        for (size_t i = 0; i < slow.size(); ++i) {
            Slow& c = slow[i];
            if (c.fd < 0) {
                if (now >= c.next) {
                    open(i);
                    c.next = now + interval;
                }
                continue;
            }
            ++openNow;
            if (now >= c.next) {
                if (c.sent < c.text.size() && send(c.fd, c.text.data() + c.sent, 1, MSG_NOSIGNAL) == 1) {
                    ++c.sent;
                }
                c.next = now + interval;
            }
            fds.push_back({c.fd, POLLIN, 0});
            which.push_back(i);
        }
        stats.mostOpen = std::max(stats.mostOpen, openNow);
        poll(fds.data(), fds.size(), 100);
        for (size_t k = 0; k < fds.size(); ++k) {
            if (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const ssize_t got = recv(fds[k].fd, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    drop(which[k], true);
                }
            }
        }
    }
    for (size_t i = 0; i < slow.size(); ++i) {
        if (slow[i].fd >= 0) {
            ++stats.openAtEnd;
            close(slow[i].fd);
        }
    }
}

// Mutated requests: a valid request with a few bytes flipped, inserted or
// cut, sent on a fresh connection; the reply's status class is counted
// ("none" when nothing came within a second, as for a request that a cut
// left waiting for more).
struct MutationStats {
    long sent = 0;
    long byClass[6] = {0, 0, 0, 0, 0, 0};  // no reply, 1xx..5xx
    long versionRefused = 0;               // 505: a mutated "HTTP/1.1" the library does not speak
};

void Mutator(const Options& options, int index, Clock::time_point stop, MutationStats& stats) {
    std::mt19937 random(static_cast<uint32_t>(index) * 104729u + 3u);
    const std::vector<std::string> seeds = {
        "GET /api/top?count=10&player=0123456789abcdef HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
        "POST /api/players HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
        "2\r\n\r\n{}",
        "POST /api/players/0123456789abcdef/games HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer "
        "00000000000000000000000000000000000000000000000000000000000000aa\r\nContent-Type: application/json\r\n"
        "Content-Length: 40\r\n\r\n{\"number\":1,\"ticket\":\"t\",\"record\":\"G1;\"}",
        "PUT /api/players/0123456789abcdef/name HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n"
        "Content-Type: application/json\r\n\r\n11\r\n{\"username\":\"A\"}\r\n0\r\n\r\n",
        "GET /?player=%41%00%ff HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Forwarded-For: 1.2.3.4\r\n\r\n",
        "OPTIONS /api/players HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: https://x.example\r\n\r\n",
    };
    const std::string noise = std::string("\r\n:%{}\"\\ ") + '\0' +
                              "\xff\x80\xef\xbb\xbf"
                              "9-";
    while (Clock::now() < stop) {
        std::string request = seeds[random() % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !request.empty(); ++e) {
            const size_t at = random() % request.size();
            switch (random() % 4) {
                case 0: request[at] = static_cast<char>(random()); break;
                case 1: request.insert(at, 1, noise[random() % noise.size()]); break;
                case 2: request.erase(at, 1 + random() % 8); break;
                default: request.insert(at, request.substr(at, random() % 40)); break;
            }
        }
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(0x7F020001u + static_cast<uint32_t>(index));
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(options.port));
        inet_pton(AF_INET, options.host.c_str(), &server.sin_addr);
        timeval tv{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
            connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) {
            send(fd, request.data(), request.size(), MSG_NOSIGNAL);
            char buffer[256] = {};
            const ssize_t got = recv(fd, buffer, sizeof buffer - 1, 0);
            int status = 0;
            if (got > 0 && std::sscanf(buffer, "HTTP/1.%*d %d", &status) == 1 && status >= 100 && status < 600) {
                ++stats.byClass[status / 100];
                stats.versionRefused += status == 505 ? 1 : 0;
            } else {
                ++stats.byClass[0];
            }
            ++stats.sent;
        }
        close(fd);
    }
}

double Percentile(std::vector<uint32_t>& values, double p) {
    if (values.empty()) {
        return 0;
    }
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p / 100.0 * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at] / 1000.0;
}

void Report(const std::string& what, std::vector<uint32_t>& values, double seconds) {
    const double max = values.empty() ? 0 : *std::max_element(values.begin(), values.end()) / 1000.0;
    std::printf("  %-6s %9zu ok  %9.0f req/s  p50 %7.2f ms  p90 %7.2f ms  p99 %7.2f ms  max %7.2f ms\n", what.c_str(),
                values.size(), values.size() / seconds, Percentile(values, 50), Percentile(values, 90),
                Percentile(values, 99), max);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    // Slow connections need a descriptor each.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    std::vector<Stats> stats(static_cast<size_t>(options.clients));
    // Give every client time to register, and the slow connections time to
    // open, before the clock starts.
    const auto start = Clock::now() + std::chrono::seconds(options.slow > 0 ? options.slowInterval + 2 : 2);
    const auto stop = start + std::chrono::seconds(options.seconds);
    SlowStats slowStats;
    std::thread attack;
    if (options.slow > 0) {
        attack = std::thread(SlowAttack, std::cref(options), stop, std::ref(slowStats));
    }
    std::vector<MutationStats> mutations(static_cast<size_t>(options.mutators));
    std::vector<std::thread> threads;
    for (int i = 0; i < options.mutators; ++i) {
        threads.emplace_back(Mutator, std::cref(options), i, stop, std::ref(mutations[static_cast<size_t>(i)]));
    }
    for (int i = 0; i < options.clients; ++i) {
        threads.emplace_back(Client, std::cref(options), i, start, stop, std::ref(stats[static_cast<size_t>(i)]));
    }
    for (auto& thread : threads) {
        thread.join();
    }
    if (attack.joinable()) {
        attack.join();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    Stats all;
    for (auto& one : stats) {
        all.topMicros.insert(all.topMicros.end(), one.topMicros.begin(), one.topMicros.end());
        all.nameMicros.insert(all.nameMicros.end(), one.nameMicros.begin(), one.nameMicros.end());
        all.gameMicros.insert(all.gameMicros.end(), one.gameMicros.begin(), one.gameMicros.end());
        all.seedMicros.insert(all.seedMicros.end(), one.seedMicros.begin(), one.seedMicros.end());
        all.errors += one.errors;
        all.setupErrors += one.setupErrors;
        if (all.firstError.empty()) {
            all.firstError = one.firstError;
        }
    }
    std::vector<uint32_t> both = all.topMicros;
    both.insert(both.end(), all.nameMicros.begin(), all.nameMicros.end());
    both.insert(both.end(), all.gameMicros.begin(), all.gameMicros.end());
    both.insert(both.end(), all.seedMicros.begin(), all.seedMicros.end());
    std::printf("%s%s%d clients, %.1f s, %d%% top-table requests (count=%d), %d%% game records\n",
                options.label.c_str(), options.label.empty() ? "" : ": ", options.clients, seconds, options.topPercent,
                options.count, options.gamePercent);
    Report("top", all.topMicros, seconds);
    Report("name", all.nameMicros, seconds);
    if (options.gamePercent > 0) {
        Report("game", all.gameMicros, seconds);
        Report("seeds", all.seedMicros, seconds);
    }
    Report("all", both, seconds);
    std::printf("  errors %ld during the run, %ld during set-up%s%s\n", all.errors, all.setupErrors,
                all.firstError.empty() ? "" : "; first: ", all.firstError.c_str());
    if (options.slow > 0) {
        std::printf(
            "  slow attack: %d connections from %d addresses, one byte per %d s: %ld opened, %ld closed by "
            "the server, at most %ld open at once, %ld open at the end\n",
            options.slow, options.slowAddresses, options.slowInterval, slowStats.opened, slowStats.closedByServer,
            slowStats.mostOpen, slowStats.openAtEnd);
    }
    long serverErrors = 0;
    if (options.mutators > 0) {
        MutationStats sum;
        for (const auto& one : mutations) {
            sum.sent += one.sent;
            for (int k = 0; k < 6; ++k) {
                sum.byClass[k] += one.byClass[k];
            }
            sum.versionRefused += one.versionRefused;
        }
        // A 505 answers an HTTP version the library does not speak; any
        // other 5xx is a fault of the server.
        serverErrors = sum.byClass[5] - sum.versionRefused;
        std::printf(
            "  mutated requests: %ld sent; replies 2xx %ld, 3xx %ld, 4xx %ld, 5xx %ld (505 version not "
            "supported: %ld), none %ld\n",
            sum.sent, sum.byClass[2], sum.byClass[3], sum.byClass[4], sum.byClass[5], sum.versionRefused,
            sum.byClass[0]);
    }
    return all.errors + all.setupErrors + serverErrors == 0 ? 0 : 1;
}
