#pragma once
// The score server's command line, read with one option table; --help is
// generated from the same table.

#include "server/HttpServer.h"
#include "server/RedisScoreStore.h"
#include "server/ScoreService.h"

#include <string>
#include <vector>

namespace VantelServer {

struct ServerConfig {
    enum class Storage { Sqlite, Redis };
    enum class Action { Run, Help, Version };

    Action action = Action::Run;
    HttpServerOptions http{};
    ScoreServiceOptions service{};
    Storage storage = Storage::Sqlite;
    std::string databasePath = "scores.db";
    RedisAddress redis{};
    std::string redisPrefix = "vantel:";
    std::string redisPasswordFile;  // empty: no AUTH
    std::string logPath;            // empty: standard error; "-": standard output; "none": no request log
    unsigned logSummarySeconds = 60;
    std::string tlsCertFile;  // both or neither
    std::string tlsKeyFile;
    double purgeAfterHours = 24;  // players with neither name nor score; 0: never
    std::string webGameFolder;    // empty: the web game is not served
    std::string seedKeyFile;      // empty: a random key for this process

    ServerConfig();
};

// Reads the arguments after the program name. Throws std::invalid_argument
// with a message naming the option and what it expects.
ServerConfig ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
std::string VersionText();

}  // namespace VantelServer
