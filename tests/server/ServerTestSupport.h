#pragma once
// Helpers for the score server's tests: temporary folders, child processes
// with a deadline, a real redis-server of the test's own, an HTTP client on
// libcurl and a score server running inside the test process.

#include "server/HttpServer.h"
#include "server/RedisScoreStore.h"
#include "server/ScoreService.h"
#include "server/ScoreStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace VantelServerTest {

using namespace std::chrono_literals;

using TempDir = TestSupport::TempFolder;
using TestSupport::ChildProcess;
using TestSupport::RunProgram;
using TestSupport::RunResult;

// A redis-server on a unix socket in its own temp folder, no TCP port,
// nothing saved to disk unless `extraArgs` say so (they follow the
// defaults, so "--appendonly", "yes" wins). Stopped when the object goes.
class RedisProcess {
public:
    explicit RedisProcess(std::vector<std::string> extraArgs = {});
    VantelServer::RedisAddress Address() const;
    // Stops the server (SIGKILL when `crash`, else SIGTERM).
    void Stop(bool crash = false);
    // Starts it again on the same socket and folder.
    void Start();

private:
    TempDir dir;
    std::vector<std::string> extra;
    std::unique_ptr<ChildProcess> process;
};

struct HttpResult {
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // lower-case names
    nlohmann::json Json() const { return nlohmann::json::parse(body); }
    // The header's value, empty when it was not sent.
    std::string Header(const std::string& lowerCaseName) const {
        const auto it = headers.find(lowerCaseName);
        return it == headers.end() ? std::string() : it->second;
    }
};

struct HttpCall {
    HttpCall(std::string callMethod, std::string callUrl, std::string callBody = "",
             std::vector<std::string> callHeaders = {})
        : method(std::move(callMethod)),
          url(std::move(callUrl)),
          body(std::move(callBody)),
          headers(std::move(callHeaders)) {}
    std::string method;
    std::string url;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    bool chunked = false;              // send the body without a length
    std::string sourceAddress;         // local address to send from (loopback aliases)
    std::string caFile;                // PEM certificate to trust for https:// (the test's own)
};
HttpResult Http(const HttpCall& call);

// A score service on an HTTP server on a free loopback port, in process.
class InProcessServer {
public:
    InProcessServer(VantelServer::ScoreStore& store, VantelServer::HttpServerOptions options = Unlimited(),
                    VantelServer::RequestLog* log = nullptr,
                    VantelServer::ScoreServiceOptions serviceOptions = UnlimitedService());
    std::string Url(const std::string& path) const;
    uint16_t Port() const { return server.Port(); }
    VantelServer::HttpServer& Http() { return server; }
    VantelServer::ScoreStore& Store() { return scoreStore; }

    static VantelServer::HttpServerOptions Unlimited();
    // Unlimited but for the rate: each client address may make `burst`
    // requests, and the bucket refills too slowly for a test to see.
    static VantelServer::HttpServerOptions OnlyABurst(double burst);
    // No registration limit.
    static VantelServer::ScoreServiceOptions UnlimitedService();

private:
    VantelServer::ScoreStore& scoreStore;
    VantelServer::ScoreService service;
    VantelServer::HttpServer server;
};

// A store of the named kind ("sqlite": a file in a temp folder; "redis": a
// redis-server of its own), with what it lives on.
struct StoreKit {
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<RedisProcess> redis;
    std::unique_ptr<VantelServer::ScoreStore> store;
};
StoreKit MakeStore(const std::string& kind);

// A registered player as the API hands it out.
struct Player {
    std::string id;
    std::string token;
};
Player Register(const InProcessServer& server);
HttpResult SetName(const InProcessServer& server, const Player& player, const std::string& name);
// Gives the player a ranked total straight in the store, as a replayed game
// leaves one (no request can set a total); true when the player exists.
bool PlantScore(InProcessServer& server, const Player& player, int32_t score);
HttpResult GetTop(const InProcessServer& server, const std::string& query = "");

// Path of a built program next to the tests' build tree.
std::string ServerExecutable();

// The body of a registration request, as the game sends it.
inline const std::vector<std::string> kJsonHeader = {"Content-Type: application/json"};

// Sends `bytes` as they stand on a new connection to 127.0.0.1:port and
// returns everything the server sends back until it closes the connection
// or `timeout` passes.
std::string RawExchange(uint16_t port, const std::string& bytes, std::chrono::milliseconds timeout = 5s);
// The status code of the first reply in what RawExchange returned (0: none).
int StatusOf(const std::string& reply);

// A self-signed certificate for 127.0.0.1 and localhost, made with the
// openssl command in a temp folder of its own.
struct TestCertificate {
    TestCertificate();
    TempDir dir;
    std::string certFile;
    std::string keyFile;
    std::string certPem;
    std::string keyPem;
};

}  // namespace VantelServerTest
