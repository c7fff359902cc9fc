/*
 * Starts the servers that the tests talk to and sends them requests, either through libcurl or as
 * raw bytes on a socket. MakeStore builds a store together with whatever it runs on, and an
 * InProcessServer puts the service and the HTTP server in front of such a store. Register, SetName
 * and GetTop then go through Url and Http, while PlantScore writes to the store directly. Setup
 * that fails throws, so a missing program is not mistaken for a wrong answer from the server.
 * Ports are picked by the system and Redis listens on a socket in a temporary directory, which
 * keeps parallel runs apart.
 */
#include "ServerTestSupport.h"

#include "server/SqliteScoreStore.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace VantelServerTest {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, in the form poll expects. A deadline that passed 30 ms ago
// gives 0 and not -30, because poll takes a negative timeout as waiting without end.
int Remaining(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

}  // namespace

RedisProcess::RedisProcess(std::vector<std::string> extraArgs) : extra(std::move(extraArgs)) { Start(); }

// A crash is SIGKILL, which gives Redis no chance to finish anything; SIGTERM lets it shut down in
// order. Clearing process makes a second Stop do nothing, and Start can then run again with the
// same directory and extra arguments.
void RedisProcess::Stop(bool crash) {
    if (process) {
        process->Signal(crash ? SIGKILL : SIGTERM);
        process->Wait(10s);
        process.reset();
    }
}

// Returns once Redis accepts a connection, so a caller can use Address right away. Port 0 turns
// TCP off and leaves the Unix socket as the way in.
void RedisProcess::Start() {
    const std::string socket = (dir.Path() / "redis.sock").string();
    std::vector<std::string> argv{"redis-server",
                                  "--port",
                                  "0",
                                  "--unixsocket",
                                  socket,
                                  "--unixsocketperm",
                                  "700",
                                  "--save",
                                  "",
                                  "--appendonly",
                                  "no",
                                  "--dir",
                                  dir.Path().string(),
                                  "--logfile",
                                  (dir.Path() / "redis.log").string()};
    // The extra arguments come last because Redis lets a later setting replace an earlier one, for
    // example "--appendonly yes" over the "no" above.
    argv.insert(argv.end(), extra.begin(), extra.end());
    process = std::make_unique<ChildProcess>(argv, false);
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline) {
        // hiredis returns a context even when the connection failed and puts the reason in err;
        // null means it could not allocate one. Failures are expected until Redis has created its
        // socket.
        if (redisContext* context = redisConnectUnix(socket.c_str())) {
            const bool ok = context->err == 0;
            redisFree(context);
            if (ok) {
                return;
            }
        }
        // Wait with 0 ms just looks. It holds a value once the process has ended, even with exit
        // code 0, so a failed start is reported at once instead of after 10 seconds.
        if (process->Wait(0ms)) {
            throw std::runtime_error("redis-server exited at start (is it installed?)");
        }
        std::this_thread::sleep_for(10ms);
    }
    throw std::runtime_error("redis-server did not open its socket within 10 s");
}

VantelServer::RedisAddress RedisProcess::Address() const {
    VantelServer::RedisAddress address;
    // Must be the same file name that Start passes to --unixsocket.
    address.unixSocket = (dir.Path() / "redis.sock").string();
    return address;
}

namespace {

// Curl may call this several times for one body, with data that has no terminating zero. Returning
// a number other than the one received would make curl abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Curl passes one complete header line per call, including the status line and the blank line at
// the end, which have no colon and are skipped. Names are stored in lower case: "Content-Type:
// text/plain" becomes "content-type" with "text/plain". A repeated header keeps its last value.
size_t AppendHeader(char* data, size_t size, size_t count, void* target) {
    const std::string line(data, size * count);
    const auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // Cuts off the line ending. For a header without a value nothing but the line ending is
        // left, find_last_not_of gives npos, npos + 1 wraps to 0, and the value becomes empty.
        value.erase(value.find_last_not_of("\r\n ") + 1);
        (*static_cast<std::map<std::string, std::string>*>(target))[name] = value;
    }
    return size * count;
}

