// HttpWorker in the browser: the same contract, carried by the browser's
// fetch. Requests still run one after another, in the order submitted, and
// every ticket is answered exactly once; the callbacks arrive on the main
// thread between frames, so nothing here waits or locks for long.
#include "services/score/HttpWorker.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <utility>

namespace ScoreService {

namespace {
const char* const shuttingDown = "the score client is shutting down";
}

HttpWorker::HttpWorker(HttpTimeouts given) : timeouts(given) {}

HttpWorker::~HttpWorker() { Stop(); }

uint64_t HttpWorker::Submit(HttpRequest request) {
    const uint64_t ticket = nextTicket++;
    ++outstanding;
    if (stopping) {
        replies.push_back({ticket, 0, {}, shuttingDown});
        return ticket;
    }
    jobs.push_back({ticket, std::move(request)});
    if (multi == nullptr) Run();
    return ticket;
}

std::vector<HttpReply> HttpWorker::TakeReplies() {
    std::vector<HttpReply> out = std::move(replies);
    replies.clear();
    outstanding -= out.size();
    return out;
}

std::size_t HttpWorker::Outstanding() const { return outstanding; }

void HttpWorker::Stop() {
    stopping = true;
    if (multi != nullptr) {
        auto* fetch = static_cast<emscripten_fetch_t*>(multi);
        replies.push_back({jobs.front().ticket, 0, {}, shuttingDown});
        jobs.pop_front();
        multi = nullptr;
        fetch->userData = nullptr;  // its callbacks, if any still come, find no worker
        emscripten_fetch_close(fetch);
    }
    for (const Job& job : jobs) replies.push_back({job.ticket, 0, {}, shuttingDown});
    jobs.clear();
}

// Starts the first queued request; its completion starts the next.
void HttpWorker::Run() {
    if (jobs.empty() || stopping) return;
    const HttpRequest& request = jobs.front().request;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeouts.totalMs);
    attr.userData = this;
    // Header pairs, ended by a null; the texts live until the call returns,
    // which copies them.
    const std::string authorization = "Bearer " + request.bearer;
    const char* headers[7] = {"Accept", "application/json", nullptr, nullptr, nullptr, nullptr, nullptr};
    int n = 2;
    if (!request.body.empty()) {
        headers[n++] = "Content-Type";
        headers[n++] = "application/json";
    }
    if (!request.bearer.empty()) {
        headers[n++] = "Authorization";
        headers[n++] = authorization.c_str();
    }
    attr.requestHeaders = headers;
    if (!request.body.empty() || request.method != "GET") {
        attr.requestData = request.body.data();
        attr.requestDataSize = request.body.size();
    }
    const auto finish = [](emscripten_fetch_t* fetch) {
        auto* self = static_cast<HttpWorker*>(fetch->userData);
        if (self == nullptr) {
            emscripten_fetch_close(fetch);
            return;
        }
        HttpReply reply;
        reply.ticket = self->jobs.front().ticket;
        reply.status = fetch->status;
        if (fetch->status == 0) {
            reply.error = "the server cannot be reached";
        } else if (fetch->numBytes > MaxReplyBytes) {
            reply.status = 0;
            reply.error = "reply larger than " + std::to_string(MaxReplyBytes) + " bytes";
        } else {
            reply.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        self->replies.push_back(std::move(reply));
        self->jobs.pop_front();
        self->multi = nullptr;
        emscripten_fetch_close(fetch);
        self->Run();
    };
    attr.onsuccess = finish;
    attr.onerror = finish;
    multi = emscripten_fetch(&attr, request.url.c_str());
}

HttpReply HttpWorker::Perform(void*, void*, const Job& job) { return {job.ticket, 0, {}, "not used in the browser"}; }

}  // namespace ScoreService
