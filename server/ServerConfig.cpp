#include "server/ServerConfig.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <thread>

#ifndef VANTEL_SERVER_VERSION
#define VANTEL_SERVER_VERSION "0.0.0"
#endif

namespace VantelServer {

namespace {

template <typename Number>
Number ParseNumber(const std::string& option, const std::string& text, Number low, Number high)
{
    Number value{};
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
        throw std::invalid_argument(option + " expects a number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not '" + text + "'");
    }
    return value;
}

}  // namespace

ServerConfig::ServerConfig()
{
    http.port = 8080;
    http.threads = std::clamp(std::thread::hardware_concurrency(), 2u, 16u);
}

ServerConfig ParseCommandLine(const std::vector<std::string>& args)
{
    ServerConfig config;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = option.substr(eq + 1);
            option = option.substr(0, eq);
        }
        auto value = [&]() -> std::string {
            if (inlineValue) {
                return *inlineValue;
            }
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(option + " needs a value");
            }
            return args[++i];
        };

        if (option == "--help" || option == "-h") {
            config.action = ServerConfig::Action::Help;
        } else if (option == "--version") {
            config.action = ServerConfig::Action::Version;
        } else if (option == "--listen") {
            config.http.address = value();
        } else if (option == "--port") {
            config.http.port = ParseNumber<uint16_t>(option, value(), 0, 65535);
        } else if (option == "--storage") {
            const std::string kind = value();
            if (kind == "sqlite") {
                config.storage = ServerConfig::Storage::Sqlite;
            } else if (kind == "redis") {
                config.storage = ServerConfig::Storage::Redis;
            } else {
                throw std::invalid_argument("--storage expects 'sqlite' or 'redis', not '" + kind + "'");
            }
        } else if (option == "--db") {
            config.databasePath = value();
            if (config.databasePath.empty()) {
                throw std::invalid_argument("--db needs a file name");
            }
        } else if (option == "--redis") {
            config.redis = RedisAddress::Parse(value());
        } else if (option == "--redis-prefix") {
            config.redisPrefix = value();
        } else if (option == "--threads") {
            config.http.threads = ParseNumber<unsigned>(option, value(), 1, 256);
        } else if (option == "--max-connections") {
            config.http.connectionLimit = ParseNumber<unsigned>(option, value(), 1, 100000);
        } else if (option == "--max-connections-per-address") {
            config.http.perAddressConnectionLimit = ParseNumber<unsigned>(option, value(), 0, 100000);
        } else if (option == "--timeout") {
            config.http.connectionTimeoutSeconds = ParseNumber<unsigned>(option, value(), 1, 3600);
        } else if (option == "--rate-limit") {
            config.http.ratePerSecond = ParseNumber<unsigned>(option, value(), 0, 1000000);
        } else if (option == "--rate-burst") {
            config.http.rateBurst = ParseNumber<unsigned>(option, value(), 1, 1000000);
        } else if (option == "--max-body") {
            config.http.maxBodyBytes = ParseNumber<size_t>(option, value(), 16, 1 << 20);
        } else if (option == "--log") {
            config.logPath = value();
        } else {
            throw std::invalid_argument("unknown option '" + args[i] + "' (see --help)");
        }
    }
    return config;
}

std::string UsageText()
{
    return R"(Usage: vantel-score-server [options]

Serves the global top-score table over HTTP/1.1 with JSON, and a public
leaderboard page at "/".

Options:
  --listen ADDRESS        address to listen on (default 127.0.0.1; 0.0.0.0 or :: for all)
  --port N                port (default 8080; 0 lets the system pick a free one)
  --storage sqlite|redis  where scores are kept (default sqlite)
  --db FILE               SQLite database file (default scores.db)
  --redis ADDRESS         Redis as HOST:PORT or a unix socket path (default 127.0.0.1:6379)
  --redis-prefix TEXT     prefix of every Redis key (default "vantel:")
  --threads N             worker threads (default: one per CPU, 2 to 16)
  --max-connections N     open connections at most (default 1024)
  --max-connections-per-address N
                          open connections per client address (default 0: no limit)
  --timeout SECONDS       idle connection timeout (default 15)
  --rate-limit N          requests per second per client address (default 10; 0: off)
  --rate-burst N          requests a client address may make at once (default 30)
  --max-body BYTES        largest request body accepted (default 1024)
  --log FILE              request log file (default standard error; "-": standard output;
                          "none": no request log)
  --help                  show this text
  --version               show the version

On start the server prints one line "listening on http://ADDRESS:PORT/" to
standard output. SIGINT or SIGTERM stops it.
)";
}

std::string VersionText()
{
    return std::string("vantel-score-server ") + VANTEL_SERVER_VERSION;
}

}  // namespace VantelServer
