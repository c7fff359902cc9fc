#pragma once
// What the score client's tests share: a real vantel-score-server child
// process on a free loopback port with its own SQLite file, a plain HTTP
// client to look at the server from outside, a probe controller that records
// its input and the global events, and an offscreen scene with the scene
// entry and a ScoreClient.

#include "bridge/GameMainLogic.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "logic/LogicBase.h"
#include "logic/LogicControllerAdvancedBase.h"
#include "services/score/ScoreClient.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ScoreTest {

using namespace std::chrono_literals;

using TempDir = TestSupport::TempFolder;

// vantel-score-server on 127.0.0.1 with the given port (0: one the system
// picks); stopped
// (TERM, then KILL) when the object goes. The table lives in `dbFile`
// (default: a file in a temp folder of its own), so a second server on the
// same file continues the table.
// With `redisSocket` the table lives in that Redis instead (RedisServer).
class ScoreServer {
public:
    explicit ScoreServer(std::filesystem::path dbFile = {}, int port = 0, const std::string& redisSocket = {});
    ~ScoreServer();
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    const std::string& Url() const { return url; }  // "http://127.0.0.1:PORT"
    const std::filesystem::path& DbFile() const { return db; }
    void Stop();

private:
    TempDir dir;
    std::filesystem::path db;
    std::unique_ptr<TestSupport::ChildProcess> process;
    std::string url;
};

// A redis-server of the test's own on a unix socket in a temp folder of its
// own, saving nothing; stopped when the object goes.
class RedisServer {
public:
    RedisServer();
    const std::string& Socket() const { return socket; }

private:
    TempDir dir;
    std::string socket;
    std::unique_ptr<TestSupport::ChildProcess> process;
};

struct HttpResult {
    long status = 0;
    std::string body;
    nlohmann::json Json() const { return nlohmann::json::parse(body); }
};
// A request with libcurl on the calling thread; status 0 when nothing answered.
HttpResult Http(const std::string& method, const std::string& url, const std::string& body = "",
                const std::string& bearer = "");

// A loopback port nothing listens on (bound once, then released).
std::string DeadServerUrl();

// A tiny HTTP/1.1 responder on a free loopback port, for replies a real
// server never gives: each request (read to the end of its body) gets the
// next canned reply, the last one repeating. Records every request's first
// line and headers. Closes the connection after each reply.
class CannedServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::size_t repeatBody = 1;  // the body sent this many times (large replies)
    };
    explicit CannedServer(std::vector<Reply> replies);
    ~CannedServer();
    CannedServer(const CannedServer&) = delete;
    CannedServer& operator=(const CannedServer&) = delete;
    const std::string& Url() const { return url; }
    std::vector<std::string> Requests() const;  // "METHOD /path" then headers, one text per request
    std::vector<std::string> Bodies() const;    // each request's body, in the same order

private:
    void Serve();
    int listener = -1;
    std::string url;
    std::vector<Reply> canned;
    mutable std::mutex mutex;
    std::vector<std::string> requests;
    std::vector<std::string> bodies;
    std::atomic<bool> stop{false};
    std::thread thread;
};

// A loopback port that takes connections and never answers.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    const std::string& Url() const { return url; }

private:
    int fd = -1;
    std::string url;
};

// Records its input while active.
class ProbeState : public Logic::LogicBase {
public:
    void Do(const Logic::Args& args) override { inputs.push_back(args); }
    std::vector<Logic::Args> inputs;
};

// One ProbeState under "probe", entered by Init().
class ProbeController : public Logic::LogicControllerAdvancedBase {
public:
    ProbeController();
    void Init() override { SetActiveLogic("probe", {}); }
    ProbeState* probe = nullptr;
};

// An offscreen application with a fixed 0.25 s frame time and a data folder
// of its own; the scene holds "entry" (GameMainLogic around a controller) and
// "score" (a ScoreClient).
class ClientFixture : public TestSupport::SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores `serverUrl` (empty: none) and builds the scene; runs the first
    // frame so that Init has entered the first state. `factory` replaces the
    // probe controller.
    void Load(const std::string& serverUrl, VantelBridge::GameMainLogic::ControllerFactory factory = {});
    // Destroys the scene (the client's OnDestroy runs) and builds it anew
    // from the same store.
    void Reload(VantelBridge::GameMainLogic::ControllerFactory factory = {});

    // Raises a global event as a state does.
    void Raise(const std::string& name, Logic::Args args = {});
    // Steps frames until `done` holds or `timeout` of wall-clock time passes;
    // returns whether it holds. Sleeps a little between frames so the
    // worker thread gets the machine.
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);
    // Steps frames for `wall` wall-clock time.
    void StepFor(std::chrono::milliseconds wall);
    // Steps frames until the client is idle (nothing on the network, every
    // answer handed over); what has not arrived then will not arrive.
    bool StepUntilIdle(std::chrono::milliseconds timeout = 10s) {
        return StepUntil([this] { return client().Idle(); }, timeout);
    }

    Engine::KeyValueStore& Store();
    ScoreClient& client() { return *clientComponent; }
    Logic::ILogicControllerAdvanced& controller() { return *entry->Controller(); }
    const std::vector<Logic::Args>& inputs() { return probe->probe->inputs; }
    // The JSON values of the answers (first element "response...") whose
    // third element is `request`.
    std::vector<nlohmann::json> Replies(const std::string& request);

    VantelBridge::GameMainLogic* entry = nullptr;
    ScoreClient* clientComponent = nullptr;
    ProbeController* probe = nullptr;   // null with another controller
    std::vector<std::string> logLines;  // every line logged, with its level first
    VantelBridge::GameMainLogic::ControllerFactory lastFactory;
};

}  // namespace ScoreTest
