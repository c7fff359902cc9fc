/*
 * Turns the command line into a ServerConfig. One function binds the options to the fields of a
 * configuration, with their defaults and range checks, and both parsing and the help text build a
 * fresh table from it. Options that need conversion (storage kind, Redis address, proxy ranges)
 * are first read as text and converted once CLI11 has accepted the whole line. Rules that span
 * options or that CLI11 was not given are checked last. Bad input leaves as std::invalid_argument.
 */
#include "server/ServerConfig.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <stdexcept>
#include <thread>

#ifndef VANTEL_SERVER_VERSION
// Used when the build does not define a version of its own.
#define VANTEL_SERVER_VERSION "0.0.0"
#endif

namespace VantelServer {

namespace {

// An option check that lets the value's own parser judge it: the parser's
// message when it refuses the text, nothing when it takes it.
template <typename Parsed>
std::string ParsesWith(const std::string& text) {
    // In CLI11 an empty result means the value passes. The parsed object is thrown away here;
    // ParseCommandLine parses the accepted text again to keep it. Only std::invalid_argument
    // becomes a message, other exceptions pass through.
    try {
        Parsed::Parse(text);
        return {};
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
}

// The one option table: parsing and --help both come from it. The options
// write straight into `config`, which must outlive the app.
void DescribeOptions(CLI::App& app, ServerConfig& config, std::string& storage, std::string& redis,
                     std::vector<std::string>& proxies) {
    app.description(
        "Serves the global top-score table over HTTP/1.1 (or HTTPS) with JSON, a public\n"
        "leaderboard page at \"/\" and, with --web-game, the game itself at \"/play/\".\n"
        "On start it prints one line \"listening on URL\" to standard output.\n"
        "SIGINT or SIGTERM stops it; SIGHUP reopens the log file (for log rotation).");
    app.set_help_flag("-h,--help", "show this text and exit");
    // Only records the action. Parsing goes on, so a faulty option beside --version is still
    // reported, unlike --help, which ends parsing with an exception.
    app.add_flag_callback(
        "--version", [&config] { config.action = ServerConfig::Action::Version; }, "show the version and exit");
    auto& http = config.http;

    // capture_default_str copies the variable's present value into the help text, here and below.
    // The configuration must therefore hold its defaults before this function runs.
    app.add_option("--listen", http.address, "IPv4 or IPv6 address to listen on (0.0.0.0 or :: for all)")
        ->capture_default_str()
        ->type_name("ADDRESS");
    app.add_option("--port", http.port, "port; 0 lets the system pick a free one")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--tls-cert", config.tlsCertFile, "PEM certificate (chain) for HTTPS; needs --tls-key")
        ->type_name("FILE");
    app.add_option("--tls-key", config.tlsKeyFile, "PEM private key of the certificate")->type_name("FILE");

    // Kept as text, limited to the two names, and mapped to the enum after parsing.
    app.add_option("--storage", storage, "where scores are kept")
        ->capture_default_str()
        ->check(CLI::IsMember({"sqlite", "redis"}));
    // SQLite takes an empty name for a temporary database that is gone once closed, so it is
    // refused here rather than losing the scores.
    app.add_option("--db", config.databasePath, "SQLite database file (created when missing)")
        ->capture_default_str()
        ->type_name("FILE")
        ->check([](const std::string& path) { return path.empty() ? std::string("needs a file name") : ""; });
    app.add_option("--redis", redis, "Redis as HOST:PORT, [V6]:PORT or a unix socket path (/path or unix:/path)")
        ->capture_default_str()
        ->type_name("ADDRESS")
        ->check(ParsesWith<RedisAddress>);
    app.add_option("--redis-prefix", config.redisPrefix, "prefix of every Redis key")->capture_default_str();
    app.add_option("--redis-password-file", config.redisPasswordFile,
                   "file whose first line is the Redis password (AUTH); kept off the command line")
        ->type_name("FILE");

    app.add_option("--threads", http.threads, "worker threads, each with its own event loop")
        ->capture_default_str()
        ->check(CLI::Range(1u, 256u));
    app.add_option("--max-connections", http.connectionLimit, "open connections at most")
        ->capture_default_str()
        ->check(CLI::Range(1u, 1000000u));
    app.add_option("--max-connections-per-address", http.perAddressConnectionLimit,
                   "open connections per client address; 0: no limit")
        ->capture_default_str()
        ->check(CLI::Range(0u, 1000000u));
    app.add_option("--timeout", http.connectionTimeoutSeconds, "a connection without traffic is closed after this")
        ->capture_default_str()
        ->type_name("SECONDS")
        ->check(CLI::Range(1u, 3600u));
    app.add_option("--request-timeout", http.requestTimeoutSeconds,
                   "a request's headers and body must have arrived within this time")
        ->capture_default_str()
        ->type_name("SECONDS")
        ->check(CLI::Range(1u, 3600u));
    app.add_option("--rate-limit", http.ratePerSecond, "requests per second per client address; 0: off")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1e6));
    app.add_option("--rate-burst", http.rateBurst, "requests a client address may make at once")
        ->capture_default_str()
        ->check(CLI::Range(1.0, 1e6));
    app.add_option("--register-limit", config.service.registrationsPerHour,
                   "registrations per hour per client address; 0: off")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1e6));
    app.add_option("--register-burst", config.service.registrationBurst,
                   "registrations a client address may make at once")
        ->capture_default_str()
        ->check(CLI::Range(1.0, 1e6));
    // The upper bound is 1 << 20 = 1048576 bytes. Both bounds are written as size_t so that
    // CLI::Range is made for one type.
    app.add_option("--max-body", http.maxBodyBytes, "largest request body accepted")
        ->capture_default_str()
        ->type_name("BYTES")
        ->check(CLI::Range(size_t{16}, size_t{1} << 20));
    // A vector option collects several values, and the check runs on each of them, so the message
    // names the range that is wrong.
    app.add_option("--trusted-proxy", proxies,
                   "address ranges (CIDR) of proxies whose X-Forwarded-For names the client")
        ->type_name("CIDR")
        ->check(ParsesWith<AddressRange>);
    // No check is attached here; ParseCommandLine looks at the start of each origin after parsing.
    app.add_option("--allow-origin", config.service.allowedOrigins,
                   "web origins (https://host[:port]) whose pages may call the API (CORS)")
        ->type_name("ORIGIN");
    app.add_option("--web-game", config.webGameFolder,
                   "serve the web game from this folder under /play/ (scripts/web/build.sh)")
        ->type_name("DIR");
    app.add_option("--seed-key-file", config.seedKeyFile,
                   "file holding the key that signs seed tickets (64 hex digits, or 32 bytes or more of random "
                   "content); without it a random key is made at each start")
        ->type_name("FILE");
    app.add_option("--master-replays", config.service.masterReplaysPerMinute,
                   "games against \"Master\" robots replayed per player and minute; 0: no limit")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1e6));
    // Read as a floating-point number, so parts of an hour such as 0.5 are accepted.
    app.add_option("--purge-after", config.purgeAfterHours,
                   "players with neither name nor score are removed after this many hours; 0: never")
        ->capture_default_str()
        ->type_name("HOURS")
        ->check(CLI::Range(0.0, 1e6));

    app.add_option("--log", config.logPath,
                   "request log file (default standard error; \"-\": standard output; \"none\": no log)")
        ->type_name("FILE");
    // The longest interval is 86400 seconds, one day.
    app.add_option("--log-summary", config.logSummarySeconds,
                   "refused requests are written as one line per address per this interval")
        ->capture_default_str()
        ->type_name("SECONDS")
        ->check(CLI::Range(1u, 86400u));
}

}  // namespace

