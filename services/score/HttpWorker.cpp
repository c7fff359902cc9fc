#include "services/score/HttpWorker.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

namespace ScoreService {

namespace {

// libcurl's global set-up is not thread-safe; do it once, before any thread
// of ours uses it. It is never undone: other code in the process may use curl.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Collect {
    std::string* body;
    bool overflow = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* collect = static_cast<Collect*>(user);
    const size_t bytes = size * count;
    if (collect->body->size() + bytes > HttpWorker::MaxReplyBytes) {
        collect->overflow = true;
        return 0;  // aborts the transfer
    }
    collect->body->append(data, bytes);
    return bytes;
}

}  // namespace

HttpWorker::HttpWorker(HttpTimeouts given) : timeouts(given) {}

HttpWorker::~HttpWorker() { Stop(); }

uint64_t HttpWorker::Submit(HttpRequest request) {
    std::lock_guard lock(mutex);
    const uint64_t ticket = nextTicket++;
    ++outstanding;
    if (stopping) {
        replies.push_back({ticket, 0, {}, "the score client is shutting down"});
        return ticket;
    }
    jobs.push_back({ticket, std::move(request)});
    if (!thread.joinable()) {
        GlobalInit();
        thread = std::thread([this] { Run(); });
    }
    wake.notify_one();
    return ticket;
}

std::vector<HttpReply> HttpWorker::TakeReplies() {
    std::lock_guard lock(mutex);
    std::vector<HttpReply> out = std::move(replies);
    replies.clear();
    outstanding -= out.size();
    return out;
}

std::size_t HttpWorker::Outstanding() const {
    std::lock_guard lock(mutex);
    return outstanding;
}

void HttpWorker::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        abortTransfer = true;
        if (multi) curl_multi_wakeup(static_cast<CURLM*>(multi));
        for (const Job& job : jobs) replies.push_back({job.ticket, 0, {}, "the score client is shutting down"});
        jobs.clear();
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

void HttpWorker::Run() {
    // One easy handle and one multi handle for the thread's life: the
    // connection to the server is kept alive between requests.
    CURL* curl = curl_easy_init();
    CURLM* multiHandle = curl_multi_init();
    {
        std::lock_guard lock(mutex);
        multi = multiHandle;
    }
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) break;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        HttpReply reply = (curl && multiHandle) ? Perform(multiHandle, curl, job)
                                                : HttpReply{job.ticket, 0, {}, "libcurl could not start"};
        std::lock_guard lock(mutex);
        replies.push_back(std::move(reply));
    }
    {
        std::lock_guard lock(mutex);
        multi = nullptr;
    }
    if (multiHandle) curl_multi_cleanup(multiHandle);
    if (curl) curl_easy_cleanup(curl);
}

HttpReply HttpWorker::Perform(void* multiHandle, void* easyHandle, const Job& job) {
    CURLM* multiCurl = static_cast<CURLM*>(multiHandle);
    CURL* curl = static_cast<CURL*>(easyHandle);
    const HttpRequest& request = job.request;
    HttpReply reply;
    reply.ticket = job.ticket;

    curl_easy_reset(curl);
    char errorText[CURL_ERROR_SIZE] = {0};
    Collect collect{&reply.body};
    curl_slist* headers = nullptr;
    std::string authorization;
    if (!request.bearer.empty()) {
        authorization = "Authorization: Bearer " + request.bearer;
        headers = curl_slist_append(headers, authorization.c_str());
    }
    if (!request.body.empty()) headers = curl_slist_append(headers, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Accept: application/json");

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect would carry the token elsewhere
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeouts.totalMs);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collect);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }

    CURLcode rc = CURLE_FAILED_INIT;
    bool aborted = false;
    if (curl_multi_add_handle(multiCurl, curl) == CURLM_OK) {
        int running = 1;
        while (running > 0) {
            if (curl_multi_perform(multiCurl, &running) != CURLM_OK) break;
            if (running == 0) break;
            if (abortTransfer) {
                aborted = true;
                break;
            }
            curl_multi_poll(multiCurl, nullptr, 0, 1000, nullptr);
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multiCurl, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl) rc = message->data.result;
        }
        curl_multi_remove_handle(multiCurl, curl);
    }
    curl_slist_free_all(headers);
    if (aborted) return {job.ticket, 0, {}, "the score client is shutting down"};
    if (rc == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    } else {
        reply.status = 0;
        reply.body.clear();
        if (collect.overflow) {
            reply.error = "reply larger than " + std::to_string(MaxReplyBytes) + " bytes";
        } else {
            reply.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(rc));
        }
    }
    return reply;
}

}  // namespace ScoreService
