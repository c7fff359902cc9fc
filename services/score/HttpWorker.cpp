/*
 * Runs HTTP requests one at a time on a background thread and keeps the replies until the owner
 * collects them. Submit queues a job and starts the thread with the first one; Run takes jobs in
 * order, Perform carries each out through libcurl, and TakeReplies hands over the results. Every
 * ticket gets a reply, even on failure or shutdown. The queues, the count, the stopping flag and
 * the multi pointer are guarded by the mutex, which is not held during a transfer. Stop interrupts
 * a running transfer and joins the thread.
 */
#include "services/score/HttpWorker.h"

// The functions, not the macros that check the types of curl_easy_setopt's
// arguments: they are called through pointers.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

namespace ScoreService {

namespace {

// libcurl is opened at the first request rather than linked: the game's
// start does not pay for loading it and the two dozen libraries it brings.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_reset) easy_reset = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    bool loaded = false;
    std::string error;  // why it is not loaded
};

const Curl& Lib() {
    // Initialised once, with concurrent first callers waiting for the result. The library stays
    // open because the pointers are used until the program ends.
    static const Curl loaded = [] {
        Curl lib;
        // RTLD_NOW resolves the library's symbols here, so an unusable library fails now and not
        // in the middle of a request.
        void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            lib.error = std::string("libcurl cannot be loaded: ") + (why ? why : "unknown reason");
            return lib;
        }
        auto Find = [&](auto& function, const char* name) {
            // The parameter is a reference to the member, so the reference is removed to get the
            // pointer type for the cast.
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            return function != nullptr;
        };
        // The search ends at the first missing name and later pointers stay null, so callers must
        // check loaded before using them.
        bool ok = true;
        ok = ok && Find(lib.global_init, "curl_global_init");
        ok = ok && Find(lib.easy_init, "curl_easy_init");
        ok = ok && Find(lib.easy_cleanup, "curl_easy_cleanup");
        ok = ok && Find(lib.easy_reset, "curl_easy_reset");
        ok = ok && Find(lib.easy_setopt, "curl_easy_setopt");
        ok = ok && Find(lib.easy_getinfo, "curl_easy_getinfo");
        ok = ok && Find(lib.easy_strerror, "curl_easy_strerror");
        ok = ok && Find(lib.multi_init, "curl_multi_init");
        ok = ok && Find(lib.multi_cleanup, "curl_multi_cleanup");
        ok = ok && Find(lib.multi_add_handle, "curl_multi_add_handle");
        ok = ok && Find(lib.multi_remove_handle, "curl_multi_remove_handle");
        ok = ok && Find(lib.multi_perform, "curl_multi_perform");
        ok = ok && Find(lib.multi_poll, "curl_multi_poll");
        ok = ok && Find(lib.multi_info_read, "curl_multi_info_read");
        ok = ok && Find(lib.multi_wakeup, "curl_multi_wakeup");
        ok = ok && Find(lib.slist_append, "curl_slist_append");
        ok = ok && Find(lib.slist_free_all, "curl_slist_free_all");
        lib.loaded = ok;
        if (!ok) lib.error = "libcurl cannot be loaded: a function is missing";
        return lib;
    }();
    return loaded;
}

// libcurl's global set-up is not thread-safe; do it once, before any thread
// of ours uses it. It is never undone: other code in the process may use curl.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Without the library there is nothing to set up; Run then answers each job with the
        // stored error.
        if (Lib().loaded) Lib().global_init(CURL_GLOBAL_DEFAULT);
    });
}

// body points into the reply being built. overflow separates the size limit from other failures,
// since curl itself reports just a write error for it.
struct Collect {
    std::string* body;
    bool overflow = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* collect = static_cast<Collect*>(user);
    const size_t bytes = size * count;
    // Tested before appending, so the body never exceeds the limit; a chunk that reaches it
    // exactly is still accepted.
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
    // Counts until TakeReplies hands the reply over, not until the transfer ends, so a refused
    // request is included too.
    ++outstanding;
    if (stopping) {
        replies.push_back({ticket, 0, {}, "the score client is shutting down"});
        return ticket;
    }
    jobs.push_back({ticket, std::move(request)});
    // After Stop has joined the thread it is no longer joinable, but the stopping check above has
    // already returned, so no second thread starts.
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
    // A moved-from vector has unspecified contents; clearing it makes sure no reply is handed out
    // twice.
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
        // Cuts short the wait in multi_poll. The flags are set first so that the woken thread sees
        // them, and the mutex keeps the handle alive: Run clears multi under the same mutex before
        // it frees the handle.
        if (multi) Lib().multi_wakeup(static_cast<CURLM*>(multi));
        for (const Job& job : jobs) replies.push_back({job.ticket, 0, {}, "the score client is shutting down"});
        jobs.clear();
    }
    wake.notify_all();
    // Joined without the mutex, because Run needs it to store its last reply and leave; holding it
    // here would deadlock. A repeated Stop finds nothing to join.
    if (thread.joinable()) thread.join();
}