ServerConfig::ServerConfig() {
    http.port = 8080;
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 2. 8
    // stays 8 and 64 becomes 16. This bounds the default only: --threads accepts up to 256.
    http.threads = std::clamp(std::thread::hardware_concurrency(), 2u, 16u);
}

namespace {

// The option table bound to a configuration and to the texts checked after
// parsing; the options write into the members, so it stays where it is made.
struct OptionTable {
    // Declared first because the default of `redis` below is computed from it, and members are
    // initialised in order of declaration.
    ServerConfig config;
    std::string storage = "sqlite";
    // Taken from the configuration's own default, so the help text and an omitted --redis name the
    // same address.
    std::string redis = config.redis.ToString();
    std::vector<std::string> proxies;
    CLI::App app{"vantel-score-server", "vantel-score-server"};

    // Runs after all members are initialised, so the defaults captured for the help text are the
    // final ones.
    OptionTable() { DescribeOptions(app, config, storage, redis, proxies); }
};

}  // namespace

ServerConfig ParseCommandLine(const std::vector<std::string>& args) {
    OptionTable table;
    ServerConfig& config = table.config;
    try {
        // CLI11 takes the arguments last first.
        table.app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError in CLI11, so its handler has to stand before the
        // general one. Returning here skips the conversions and cross-checks below; a --version
        // run goes through them.
        config.action = ServerConfig::Action::Help;
        return config;
    } catch (const CLI::ParseError& error) {
        // Translated so that callers handle one exception type and need not know CLI11.
        throw std::invalid_argument(error.what());
    }
    // The membership check has already refused other names, so whatever is not "redis" is
    // "sqlite".
    config.storage = table.storage == "redis" ? ServerConfig::Storage::Redis : ServerConfig::Storage::Sqlite;
    // Without --redis this reads back the text that ToString made of the default, so Parse must
    // accept what ToString writes.
    config.redis = RedisAddress::Parse(table.redis);
    for (const auto& proxy : table.proxies) {
        config.http.trustedProxies.push_back(AddressRange::Parse(proxy));
    }
    // True when exactly one of the two files is given; both or neither pass.
    if (config.tlsCertFile.empty() != config.tlsKeyFile.empty()) {
        throw std::invalid_argument("--tls-cert and --tls-key go together");
    }
    for (const auto& origin : config.service.allowedOrigins) {
        // rfind with position 0 can match at the very start only, so this is a prefix test.
        // "example.org" and "*" are refused for lacking a scheme.
        if (origin.rfind("http://", 0) != 0 && origin.rfind("https://", 0) != 0) {
            throw std::invalid_argument("--allow-origin: '" + origin + "' is not an origin like https://example.org");
        }
    }
    // `config` refers into the local table, so the caller gets a copy; the options' references
    // into the table end with it.
    return config;
}

// Built from an untouched table, so it shows the defaults, including the thread count worked out
// for this machine, and not values given on the command line.
std::string UsageText() { return OptionTable().app.help(); }

std::string VersionText() { return std::string("vantel-score-server ") + VANTEL_SERVER_VERSION; }

}  // namespace VantelServer
