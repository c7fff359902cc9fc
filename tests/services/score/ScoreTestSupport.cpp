/*
 * Provides the servers a score test talks to, real and faked, and drives the offscreen client
 * against them. The server constructors start a child process or a loopback listener and throw
 * when it does not come up, so a finished object has its address ready. For the client, SetUp
 * opens the application, Load stores the address, and Reload builds the scene and steps its first
 * frame; the other helpers need that order. Waits are measured on the steady clock while frames
 * are stepped in between, so network answers and game time move on together.
 */
#include "ScoreTestSupport.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>
#include <thread>

namespace ScoreTest {

namespace {

using Clock = std::chrono::steady_clock;

// libcurl may deliver one reply in several pieces, so the data is appended. A return value other
// than size * count would make libcurl abort the transfer.
size_t Append(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

// The temp folder is declared before the socket path and the process, so it exists before both and
// goes after the process has ended.
RedisServer::RedisServer() : socket((dir.Path() / "redis.sock").string()) {
    // Port 0 turns TCP off in redis, which leaves the unix socket as the way in and avoids port
    // clashes between test runs.
    process = std::make_unique<TestSupport::ChildProcess>(
        std::vector<std::string>{"redis-server", "--port", "0", "--unixsocket", socket, "--unixsocketperm", "700",
                                 "--save", "", "--appendonly", "no", "--dir", dir.Path().string(), "--logfile",
                                 (dir.Path() / "redis.log").string()},
        false);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The socket file appearing is the sign that redis is up. The child is checked first, so a
    // failed start is reported at once and not after the full 10 s.
    while (!std::filesystem::exists(socket)) {
        if (process->Wait(0ms)) throw std::runtime_error("redis-server exited at start (is it installed?)");
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("redis-server did not open its socket within 10 s");
        std::this_thread::sleep_for(10ms);
    }
}

ScoreServer::ScoreServer(std::filesystem::path dbFile, int port, const std::string& redisSocket)
    : db(dbFile.empty() ? dir.Path() / "scores.db" : dbFile) {
    std::vector<std::string> argv{VANTEL_SCORE_SERVER_EXE, "--listen", "127.0.0.1", "--port",
                                  std::to_string(port),    "--log",    "none"};
    // The two storages exclude each other: with a Redis socket the server gets no --db, although
    // DbFile() still returns a path.
    const std::vector<std::string> storage =
        redisSocket.empty() ? std::vector<std::string>{"--db", db.string()}
                            : std::vector<std::string>{"--storage", "redis", "--redis", "unix:" + redisSocket};
    argv.insert(argv.end(), storage.begin(), storage.end());
    process = std::make_unique<TestSupport::ChildProcess>(argv, true, (dir.Path() / "server.err").string());
    // The first line of standard output names the address.
    const std::string out = process->ReadLine(10s).value_or("");
    std::smatch match;
    if (!std::regex_search(out, match, std::regex("listening on (http://127\\.0\\.0\\.1:[0-9]+)/"))) {
        // The destructor does not run for an object whose constructor throws, so the child is
        // ended here first.
        Stop();
        throw std::runtime_error("the score server did not report its address; it said: '" + out + "'");
    }
    url = match[1];
}

ScoreServer::~ScoreServer() { Stop(); }

// May be called again, and the destructor does so after a test's own Stop: resetting an empty
// pointer does nothing.
void ScoreServer::Stop() { process.reset(); }

// A failed transfer leaves status at 0, though body may already hold part of a reply. An empty
// bearer sends no Authorization header.
HttpResult Http(const std::string& method, const std::string& url, const std::string& body, const std::string& bearer) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) return result;
    curl_slist* headers = nullptr;
    const std::string authorization = "Authorization: Bearer " + bearer;
    if (!bearer.empty()) headers = curl_slist_append(headers, authorization.c_str());
    headers = curl_slist_append(headers, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its timeouts, which do not go together with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    if (method != "GET") {
        // This replaces only the method word; POSTFIELDS is what gives the request a body. libcurl
        // does not copy that body, so it must outlive the transfer.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        // With the size given, a body holding zero bytes is sent whole instead of ending at the
        // first one.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    // An HTTP error still counts as a completed transfer, so a 404 arrives as status 404 and not
    // as 0.
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

std::string DeadServerUrl() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it took.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (s >= 0) close(s);
        throw std::runtime_error("cannot find a free loopback port");
    }
    close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

// Needs at least one reply, because Serve repeats the last one by its index.
CannedServer::CannedServer(std::vector<Reply> replies) : canned(std::move(replies)) {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0) close(listener);
        throw std::runtime_error("cannot listen on loopback");
    }
    url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    // Started last: Serve uses the listener and the replies from its first moment.
    thread = std::thread([this] { Serve(); });
}

// Serve sees the flag after its current poll or connection. The listener is closed after the join,
// so the thread does not poll a descriptor that is already closed.
CannedServer::~CannedServer() {
    stop = true;
    thread.join();
    close(listener);
}

// Returns a copy made under the lock, since the serving thread may add a request at the same time.
std::vector<std::string> CannedServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

std::vector<std::string> CannedServer::Bodies() const {
    std::lock_guard lock(mutex);
    return bodies;
}

void CannedServer::Serve() {
    std::size_t next = 0;
    while (!stop) {
        pollfd ready{listener, POLLIN, 0};
        // The 50 ms limit brings the loop back to look at the stop flag when no one connects.
        if (poll(&ready, 1, 50) <= 0) continue;
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        // Read the head, then as much body as Content-Length says.
        std::string in;
        std::size_t headEnd = std::string::npos;
        std::size_t need = 0;
        const auto deadline = Clock::now() + 5s;
        while (Clock::now() < deadline) {
            // The 4 is the blank line that ends the head. A head of 120 bytes with a
            // Content-Length of 30 is complete at 154 bytes; without that header the request ends
            // with its head.
            if (headEnd != std::string::npos && in.size() >= headEnd + 4 + need) break;
            pollfd fd{connection, POLLIN, 0};
            if (poll(&fd, 1, 50) <= 0) continue;
            char buffer[4096];
            const ssize_t got = read(connection, buffer, sizeof buffer);
            if (got <= 0) break;
            in.append(buffer, static_cast<size_t>(got));
            // The search covers all the data so far, because the blank line can be split between
            // two reads.
            if (headEnd == std::string::npos && (headEnd = in.find("\r\n\r\n")) != std::string::npos) {
                std::smatch match;
                const std::string head = in.substr(0, headEnd);
                if (std::regex_search(head, match, std::regex("[Cc]ontent-[Ll]ength: *([0-9]+)")))
                    need = std::stoul(match[1]);
            }
        }
        {
            // Recorded before the reply goes out, so a client that has its answer also finds its
            // request in Requests().
            std::lock_guard lock(mutex);
            requests.push_back(in.substr(0, headEnd == std::string::npos ? in.size() : headEnd));
            bodies.push_back(headEnd == std::string::npos ? std::string() : in.substr(headEnd + 4));
        }
        // With two replies, successive requests get number 0, 1, 1, 1 and so on.
        const Reply& reply = canned[std::min(next++, canned.size() - 1)];
        std::string body;
        for (std::size_t i = 0; i < reply.repeatBody; ++i) body += reply.body;
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " Canned\r\nContent-Type: application/json\r\n" +
                          "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        std::size_t sent = 0;
        while (sent < out.size()) {
            // One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up into an error return instead of a signal that ends the process.
            const ssize_t put = send(connection, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) break;
            sent += static_cast<size_t>(put);
        }
        close(connection);
    }
}

// Nothing here calls accept: the system completes the connection from the listen queue, so a
// client connects and then waits until its own timeout.
SilentServer::SilentServer() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) close(fd);
        throw std::runtime_error("cannot listen on loopback");
    }
    url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

