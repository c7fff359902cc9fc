#pragma once
// HttpWorker: HTTP requests run one after another on a thread of their own,
// so that the frame never waits for the network.
//
//   Submit     (any thread) queues a request and returns its ticket; starts
//              the thread on first use
//   TakeReplies (any thread) the replies finished so far, in the order the
//              requests were submitted; each ticket is answered exactly once
//              (a request that could not run answers with status 0 and a
//              text in `error`)
//   ~HttpWorker / Stop  abort the request under way at once (the transfer
//              waits in curl_multi_poll, which Stop wakes), drop the queued
//              ones and join the thread
//
// The bearer token of a request travels only in its Authorization header;
// nothing here logs a request. Replies larger than MaxReplyBytes are cut off
// and answered as failures.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ScoreService {

struct HttpRequest {
    std::string method;  // "GET", "POST", "PUT"
    std::string url;
    std::string body;    // sent as application/json when not empty
    std::string bearer;  // token for "Authorization: Bearer"; empty: none
};

struct HttpReply {
    uint64_t ticket = 0;
    long status = 0;  // HTTP status; 0 when no reply came (see error)
    std::string body;
    std::string error;  // why no reply came; empty when status > 0
};

struct HttpTimeouts {
    long connectMs = 3000;  // reaching the server
    long totalMs = 10000;   // the whole exchange
};

class HttpWorker {
public:
    static constexpr std::size_t MaxReplyBytes = 256 * 1024;

    explicit HttpWorker(HttpTimeouts timeouts = {});
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    uint64_t Submit(HttpRequest request);
    std::vector<HttpReply> TakeReplies();
    // Requests submitted and not yet taken back as replies.
    std::size_t Outstanding() const;
    void Stop();

private:
    struct Job {
        uint64_t ticket;
        HttpRequest request;
    };
    void Run();
    HttpReply Perform(void* multiHandle, void* easyHandle, const Job& job);

    HttpTimeouts timeouts;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::vector<HttpReply> replies;
    uint64_t nextTicket = 1;
    std::size_t outstanding = 0;
    bool stopping = false;
    std::atomic<bool> abortTransfer{false};  // read by the transfer loop
    void* multi = nullptr;  // the transfer under way: curl multi handle (woken by Stop), or the browser's fetch
    std::thread thread;
};

}  // namespace ScoreService
