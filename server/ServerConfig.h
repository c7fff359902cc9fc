#pragma once
// The score server's command line.

#include "server/HttpServer.h"
#include "server/RedisScoreStore.h"

#include <string>
#include <vector>

namespace VantelServer {

struct ServerConfig {
    enum class Storage { Sqlite, Redis };
    enum class Action { Run, Help, Version };

    Action action = Action::Run;
    HttpServerOptions http{};
    Storage storage = Storage::Sqlite;
    std::string databasePath = "scores.db";
    RedisAddress redis{};
    std::string redisPrefix = "vantel:";
    std::string logPath;  // empty: standard error; "-": standard output; "none": no request log

    ServerConfig();
};

// Reads the arguments after the program name. Throws std::invalid_argument
// with a message naming the option and what it expects.
ServerConfig ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
std::string VersionText();

}  // namespace VantelServer
