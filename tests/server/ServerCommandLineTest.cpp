// The command line, and the built executable run as a deployment would run
// it: started, asked over HTTP, stopped with SIGTERM.

#include "ServerTestSupport.h"

#include "server/ServerConfig.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

using namespace VantelServer;
using namespace VantelServerTest;

namespace {

// ParseCommandLine takes the arguments without the program name, so an empty list is a start with
// no options given.
TEST(ServerCommandLineTest, DefaultsListenOnLoopbackWithSqlite) {
    const ServerConfig config = ParseCommandLine({});
    EXPECT_EQ(config.action, ServerConfig::Action::Run);
    EXPECT_EQ(config.http.address, "127.0.0.1");
    EXPECT_EQ(config.http.port, 8080);
    EXPECT_EQ(config.storage, ServerConfig::Storage::Sqlite);
    EXPECT_EQ(config.databasePath, "scores.db");
    EXPECT_GT(config.http.ratePerSecond, 0);
    EXPECT_EQ(config.http.maxBodyBytes, 8192u);
    // On by default: a cap per address, a deadline per request, a stricter
    // limit for registrations, the purge of idle players.
    EXPECT_EQ(config.http.perAddressConnectionLimit, 16u);
    EXPECT_GT(config.http.requestTimeoutSeconds, 0u);
    // The request deadline has to be the shorter of the two, or the connection timeout would pass
    // first and the deadline could not take effect.
    EXPECT_LT(config.http.requestTimeoutSeconds, config.http.connectionTimeoutSeconds);
    EXPECT_GT(config.service.registrationsPerHour, 0);
    // Dividing by 3600 turns the hourly limit into the per-second unit of ratePerSecond, so that
    // the two can be compared.
    EXPECT_LT(config.service.registrationsPerHour / 3600, config.http.ratePerSecond);
    EXPECT_GT(config.purgeAfterHours, 0);
    EXPECT_TRUE(config.http.trustedProxies.empty());
    EXPECT_TRUE(config.service.allowedOrigins.empty());
}

// Mixes "--name value" with "--name=value" in one call and gives values that differ from the
// defaults checked above, so an option that was silently ignored would show.
TEST(ServerCommandLineTest, OptionsInBothSpellings) {
    const ServerConfig config = ParseCommandLine({"--listen",
                                                  "::1",
                                                  "--port=0",
                                                  "--storage",
                                                  "redis",
                                                  "--redis=/run/r.sock",
                                                  "--redis-prefix",
                                                  "t:",
                                                  "--threads",
                                                  "3",
                                                  "--rate-limit",
                                                  "0",
                                                  "--max-body=4096",
                                                  "--log",
                                                  "-",
                                                  "--db",
                                                  "x.db",
                                                  "--trusted-proxy",
                                                  "10.0.0.0/8",
                                                  "fd00::/8",
                                                  "--allow-origin",
                                                  "https://play.example.org",
                                                  "--tls-cert",
                                                  "c.pem",
                                                  "--tls-key=k.pem",
                                                  "--request-timeout",
                                                  "5",
                                                  "--register-limit",
                                                  "3",
                                                  "--purge-after",
                                                  "0"});
    EXPECT_EQ(config.http.address, "::1");
    EXPECT_EQ(config.http.port, 0);
    EXPECT_EQ(config.storage, ServerConfig::Storage::Redis);
    // A value that is a path ends up in unixSocket. The bad cases below show that a bare word such
    // as "nowhere" is refused.
    EXPECT_EQ(config.redis.unixSocket, "/run/r.sock");
    EXPECT_EQ(config.redisPrefix, "t:");
    EXPECT_EQ(config.http.threads, 3u);
    EXPECT_EQ(config.http.ratePerSecond, 0);
    EXPECT_EQ(config.http.maxBodyBytes, 4096u);
    // A lone dash has to pass as the value of --log and not be taken for the start of another
    // option.
    EXPECT_EQ(config.logPath, "-");
    EXPECT_EQ(config.databasePath, "x.db");
    // One --trusted-proxy takes both values after it and stops at the next option. This is an
    // ASSERT because the two lines below index into the vector.
    ASSERT_EQ(config.http.trustedProxies.size(), 2u);
    EXPECT_TRUE(config.http.trustedProxies[0].Contains("10.1.2.3"));
    EXPECT_TRUE(config.http.trustedProxies[1].Contains("fd12::1"));
    EXPECT_EQ(config.service.allowedOrigins, std::vector<std::string>{"https://play.example.org"});
    EXPECT_EQ(config.tlsCertFile, "c.pem");
    EXPECT_EQ(config.tlsKeyFile, "k.pem");
    EXPECT_EQ(config.http.requestTimeoutSeconds, 5u);
    EXPECT_EQ(config.service.registrationsPerHour, 3);
    EXPECT_EQ(config.purgeAfterHours, 0);
    // Help and version come back as an action for the caller to carry out. Parsing them neither
    // throws nor ends the process, which would end the test run too.
    EXPECT_EQ(ParseCommandLine({"--help"}).action, ServerConfig::Action::Help);
    EXPECT_EQ(ParseCommandLine({"--version"}).action, ServerConfig::Action::Version);
}

TEST(ServerCommandLineTest, BadOptionsSayWhatIsWrong) {
    // Pairs arguments with a piece of the message they must cause. The port cases sit at the
    // edges: 65536 is one more than 16 bits can hold, and "80x" must be refused as a whole instead
    // of being read as 80.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--port", "65536"}, "--port: Value 65536 not in range 0 to 65535"},
        {{"--port", "80x"}, "--port"},
        {{"--port"}, "--port: 1 required"},
        {{"--storage", "mysql"}, "--storage: mysql not in {sqlite,redis}"},
        {{"--redis", "nowhere"}, "redis address 'nowhere'"},
        {{"--threads", "0"}, "--threads"},
        {{"--bogus"}, "not expected: --bogus"},
        {{"--db="}, "--db"},
        {{"--trusted-proxy", "10.0.0.0/33"}, "'10.0.0.0/33' has no prefix length"},
        {{"--trusted-proxy", "proxy.local"}, "'proxy.local' is not an address range"},
        {{"--allow-origin", "example.org"}, "'example.org' is not an origin"},
        {{"--tls-cert", "c.pem"}, "--tls-cert and --tls-key go together"},
    };
    for (const auto& [args, message] : cases) {
        try {
            ParseCommandLine(args);
            // Reached when ParseCommandLine returned without throwing. ADD_FAILURE does not leave
            // the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << args[0];
        } catch (const std::invalid_argument& error) {
            // The expected text may stand anywhere in the message, so wording around it can change
            // without breaking the test. An exception of another type is not caught here and would
            // end the whole test.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

// Checks the exit codes that scripts and service managers see: 0 for help and version, 2 for a bad
// command line, 1 when the start itself fails.
TEST(ServerExecutableTest, HelpVersionAndUsageErrors) {
    const RunResult help = RunProgram({ServerExecutable(), "--help"}, 10s);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--listen", "--port", "--storage", "--db", "--redis", "--version", "--tls-cert",
                               "--trusted-proxy", "--allow-origin", "--request-timeout", "--redis-password-file"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    const RunResult version = RunProgram({ServerExecutable(), "--version"}, 10s);
    EXPECT_EQ(version.exitCode, 0);
    // regex_match has to cover the whole output, so an extra line or a missing newline at the end
    // fails as well.
    EXPECT_TRUE(std::regex_match(version.output, std::regex("vantel-score-server \\d+\\.\\d+\\.\\d+\n")))
        << version.output;
    TempDir dir;
    // The third argument of RunProgram names the file that receives the error message, which is
    // read back below.
    EXPECT_EQ(RunProgram({ServerExecutable(), "--nonsense"}, 10s, (dir.Path() / "err").string()).exitCode, 2);
    {
        std::ifstream in(dir.Path() / "err");
        const std::string usage((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Compares the full text, so the message is held to these two lines with nothing before or
        // after them.
        EXPECT_EQ(usage,
                  "vantel-score-server: The following argument was not expected: --nonsense\n"
                  "Run with --help for more information.\n");
    }
    // A storage that cannot be opened stops the start with a message.
    const auto err = (dir.Path() / "err2").string();
    // The directory "no" is not created, so the database file cannot be created inside it. Port 0
    // keeps a port already in use from being the reason for the failure.
    EXPECT_EQ(RunProgram({ServerExecutable(), "--port", "0", "--db", (dir.Path() / "no" / "x.db").string()}, 10s, err)
                  .exitCode,
              1);
    std::ifstream in(err);
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("cannot open"), std::string::npos) << message;
}

// Starts the executable on a free port and returns its base URL.
std::string StartServer(ChildProcess& process) {
    const auto line = process.ReadLine(10s);
    // Without a line the result is an empty string and no failure is recorded here, so a caller
    // has to assert that the URL is not empty before using it.
    if (!line) {
        return "";
    }
    std::smatch match;
    if (!std::regex_match(*line, match, std::regex("listening on (http://127\\.0\\.0\\.1:\\d+)/"))) {
        // The ASSERT macros need a function returning void, so this one records the failure and
        // returns the empty string.
        ADD_FAILURE() << "unexpected first line: " << *line;
        return "";
    }
    // The match points into the text held by line. The conversion to std::string copies the part
    // out before line goes away.
    return match[1];
}

// The round trip shared by the SQLite and Redis tests: register, set a name, read the table, stop,
// then read the log. A failed ASSERT leaves just this function, and the calling test goes on after
// it.
void ExpectServesAndStops(const std::vector<std::string>& storageArgs) {
    TempDir dir;
    const std::string logPath = (dir.Path() / "requests.log").string();
    std::vector<std::string> argv = {ServerExecutable(), "--port", "0", "--log", logPath};
    argv.insert(argv.end(), storageArgs.begin(), storageArgs.end());
    // The flag is true where a test reads the child's output with ReadLine. RedisProcess passes
    // false and reads none.
    ChildProcess process(argv, true, (dir.Path() / "stderr").string());
    const std::string base = StartServer(process);
    ASSERT_FALSE(base.empty());

    const HttpResult registered = Http({"POST", base + "/api/players", "{}", kJsonHeader});
    // The id and token used from here on come out of this reply, so there is no point in going on
    // without it.
    ASSERT_EQ(registered.status, 201);
    const auto player = registered.Json();
    const std::string auth = "Authorization: Bearer " + player["token"].get<std::string>();
    const std::string id = player["id"];
    EXPECT_EQ(Http({"PUT", base + "/api/players/" + id + "/name", R"({"username":"Ann"})", {auth}}).status, 200);
    const auto top = Http({"GET", base + "/api/top?player=" + id}).Json();
    // Compares the whole object, so an additional field would fail too. No score has been set for
    // the player, hence rank 0 and score 0.
    EXPECT_EQ(top["player"], (nlohmann::json{{"rank", 0}, {"username", "Ann"}, {"score", 0}}));

    process.Signal(SIGTERM);
    // An empty result, meaning that the server had not ended in time, also differs from 0. The log
    // is read after this wait, when the server can no longer be writing to it.
    EXPECT_EQ(process.Wait(10s), 0);

    std::ifstream in(logPath);
    std::stringstream log;
    log << in.rdbuf();
    const std::string text = log.str();
    EXPECT_NE(text.find("POST /api/players 201"), std::string::npos) << text;
    // The request carried "?player=" and the id, yet the path is followed directly by the status:
    // the log line leaves the query out.
    EXPECT_NE(text.find("GET /api/top 200"), std::string::npos) << text;
    // The token went over the wire twice, in the registration reply and in the Authorization
    // header, and must show up in the log from neither.
    EXPECT_EQ(text.find(player["token"].get<std::string>()), std::string::npos);
}

TEST(ServerExecutableTest, ServesWithSqliteAndStopsOnSigterm) {
    // The database gets a directory of its own here because the one inside ExpectServesAndStops
    // ends with that call, and the file is looked for afterwards.
    TempDir db;
    ExpectServesAndStops({"--db", (db.Path() / "scores.db").string()});
    EXPECT_TRUE(std::filesystem::exists(db.Path() / "scores.db"));
}

TEST(ServerExecutableTest, ServesWithRedisAndStopsOnSigterm) {
    // Declared outside the helper, so Redis is still running while the server shuts down. The text
    // form of its address must be one that --redis accepts.
    RedisProcess redis;
    ExpectServesAndStops({"--storage", "redis", "--redis", redis.Address().ToString()});
}

}  // namespace

namespace {

// Plays through a log rotation: rename the file, send SIGHUP, and check which requests ended up in
// which file.
TEST(ServerExecutableTest, SighupReopensTheLogForRotationAndTheServerGoesOn) {
    TempDir dir;
    const auto logPath = dir.Path() / "requests.log";
    ChildProcess process(
        {ServerExecutable(), "--port", "0", "--log", logPath.string(), "--db", (dir.Path() / "scores.db").string()},
        true, (dir.Path() / "stderr").string());
    const std::string base = StartServer(process);
    ASSERT_FALSE(base.empty());
    ASSERT_EQ(Http({"GET", base + "/api/top?count=1"}).status, 200);
    // Opens the file by name on each call, so after the rename it sees the new file. A file that
    // does not exist yet reads as an empty string, which lets the waiting loops simply try again.
    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // A request's line is written once its reply has gone out, which can be
    // just after the client has read it: wait for it before the rotation.
    for (int i = 0; i < 500 && read(logPath).find("GET /api/top 200") == std::string::npos; ++i) {
        // 500 rounds of 10 ms give the line about 5 seconds to appear.
        std::this_thread::sleep_for(10ms);
    }
    // Renaming does not disturb a file that is already open: writes through it go to
    // requests.log.1 until the server opens logPath again.
    std::filesystem::rename(logPath, dir.Path() / "requests.log.1");
    process.Signal(SIGHUP);
    // The reopened file appears and says so; requests after that go there.
    for (int i = 0; i < 500 && read(logPath).find("log reopened") == std::string::npos; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    // The loop above also ends when its rounds run out, so this tells the two outcomes apart.
    ASSERT_NE(read(logPath).find("log reopened"), std::string::npos);
    ASSERT_EQ(Http({"GET", base + "/api/top?count=2"}).status, 200);
    // Wait with 0 ms returns at once, with no value while the process is running. The default
    // effect of SIGHUP is to end a process, so a server without a handler would be gone by now.
    EXPECT_FALSE(process.Wait(0ms).has_value()) << "the server ended on SIGHUP";
    process.Signal(SIGTERM);
    EXPECT_EQ(process.Wait(10s), 0);

    const std::string rotated = read(dir.Path() / "requests.log.1");
    // Both requests log the same text, as the query is left out. Finding it once in each file
    // therefore shows that the first went to the old file and the second to the new one.
    const std::string fresh = read(logPath);
    EXPECT_NE(rotated.find("GET /api/top 200"), std::string::npos) << rotated;
    EXPECT_NE(fresh.find("log reopened"), std::string::npos) << fresh;
    EXPECT_NE(fresh.find("GET /api/top 200"), std::string::npos) << fresh;
    EXPECT_NE(fresh.find("stopping on signal"), std::string::npos) << fresh;
}

TEST(ServerExecutableTest, ServesHttpsWithTheGivenCertificate) {
    TestCertificate certificate;
    TempDir dir;
    ChildProcess process(
        {ServerExecutable(), "--port", "0", "--log", "none", "--db", (dir.Path() / "scores.db").string(), "--tls-cert",
         certificate.certFile, "--tls-key", certificate.keyFile},
        true, (dir.Path() / "stderr").string());
    const auto line = process.ReadLine(10s);
    ASSERT_TRUE(line.has_value());
    std::smatch match;
    ASSERT_TRUE(std::regex_match(*line, match, std::regex("listening on (https://127\\.0\\.0\\.1:\\d+)/"))) << *line;
    HttpCall call{"GET", std::string(match[1]) + "/api/top"};
    // The certificate is self-signed, so it serves as its own authority. Http leaves curl's
    // verification on, and a server presenting another certificate would make the call throw
    // instead of returning a status.
    call.caFile = certificate.certFile;
    EXPECT_EQ(Http(call).status, 200);
}

// RedisProcess starts Redis with "--appendonly no" unless told otherwise, which is the setting the
// server has to warn about.
TEST(ServerExecutableTest, WarnsAtStartWhenRedisKeepsNoAppendOnlyFile) {
    RedisProcess redis;
    TempDir dir;
    const auto errors = dir.Path() / "stderr";
    ChildProcess process({ServerExecutable(), "--port", "0", "--log", "none", "--storage", "redis", "--redis",
                          redis.Address().ToString()},
                         true, errors.string());
    // The listening line marks the end of the start. The error file is read once, without a retry,
    // so the warning must have been written before that line.
    ASSERT_TRUE(process.ReadLine(10s).has_value());
    std::ifstream in(errors);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("warning: redis at"), std::string::npos) << text;
    EXPECT_NE(text.find("appendonly yes"), std::string::npos) << text;
}

}  // namespace
