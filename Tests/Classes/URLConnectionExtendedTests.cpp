/*
 * Sends four requests in turn through OrrinURLConnection on one operation queue, three to a local
 * server and one with an ftp address, and checks what the completion handler is given. SendThrough
 * makes the asynchronous call blocking: the handler copies its arguments into a Completion and
 * fulfils a promise, on which the test thread waits.
 */
#include "Classes/Orrin/URLConnectionExtended.h"

#include "Platform/Net/NetOperationQueue.h"
#include "Tests/Platform/Net/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace
{
struct Completion
{
    bool onQueue = false;
    bool hasResponse = false;
    int status = 0;
    bool hasData = false;
    std::string data;
    bool hasError = false;
};

// The wait has no time limit, so a handler that is never called hangs the test instead of failing
// it.
Completion SendThrough(NetOperationQueue& queue, const NetRequest& request)
{
    std::promise<Completion> done;
    OrrinURLConnection::customSendAsynchronousRequest(
        request, queue,
        [&done, &queue](const NetResponse* response, const std::vector<uint8_t>* data, const std::string* error) {
            Completion c;
            c.onQueue = queue.IsCurrentQueue();
            c.hasResponse = response != nullptr;
            c.status = response != nullptr ? response->status : 0;
            c.hasData = data != nullptr;
            if (data != nullptr)
                c.data.assign(data->begin(), data->end());
            c.hasError = error != nullptr;
            done.set_value(c);
        });
    // Returning without this wait would leave the handler with a reference to a promise that is
    // gone.
    return done.get_future().get();
}
} // namespace

// The request runs on the given queue and its handler is called there: with the response, its body and no error
// when it finished (an HTTP error status included), with no body and an error when it failed, with no response
// when none came.
TEST(URLConnectionExtended, CompletesOnTheQueueWithResponseDataAndError)
{
    LocalHttpServer server;
    server.Route("/hello", [](const HttpTestRequest&, HttpTestConnection& c) { c.Reply(200, "hi"); });
    server.Route("/gone", [](const HttpTestRequest&, HttpTestConnection& c) { c.Reply(404, "no"); });
    server.Route("/cut", [](const HttpTestRequest&, HttpTestConnection& c) {
        // Announces 10 body bytes but sends 3 before closing, so the caller has a response and an
        // error together, and the 3 bytes are not handed over.
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
        c.Close();
    });
    NetOperationQueue queue;

    NetRequest request;
    request.url = server.Url("/hello");
    const Completion ok = SendThrough(queue, request);
    EXPECT_TRUE(ok.onQueue);
    EXPECT_TRUE(ok.hasResponse);
    EXPECT_EQ(ok.status, 200);
    EXPECT_TRUE(ok.hasData);
    EXPECT_EQ(ok.data, "hi");
    EXPECT_FALSE(ok.hasError);

    request.url = server.Url("/gone");
    const Completion gone = SendThrough(queue, request);
    EXPECT_EQ(gone.status, 404);
    EXPECT_EQ(gone.data, "no");
    EXPECT_FALSE(gone.hasError);

    request.url = server.Url("/cut");
    const Completion cut = SendThrough(queue, request);
    EXPECT_TRUE(cut.hasResponse);
    EXPECT_FALSE(cut.hasData);
    EXPECT_TRUE(cut.hasError);

    // Even with no response to report, the handler must still be called on the queue, or
    // SendThrough would never return.
    request.url = "ftp://127.0.0.1/file";
    const Completion refused = SendThrough(queue, request);
    EXPECT_TRUE(refused.onQueue);
    EXPECT_FALSE(refused.hasResponse);
    EXPECT_FALSE(refused.hasData);
    EXPECT_TRUE(refused.hasError);
}