// The position in a body while curl fetches it piece by piece. The body is not owned and has to
// outlive the transfer.
struct Upload {
    const std::string* body;
    size_t offset = 0;
};

// A body of 250 bytes leaves as 100, 100 and 50. The next call returns 0, which tells curl that
// the body is complete.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* source) {
    auto& upload = *static_cast<Upload*>(source);
    // Small pieces, so a chunked body really arrives in several chunks.
    const size_t piece = std::min({size * count, upload.body->size() - upload.offset, size_t{100}});
    std::copy_n(upload.body->data() + upload.offset, piece, buffer);
    upload.offset += piece;
    return piece;
}

}  // namespace

// Performs one request on a fresh handle. A status such as 404 is a normal result; an exception
// means that no complete reply was received.
HttpResult Http(const HttpCall& call) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    HttpResult result;
    curl_slist* headers = nullptr;
    // A name with nothing after the colon removes that header. Otherwise curl may hold back a
    // larger body while it waits for a "100 Continue".
    headers = curl_slist_append(headers, "Expect:");
    for (const auto& header : call.headers) {
        headers = curl_slist_append(headers, header.c_str());
    }
    Upload upload{&call.body};
    curl_easy_setopt(curl.get(), CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, call.method.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, AppendHeader);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &result.headers);
    // CUSTOMREQUEST changes just the word in the request line. Without NOBODY curl would wait for
    // the body that a reply to HEAD does not have.
    if (call.method == "HEAD") {
        curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    }
    if (!call.caFile.empty()) {
        curl_easy_setopt(curl.get(), CURLOPT_CAINFO, call.caFile.c_str());
    }
    if (!call.sourceAddress.empty()) {
        // The "host!" prefix makes curl take the text as an address and not as the name of a
        // network interface. This lets a test appear as another client, such as 127.0.0.2.
        curl_easy_setopt(curl.get(), CURLOPT_INTERFACE, ("host!" + call.sourceAddress).c_str());
    }
    if (call.chunked) {
        // No size is announced for the upload, so curl sends it chunked over HTTP/1.1. The method
        // set above stays in place of the PUT that an upload would imply.
        curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, ReadUpload);
        curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
    } else if (!call.body.empty()) {
        // Curl keeps this pointer without copying, and call outlives the transfer. Giving the size
        // explicitly lets a body contain zero bytes.
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, call.body.data());
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
    }
    const CURLcode code = curl_easy_perform(curl.get());
    // The header list must exist until the transfer is over, and it is freed before the throw so
    // that a failure does not leak it.
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
        throw std::runtime_error(std::string("HTTP request failed: ") + curl_easy_strerror(code));
    }
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.status);
    return result;
}

// Tests send many requests from the one loopback address, which would soon run into limits per
// address. Port 0 lets the system choose a free port, which Url asks for later.
VantelServer::HttpServerOptions InProcessServer::Unlimited() {
    VantelServer::HttpServerOptions options;
    options.address = "127.0.0.1";
    options.port = 0;
    options.threads = 4;
    options.ratePerSecond = 0;
    options.perAddressConnectionLimit = 0;
    return options;
}

// At 0.01 per second a new request is earned after 100 seconds, so within a short test the burst
// is practically the whole allowance.
VantelServer::HttpServerOptions InProcessServer::OnlyABurst(double burst) {
    VantelServer::HttpServerOptions options = Unlimited();
    options.ratePerSecond = 0.01;
    options.rateBurst = burst;
    return options;
}

VantelServer::ScoreServiceOptions InProcessServer::UnlimitedService() {
    VantelServer::ScoreServiceOptions options;
    options.registrationsPerHour = 0;
    return options;
}

InProcessServer::InProcessServer(VantelServer::ScoreStore& store, VantelServer::HttpServerOptions options,
                                 VantelServer::RequestLog* log, VantelServer::ScoreServiceOptions serviceOptions)
    : scoreStore(store),
      service(store, log, std::move(serviceOptions)),
      server(
          std::move(options), [this](const VantelServer::HttpRequest& request) { return service.Handle(request); },
          log) {
    // Start comes last because requests may arrive from then on, and the handler uses service
    // through this. For the same reason the object has to stay where it is while the server runs.
    server.Start();
}