SilentServer::~SilentServer() { close(fd); }

ProbeController::ProbeController() {
    auto owned = std::make_unique<ProbeState>();
    // The plain pointer is taken before ownership moves to the controller; it holds for as long as
    // the controller keeps the state.
    probe = owned.get();
    Add("probe", std::move(owned));
}

void ClientFixture::SetUp() {
    // Every line with its level first, for the tests that read the log; the
    // lines still reach the fixture's watch on errors.
    Engine::Log::Sink watch = Engine::Log::SetSink({});
    // The earlier sink is captured by value and called after the line is stored, so both see the
    // same text, the stored one with its tag.
    Engine::Log::SetSink([this, watch](Engine::LogLevel level, const std::string& line) {
        const char* tag = level == Engine::LogLevel::Error ? "E " : level == Engine::LogLevel::Warning ? "W " : "I ";
        logLines.push_back(tag + line);
        if (watch) watch(level, line);
    });
    // Opened after the sink is set, so lines logged during opening are kept too.
    Engine::AppConfig cfg = OffscreenConfig(0.25f, 320, 180);
    Open(cfg);
}

// A derived fixture drops its own subscriptions before it calls this, as the controller goes with
// the application.
void ClientFixture::TearDown() { app.reset(); }

Engine::KeyValueStore& ClientFixture::Store() { return Engine::Store(); }