void HttpWorker::Run() {
    // One easy handle and one multi handle for the thread's life: the
    // connection to the server is kept alive between requests.
    const bool loaded = Lib().loaded;
    // A null handle does not end the thread: jobs are still taken and answered with an error, so
    // their tickets are not left waiting.
    CURL* curl = loaded ? Lib().easy_init() : nullptr;
    CURLM* multiHandle = loaded ? Lib().multi_init() : nullptr;
    {
        std::lock_guard lock(mutex);
        multi = multiHandle;
    }
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            // Jobs still queued need no answer here; Stop replied to them in the same locked step
            // that set the flag.
            if (stopping) break;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // Runs without the mutex, so Submit and TakeReplies do not wait for the network.
        HttpReply reply = (curl && multiHandle)
                              ? Perform(multiHandle, curl, job)
                              : HttpReply{job.ticket, 0, {}, loaded ? "libcurl could not start" : Lib().error};
        std::lock_guard lock(mutex);
        replies.push_back(std::move(reply));
    }
    {
        std::lock_guard lock(mutex);
        multi = nullptr;
    }
    if (multiHandle) Lib().multi_cleanup(multiHandle);
    if (curl) Lib().easy_cleanup(curl);
}

HttpReply HttpWorker::Perform(void* multiHandle, void* easyHandle, const Job& job) {
    CURLM* multiCurl = static_cast<CURLM*>(multiHandle);
    CURL* curl = static_cast<CURL*>(easyHandle);
    const HttpRequest& request = job.request;
    HttpReply reply;
    reply.ticket = job.ticket;

    // Drops the previous request's options, so a GET after a POST does not inherit its body. Open
    // connections survive the reset.
    Lib().easy_reset(curl);
    char errorText[CURL_ERROR_SIZE] = {0};
    Collect collect{&reply.body};
    curl_slist* headers = nullptr;
    std::string authorization;
    if (!request.bearer.empty()) {
        authorization = "Authorization: Bearer " + request.bearer;
        headers = Lib().slist_append(headers, authorization.c_str());
    }
    if (!request.body.empty()) headers = Lib().slist_append(headers, "Content-Type: application/json");
    headers = Lib().slist_append(headers, "Accept: application/json");

    Lib().easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Keeps curl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    Lib().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    Lib().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    Lib().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect would carry the token elsewhere
    Lib().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs);
    Lib().easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeouts.totalMs);
    // This buffer and collect are locals, so curl's pointers to them are stale once Perform
    // returns; the reset at the next job removes them before another transfer.
    Lib().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    Lib().easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    Lib().easy_setopt(curl, CURLOPT_WRITEDATA, &collect);
    Lib().easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        Lib().easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying the body, so the job must outlive the transfer.
        // The explicit size lets the body contain zero bytes.
        Lib().easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        Lib().easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    } else if (request.method != "GET") {
        // Replaces only the verb: POSTFIELDS alone would send a POST, so a PUT travels as a POST
        // with another method name.
        Lib().easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        Lib().easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        Lib().easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }

    // Remains in place when the handle cannot be added or the loop ends without a completion
    // message, so such a request is reported as failed.
    CURLcode rc = CURLE_FAILED_INIT;
    bool aborted = false;
    if (Lib().multi_add_handle(multiCurl, curl) == CURLM_OK) {
        int running = 1;
        while (running > 0) {
            if (Lib().multi_perform(multiCurl, &running) != CURLM_OK) break;
            // Tested before the abort flag, so a transfer that has just finished still delivers
            // its result.
            if (running == 0) break;
            if (abortTransfer) {
                aborted = true;
                break;
            }
            // Sleeps until there is network activity or a wakeup, for at most 1000 ms, after which
            // the abort flag is looked at again.
            Lib().multi_poll(multiCurl, nullptr, 0, 1000, nullptr);
        }
        int left = 0;
        while (CURLMsg* message = Lib().multi_info_read(multiCurl, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl) rc = message->data.result;
        }
        // Detached before the header list is freed, because curl refers to that list while the
        // transfer is attached.
        Lib().multi_remove_handle(multiCurl, curl);
    }
    Lib().slist_free_all(headers);
    if (aborted) return {job.ticket, 0, {}, "the score client is shutting down"};
    // Success means a complete HTTP exchange, whatever its status: a 404 arrives with status 404
    // and its body. Status 0 goes with an error text.
    if (rc == CURLE_OK) {
        Lib().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    } else {
        reply.status = 0;
        // A failed transfer may have delivered part of the body, which must not pass for a reply.
        reply.body.clear();
        if (collect.overflow) {
            reply.error = "reply larger than " + std::to_string(MaxReplyBytes) + " bytes";
        } else {
            // curl does not fill the buffer for every failure, so the general text for the code
            // stands in when it is empty.
            reply.error = errorText[0] != '\0' ? std::string(errorText) : std::string(Lib().easy_strerror(rc));
        }
    }
    return reply;
}

}  // namespace ScoreService
