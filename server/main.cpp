// vantel-score-server: the global top-score table as an HTTP service.

#include "server/HttpServer.h"
#include "server/RedisScoreStore.h"
#include "server/ScoreService.h"
#include "server/ServerConfig.h"
#include "server/SqliteScoreStore.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <pthread.h>

using namespace VantelServer;

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

int Run(const ServerConfig& config)
{
    // Signals are taken by sigwait below; every thread started from here on
    // inherits the blocked mask, so none of them is interrupted.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<std::FILE, FileCloser> logFile;
    std::FILE* logStream = stderr;
    if (config.logPath == "-") {
        logStream = stdout;
    } else if (config.logPath == "none") {
        logStream = nullptr;
    } else if (!config.logPath.empty()) {
        logFile.reset(std::fopen(config.logPath.c_str(), "a"));
        if (!logFile) {
            std::perror(("vantel-score-server: cannot open log " + config.logPath).c_str());
            return 1;
        }
        logStream = logFile.get();
    }
    RequestLog log(logStream);

    std::unique_ptr<ScoreStore> store;
    if (config.storage == ServerConfig::Storage::Redis) {
        store = std::make_unique<RedisScoreStore>(config.redis, config.redisPrefix, config.http.threads);
        log.Note("storage: redis at " + config.redis.ToString() + " prefix '" + config.redisPrefix + "'");
    } else {
        store = std::make_unique<SqliteScoreStore>(config.databasePath, config.http.threads);
        log.Note("storage: sqlite file " + config.databasePath);
    }
    ScoreService service(*store, &log);
    HttpServer server(config.http, [&service](const HttpRequest& request) { return service.Handle(request); }, &log);
    server.Start();

    const std::string& address = config.http.address;
    const std::string host = address.find(':') != std::string::npos ? "[" + address + "]" : address;
    std::cout << "listening on http://" << host << ":" << server.Port() << "/" << std::endl;
    log.Note(VersionText() + " listening on " + host + ":" + std::to_string(server.Port()));

    int signal = 0;
    sigwait(&stopSignals, &signal);
    log.Note(std::string("stopping on signal ") + std::to_string(signal));
    server.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    ServerConfig config;
    try {
        config = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "vantel-score-server: " << error.what() << "\n";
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
        return Run(config);
    } catch (const std::exception& error) {
        std::cerr << "vantel-score-server: " << error.what() << "\n";
        return 1;
    }
}