std::string InProcessServer::Url(const std::string& path) const {
    // Uses the port the server really got, as the options may say 0. The path must begin with a
    // slash.
    return std::string(server.Tls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(server.Port()) + path;
}

Player Register(const InProcessServer& server) {
    const HttpResult result = Http({"POST", server.Url("/api/players"), "{}", kJsonHeader});
    if (result.status != 201) {
        throw std::runtime_error("register answered " + std::to_string(result.status) + ": " + result.body);
    }
    const auto json = result.Json();
    return {json.at("id").get<std::string>(), json.at("token").get<std::string>()};
}

// Returns the reply without judging it, so a test can also check that a name is refused. Building
// the body with dump escapes quotes in the name.
HttpResult SetName(const InProcessServer& server, const Player& player, const std::string& name) {
    return Http({"PUT",
                 server.Url("/api/players/" + player.id + "/name"),
                 nlohmann::json{{"username", name}}.dump(),
                 {"Authorization: Bearer " + player.token, "Content-Type: application/json"}});
}

// Sets a score without a request, so what the service checks on the way in does not apply. False
// means that the store returned no value.
bool PlantScore(InProcessServer& server, const Player& player, int32_t score) {
    return server.Store().SetScore(player.id, score).has_value();
}

// The query brings its own question mark, as in "?count=2", or is empty.
HttpResult GetTop(const InProcessServer& server, const std::string& query) {
    return Http({"GET", server.Url("/api/top" + query)});
}

// The kit holds the directory or the Redis process next to the store that depends on it, so it
// must be kept for as long as the store is used.
StoreKit MakeStore(const std::string& kind) {
    StoreKit kit;
    if (kind == "sqlite") {
        kit.dir = std::make_unique<TempDir>();
        kit.store = std::make_unique<VantelServer::SqliteScoreStore>((kit.dir->Path() / "scores.db").string());
    } else if (kind == "redis") {
        kit.redis = std::make_unique<RedisProcess>();
        kit.store = std::make_unique<VantelServer::RedisScoreStore>(kit.redis->Address());
    } else {
        throw std::invalid_argument("no store kind '" + kind + "'");
    }
    return kit;
}

std::string ServerExecutable() { return VANTEL_SCORE_SERVER_EXE; }

// Sends bytes exactly as given, including requests that curl would not produce, and collects the
// reply until the server closes or the time is up. A connection that the server keeps open
// therefore costs the full timeout. The result may be partial or empty.
std::string RawExchange(uint16_t port, const std::string& bytes, std::chrono::milliseconds timeout) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("socket failed");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        throw std::runtime_error("cannot connect to port " + std::to_string(port));
    }
    // Without MSG_NOSIGNAL, writing to a connection the server has already closed would raise
    // SIGPIPE and end the test program.
    send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string reply;
    const auto deadline = Clock::now() + timeout;
    while (true) {
        pollfd ready{fd, POLLIN, 0};
        // Waits for what is left of one common deadline, so a server that sends a byte now and
        // then cannot stretch the exchange.
        if (poll(&ready, 1, Remaining(deadline)) <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        reply.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return reply;
}

int StatusOf(const std::string& reply) {
    int status = 0;
    // The minor version is read but neither stored nor counted, so a result of 1 means that the
    // status was found: "HTTP/1.1 404 Not Found" gives 404, an empty reply gives 0.
    return std::sscanf(reply.c_str(), "HTTP/1.%*d %d", &status) == 1 ? status : 0;
}

TestCertificate::TestCertificate() {
    certFile = (dir.Path() / "cert.pem").string();
    keyFile = (dir.Path() / "key.pem").string();
    const RunResult made =
        RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", keyFile, "-out", certFile,
                    "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"},
                   60s, (dir.Path() / "openssl.err").string());
    if (made.exitCode != 0) {
        throw std::runtime_error("openssl could not make a test certificate (is the openssl package installed?)");
    }
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    certPem = read(certFile);
    keyPem = read(keyFile);
}

}  // namespace VantelServerTest