// The address is stored first, so the client that Reload creates can find it from the start.
void ClientFixture::Load(const std::string& serverUrl, VantelBridge::GameMainLogic::ControllerFactory factory) {
    ScoreClient::SetServerAddress(serverUrl);
    Reload(std::move(factory));
}

void ClientFixture::Reload(VantelBridge::GameMainLogic::ControllerFactory factory) {
    if (!factory) {
        factory = [this](VantelBridge::GameMainLogic&) -> std::unique_ptr<Logic::ILogicControllerAdvanced> {
            auto made = std::make_unique<ProbeController>();
            probe = made.get();
            return made;
        };
    } else {
        // With a controller of the caller's own, inputs() and Replies() must not be used, because
        // both read through probe.
        probe = nullptr;
    }
    Engine::SceneManager::Register("ScoreClientTest", [this, factory](Engine::Scene& s) {
        s.CreateObject("entry").AddComponent<VantelBridge::GameMainLogic>(factory);
        clientComponent = &AddScoreClient(s.CreateObject("score"));
        // Set while the scene is being built, before its first frame runs.
        clientComponent->retrySeconds = 1.0f;
        clientComponent->timeouts = {1000, 3000};
    });
    app->LoadSceneNow("ScoreClientTest");
    // Looked up again after each load, since the pointer into the former scene no longer holds.
    entry = app->scene()->FindObjectOfType<VantelBridge::GameMainLogic>();
    ASSERT_NE(entry, nullptr);
    app->Step();  // Start steps; Init at the frame's end
}

void ClientFixture::Raise(const std::string& name, Logic::Args args) {
    Logic::LogicEventArgs record(name, std::move(args));
    controller().DoGlobalEvent(this, record);
}

// The condition is tested before the deadline, so one that already holds costs no frame and one
// met by the last frame still counts.
bool ClientFixture::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        app->Step();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

void ClientFixture::StepFor(std::chrono::milliseconds wall) {
    const auto deadline = Clock::now() + wall;
    while (Clock::now() < deadline) {
        app->Step();
        std::this_thread::sleep_for(2ms);
    }
}

// Takes inputs of exactly three elements and returns copies in order of arrival; with no match the
// list is empty.
std::vector<nlohmann::json> ClientFixture::Replies(const std::string& request) {
    std::vector<nlohmann::json> out;
    for (const Logic::Args& input : inputs()) {
        if (input.size() == 3 && input[0].ToText().rfind("response", 0) == 0 && input[2].ToText() == request) {
            out.push_back(*Logic::ArgObject<nlohmann::json>(input, 1));
        }
    }
    return out;
}

}  // namespace ScoreTest
