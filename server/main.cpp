// vantel-score-server: the global top-score table as an HTTP service.

#include "server/HttpServer.h"
#include "server/RedisScoreStore.h"
#include "server/ScoreService.h"
#include "server/SeedTickets.h"
#include "server/ServerConfig.h"
#include "server/SqliteScoreStore.h"

#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <pthread.h>
#include <sstream>

using namespace VantelServer;

namespace {

// A failure to open throws with the path and the system's reason; Run lets it pass, so main prints
// it and exits with 1.
std::string ReadFile(const std::string& path, const std::string& what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the " + what + " " + path + ": " + std::strerror(errno));
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every connection costs a file descriptor: lift the soft limit to the hard
// one, and keep the connection limit within what is left of it.
void RaiseDescriptorLimit(HttpServerOptions& http, RequestLog& log) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        // Read again because setrlimit may have failed; the sum below must use the limit really in
        // force.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    // Storage connections, the log, the listening sockets and the epoll sets.
    constexpr rlim_t kReserved = 64;
    // Two descriptors per thread are set aside besides the reserve: with a limit of 1024 and 8
    // threads, 1024 - 64 - 16 leaves 944. The comparison comes first because rlim_t is unsigned
    // and the subtraction could wrap; with 8 threads, a limit of 80 or less gives 1.
    const rlim_t room =
        limit.rlim_cur > kReserved + http.threads * 2 ? limit.rlim_cur - kReserved - http.threads * 2 : 1;
    if (http.connectionLimit > room) {
        log.Note("warning: only " + std::to_string(limit.rlim_cur) + " file descriptors allowed; at most " +
                 std::to_string(room) + " connections instead of " + std::to_string(http.connectionLimit));
        std::cerr << "vantel-score-server: warning: connection limit lowered to " << room
                  << " by the file descriptor limit (ulimit -n)\n";
        http.connectionLimit = static_cast<unsigned>(room);
    }
}

// "-", "none" and the empty path are special; anything else is a file name, so a file called none
// has to be given as ./none.
std::unique_ptr<RequestLog> OpenLog(const std::string& path) {
    if (path == "-") {
        return std::make_unique<RequestLog>(stdout);
    }
    if (path == "none") {
        return std::make_unique<RequestLog>(nullptr);
    }
    if (path.empty()) {
        return std::make_unique<RequestLog>(stderr);
    }
    return std::make_unique<RequestLog>(path);
}

// Sets the server up, waits for signals and returns the exit code. Order matters: the log comes
// first because later steps write to it, and config is completed step by step before the service
// and the server are built from it. Locals are destroyed in reverse, so the server goes before the
// service, the store and the log it was given.
int Run(ServerConfig config) {
    // Signals are taken by sigtimedwait below; every thread started from
    // here on inherits the blocked mask, so none of them is interrupted.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed then fails with EPIPE instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<RequestLog> log;
    try {
        log = OpenLog(config.logPath);
    } catch (const std::exception& error) {
        std::cerr << "vantel-score-server: " << error.what() << "\n";
        return 1;
    }
    log->SetSummaryInterval(std::chrono::seconds(config.logSummarySeconds));
    RaiseDescriptorLimit(config.http, *log);
    if (!config.tlsCertFile.empty()) {
        config.http.tlsCertificate = ReadFile(config.tlsCertFile, "certificate");
        config.http.tlsKey = ReadFile(config.tlsKeyFile, "private key");
    }

    std::unique_ptr<ScoreStore> store;
    if (config.storage == ServerConfig::Storage::Redis) {
        std::string password;
        if (!config.redisPasswordFile.empty()) {
            password = ReadFile(config.redisPasswordFile, "Redis password file");
            // Keeps only the first line: "abc\r\n" becomes "abc". Without a line end,
            // find_first_of gives npos and the whole text stays.
            password = password.substr(0, password.find_first_of("\r\n"));
        }
        auto redis = std::make_unique<RedisScoreStore>(config.redis, config.redisPrefix, config.http.threads,
                                                       std::chrono::milliseconds(2000), password);
        log->Note("storage: redis at " + config.redis.ToString() + " prefix '" + config.redisPrefix + "'" +
                  (password.empty() ? "" : " with AUTH"));
        if (const auto warning = redis->PersistenceWarning()) {
            log->Note("warning: " + *warning);
            std::cerr << "vantel-score-server: warning: " << *warning << "\n";
        }
        store = std::move(redis);
    } else {
        // The thread count is also the cap on reading connections, so the pool can grow to one per
        // server thread.
        store = std::make_unique<SqliteScoreStore>(config.databasePath, config.http.threads);
        log->Note("storage: sqlite file " + config.databasePath);
    }
    if (!config.webGameFolder.empty()) {
        // Throws if a game file cannot be read, which ends startup before the server listens.
        config.service.webGame = std::make_shared<const WebGameFiles>(config.webGameFolder);
        log->Note("web game: serving " + config.webGameFolder + " under /play/");
    }
    if (!config.seedKeyFile.empty()) {
        config.service.seedKey = SeedTickets::KeyFromFile(config.seedKeyFile);
    } else {
        const std::string warning =
            "no --seed-key-file: seed tickets are signed with a key made for this run only; games on seeds issued "
            "before a restart, or by another instance, are refused";
        log->Note("warning: " + warning);
        std::cerr << "vantel-score-server: warning: " << warning << "\n";
    }
    ScoreService service(*store, log.get(), config.service);
    // The handler holds the service by reference, so the service has to outlive the server's use
    // of it.
    HttpServer server(
        config.http, [&service](const HttpRequest& request) { return service.Handle(request); }, log.get());
    server.Start();

    const std::string& address = config.http.address;
    // A colon means an IPv6 address, which a URL needs in brackets to tell it from the port: "::"
    // becomes "[::]".
    const std::string host = address.find(':') != std::string::npos ? "[" + address + "]" : address;
    const std::string url =
        std::string(server.Tls() ? "https://" : "http://") + host + ":" + std::to_string(server.Port()) + "/";
    // std::endl flushes, so a program reading this through a pipe sees the line at once.
    std::cout << "listening on " << url << std::endl;
    log->Note(VersionText() + " listening on " + url);

    // Players who registered but never set a name or a score are removed
    // once they are older than --purge-after; checked every minute.
    const auto purgeEvery = std::chrono::seconds(60);
    auto nextPurge = std::chrono::steady_clock::now();
    while (true) {
        if (config.purgeAfterHours > 0 && std::chrono::steady_clock::now() >= nextPurge) {
            // Set before the attempt, so a purge that fails is tried again after a minute, not on
            // the next turn of the loop.
            nextPurge = std::chrono::steady_clock::now() + purgeEvery;
            // The cutoff is wall-clock time, while steady_clock only spaces the runs; 48 hours
            // gives now minus 172800 seconds.
            const auto cutoff = std::time(nullptr) - static_cast<std::time_t>(config.purgeAfterHours * 3600);
            try {
                if (const long removed = store->PurgeIdlePlayers(cutoff); removed > 0) {
                    log->Note("purged " + std::to_string(removed) + " players with neither name nor score");
                }
            } catch (const StorageError& error) {
                log->Note(std::string("purge failed: ") + error.what());
            }
        }
        timespec wait{1, 0};
        // Waits at most one second; a timeout returns -1, matches no branch, and the loop looks at
        // the purge time again.
        const int signal = sigtimedwait(&signals, nullptr, &wait);
        if (signal == SIGHUP) {
            log->Reopen();
        } else if (signal == SIGINT || signal == SIGTERM) {
            log->Note(std::string("stopping on signal ") + std::to_string(signal));
            break;
        }
    }
    server.Stop();
    return 0;
}

}  // namespace

// Exit code 2 means a bad command line, 1 a failed start or run, and 0 a normal stop, help or
// version.
int main(int argc, char** argv) {
    ServerConfig config;
    try {
        config = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "vantel-score-server: " << error.what() << "\nRun with --help for more information.\n";
        return 2;
    }
    if (config.action == ServerConfig::Action::Help) {
        std::cout << UsageText();
        return 0;
    }
    if (config.action == ServerConfig::Action::Version) {
        std::cout << VersionText() << "\n";
        return 0;
    }
    try {
        return Run(std::move(config));
    } catch (const std::exception& error) {
        std::cerr << "vantel-score-server: " << error.what() << "\n";
        return 1;
    }
}
