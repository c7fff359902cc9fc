// The worker thread on its own: order and completeness of the replies, what
// goes over the wire, the reply size limit, and a stop that never waits for
// the network.

#include "ScoreTestSupport.h"

#include "services/score/HttpWorker.h"

#include <thread>

namespace ScoreTest {
namespace {

using ScoreService::HttpReply;
using ScoreService::HttpWorker;

// Polls, because the replies come from the worker's own thread. After 10 seconds it returns what
// it has, so callers check the size before they index. It can return more than `count`, since each
// batch is added whole.
std::vector<HttpReply> Collect(HttpWorker& worker, std::size_t count) {
    std::vector<HttpReply> out;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
        for (HttpReply& reply : worker.TakeReplies()) out.push_back(std::move(reply));
        std::this_thread::sleep_for(2ms);
    }
    return out;
}

TEST(HttpWorker, AnswersEveryRequestOnceInTheOrderSubmitted) {
    CannedServer canned({{200, R"({"n":1})"}, {201, R"({"n":2})"}, {404, R"({"error":"no"})"}});
    HttpWorker worker;
    // The fields are method, address, body and token. An empty token means that no Authorization
    // header is sent.
    const uint64_t a = worker.Submit({"GET", canned.Url() + "/a", "", ""});
    const uint64_t b = worker.Submit({"PUT", canned.Url() + "/b", R"({"score":5})", "tok"});
    const uint64_t c = worker.Submit({"POST", canned.Url() + "/c", "", ""});
    std::vector<HttpReply> replies = Collect(worker, 3);
    ASSERT_EQ(replies.size(), 3u);
    // The tickets returned by Submit tie each reply to its request; comparing them by position
    // also proves the order.
    EXPECT_EQ(replies[0].ticket, a);
    EXPECT_EQ(replies[1].ticket, b);
    EXPECT_EQ(replies[2].ticket, c);
    EXPECT_EQ(replies[0].status, 200);
    EXPECT_EQ(replies[0].body, R"({"n":1})");
    EXPECT_EQ(replies[1].status, 201);
    EXPECT_EQ(replies[2].status, 404) << "a refusal is a reply, not a failure";
    EXPECT_EQ(worker.Outstanding(), 0u);

    const std::vector<std::string> requests = canned.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // rfind with position 0 finds the text only at the very start, so this checks the request
    // line.
    EXPECT_EQ(requests[0].rfind("GET /a HTTP/1.1", 0), 0u);
    EXPECT_EQ(requests[0].find("Authorization"), std::string::npos) << "no token, no header";
    EXPECT_EQ(requests[1].rfind("PUT /b HTTP/1.1", 0), 0u);
    EXPECT_NE(requests[1].find("Authorization: Bearer tok"), std::string::npos);
    EXPECT_NE(requests[1].find("Content-Type: application/json"), std::string::npos);
    EXPECT_EQ(requests[2].rfind("POST /c HTTP/1.1", 0), 0u);
}

TEST(HttpWorker, AReplyOverTheSizeLimitIsAFailure) {
    // The 1024-byte piece is taken once more than fits into the limit: for a limit of 4096 that
    // would be 5 pieces, or 5120 bytes.
    CannedServer canned({{200, std::string(1024, 'x'), HttpWorker::MaxReplyBytes / 1024 + 1}});
    HttpWorker worker;
    worker.Submit({"GET", canned.Url() + "/big", "", ""});
    std::vector<HttpReply> replies = Collect(worker, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, 0);
    // What was received before the limit was hit is not handed out.
    EXPECT_TRUE(replies[0].body.empty());
    EXPECT_NE(replies[0].error.find("larger than"), std::string::npos) << replies[0].error;
}

TEST(HttpWorker, NothingListeningIsAFailureWithAReason) {
    HttpWorker worker;
    worker.Submit({"GET", DeadServerUrl() + "/x", "", ""});
    std::vector<HttpReply> replies = Collect(worker, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, 0);
    EXPECT_FALSE(replies[0].error.empty());
}

TEST(HttpWorker, StopAbortsTheRequestUnderWayAndAnswersTheQueuedOnes) {
    SilentServer silent;
    // The second value is the 60 second limit in milliseconds. It is far above the 5 seconds
    // allowed below, so a Stop that waited for it would fail.
    HttpWorker worker({1000, 60000});
    worker.Submit({"GET", silent.Url() + "/hangs", "", ""});
    worker.Submit({"GET", silent.Url() + "/queued", "", ""});
    // Gives the thread time to start the first request, so that Stop meets one under way and one
    // still queued.
    std::this_thread::sleep_for(200ms);
    const auto start = std::chrono::steady_clock::now();
    worker.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "the 60 s time-out was not waited for";
    // Taken directly and not through Collect: once Stop has returned, the replies must already be
    // there.
    std::vector<HttpReply> replies = worker.TakeReplies();
    ASSERT_EQ(replies.size(), 2u);
    for (const HttpReply& reply : replies) {
        EXPECT_EQ(reply.status, 0);
        EXPECT_FALSE(reply.error.empty());
    }
    // After the stop a request is answered at once, without a thread.
    worker.Submit({"GET", silent.Url() + "/late", "", ""});
    ASSERT_EQ(worker.TakeReplies().size(), 1u);
}

}  // namespace
}  // namespace ScoreTest
