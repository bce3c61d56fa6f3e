/*
 * Drives BasicKelnetter through a recording transport: a send is kept as a call, and the test
 * plays the server by running that call's completion with an answer it makes up. The fixture
 * builds a client, answers the version query its constructor sends and clears the record, so the
 * newest call is then the newest send. Request callbacks and the fallback append request keys to
 * shared lists, which show both whether they ran and in what order. The order of calls matters:
 * first the client, then the send, then the answer, because an answer goes to the last recorded
 * call.
 */
#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Tests/Game/Backend/KelnetTransportTest.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KelnetterTestsLocal
{

using KelnetClient::BasicKelnetter;
using KelnetClient::KelnetHeaders;
using KelnetClient::KelnetRequest;
using KelnetClient::KelnetRequestArray;
using KelnetClient::KelnetTransport;
using KelnetClient::Leaderboards::Standard::GetLeaderboard;

using RecordingTransport = RecordingKelnetTransport;

// Holds the client and the two lists its callbacks write to. The callbacks capture the fixture
// itself, so a test that answers more than one send must clear the lists or expect the names to
// add up.
class KelnetterTest : public KelnetTransportTest<RecordingTransport>
{
protected:
    // A client whose version query has been answered, so that the recorded calls are the sends.
    BasicKelnetter& Client(BasicKelnetter::Options options = {})
    {
        // A second call in the same test replaces the client and destroys the earlier one, so a
        // reference returned before is no longer valid after it.
        client = std::make_unique<BasicKelnetter>(std::vector<std::string>{"node-a:80", "node-b:8080"}, options);
        // The constructor has just recorded its version query, so the last call is that query; it
        // gets the body "7" and no error. Without the clear that follows, a check for an empty
        // record or an index into the calls would count the query as well.
        transport.calls.back().done({"", {'7'}, {}});
        transport.calls.clear();
        return *client;
    }

    // Works only for the GetLeaderboard requests that Batch makes, because the key is read from
    // that class's own field.
    static std::string Key(KelnetRequest* request)
    {
        return ScriptRuntime::Cast<GetLeaderboard>(request)->LeaderboardKey->ToUtf8();
    }

    // Requests whose callbacks append "name" to the order in which they ran.
    KelnetRequestArray* Batch(const std::vector<std::string>& names)
    {
        // The array has exactly one slot per name, so a request's index equals the index of its
        // name; the position checks in the tests rely on this.
        auto* requests = KelnetRequestArray::New(int32_t(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
        {
            auto* request = ScriptRuntime::New<GetLeaderboard>();
            request->LeaderboardKey = Str(names[i]);
            // The name is read from the request handed to the callback, not captured here, so the
            // list also shows that the right request was passed.
            request->set_kelnetRequestCompleteCallback(
                System::Action<KelnetRequest*>::FromLambda([this](KelnetRequest* r) { ran.push_back(Key(r)); }));
            requests->Data()[i] = request;
        }
        return requests;
    }

    // Answers the newest recorded call with a successful transfer and no headers. At least one
    // call must have been recorded, and a later send takes over as the target.
    void Answer(const std::string& body) { transport.calls.back().done({"", {body.begin(), body.end()}, {}}); }

    // A client as above whose fallback appends the request's name to fallbacks.
    BasicKelnetter& ClientWithFallback()
    {
        // The fallback belongs to one client object, so it is set after the client is made; a
        // further call to Client would give one without it.
        BasicKelnetter& kelnet = Client();
        kelnet.set_defaultKelnetErrorCallback(
            System::Action<KelnetRequest*>::FromLambda([this](KelnetRequest* r) { fallbacks.push_back(Key(r)); }));
        return kelnet;
    }

    // Owned here rather than by the test body, so the client stays alive until the fixture ends or
    // the next call to Client.
    std::unique_ptr<BasicKelnetter> client;
    std::vector<std::string> ran;
    std::vector<std::string> fallbacks;
};

// The text of one request on its own. Expected envelopes are put together from it, so they don't
// depend on which members a request writes.
std::string Wire(KelnetRequest* request)
{
    return request->Serialise()->ToUtf8();
}

TEST_F(KelnetterTest, EnvelopeHeadersAndPath)
{
    BasicKelnetter& kelnet = Client();
    KelnetRequestArray* one = Batch({"a"});
    KelnetRequestArray* three = Batch({"a", "b"});
    // Slots 0 and 2 hold the same request object, so its text must appear twice in the body: a
    // repeated request is not merged.
    auto* twice = KelnetRequestArray::New(3);
    twice->Data()[0] = three->Data()[0];
    twice->Data()[1] = three->Data()[1];
    twice->Data()[2] = three->Data()[0];
    const std::string a = Wire(one->Data()[0]);
    const std::string a2 = Wire(three->Data()[0]);
    const std::string b = Wire(three->Data()[1]);

    struct Case
    {
        // An empty batch is part of the table too: it is still sent, with an empty root array.
        KelnetRequestArray* batch;
        std::string body;
    } cases[] = {
        {one, "{\"r\": [" + a + "]}"},
        {twice, "{\"r\": [" + a2 + "," + b + "," + a2 + "]}"},
        {KelnetRequestArray::New(0), "{\"r\": []}"},
    };
    for (const Case& c : cases)
    {
        // Null options make the send fall back on those the client was built with, here the
        // defaults, which give the errormode header "0".
        kelnet.Send(c.batch, nullptr);
        const RecordingTransport::Call& call = transport.calls.back();
        EXPECT_EQ(call.body, c.body);
        EXPECT_EQ(call.path, "/api");
        EXPECT_TRUE(call.post);
        EXPECT_EQ(call.nodes, (std::vector<std::string>{"node-a:80", "node-b:8080"}));
        EXPECT_EQ(call.headers, (KelnetHeaders{{"errormode", "0"}}));
    }

    // Options passed with a send apply in place of the client's own, so the header changes to "1"
    // although the client was built with the defaults.
    const BasicKelnetter::Options report{BasicKelnetter::ErrorMode::REPORT_ERROR, false};
    kelnet.Send(one->Data()[0], &report);
    EXPECT_EQ(transport.calls.back().headers, (KelnetHeaders{{"errormode", "1"}}));
}

// Element i answers request i; a request the reply leaves without an answer (a short reply, a class that is not
// registered) fails with an error instead of never hearing back; a request sent again loses its old answer.
TEST_F(KelnetterTest, AnswersAreStoredByPosition)
{
    BasicKelnetter& kelnet = ClientWithFallback();
    KelnetRequestArray* batch = Batch({"a", "b", "c", "d"});

    LogCapture log;
    // Four requests go out but the reply has three elements: a gets a response, b an error from
    // the server, c a class that can't be resolved, and d nothing at all.
    kelnet.Send(batch, nullptr);
    Answer("{\"r\": [{\"$classname\": \"KelnetClient.VoidResponse\"},"
           "{\"$classname\": \"KelnetClient.KelnetError\", \"message\": \"no board\"},"
           "{\"$classname\": \"KelnetClient.Nowhere\"}]}");

    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
    // The fallback runs only for the requests that end with an error, while the request's own
    // callback runs for a as well.
    EXPECT_EQ(fallbacks, (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_NE(batch->Data()[0]->kelnetResponse.Get(), nullptr);
    EXPECT_EQ(batch->Data()[0]->kelnetError.Get(), nullptr);
    EXPECT_EQ(batch->Data()[1]->kelnetResponse.Get(), nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(batch->Data()[1]->kelnetError->message), "no board");
    // Requests c and d end with the same error text though they fail for different reasons;
    // together they are the "2 of 4" in the last log line.
    for (int32_t i : {2, 3})
    {
        EXPECT_EQ(batch->Data()[i]->kelnetResponse.Get(), nullptr);
        ASSERT_NE(batch->Data()[i]->kelnetError.Get(), nullptr);
        EXPECT_EQ(ScriptRuntime::ToUtf8(batch->Data()[i]->kelnetError->message),
                  "[Kelnet] The reply holds no answer for the request.");
    }
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[Kelnet] Server KelnetError message: no board",
                                                      "[Kelnet] Server Error: KelnetClient.Nowhere is not a valid "
                                                      "return type.",
                                                      "[Kelnet] 2 of 4 requests got no answer and fail."}));
    EXPECT_TRUE(log.Warnings().empty());

    // No answer follows this send, so the old response and error must be cleared by the send
    // itself and not by the next reply.
    kelnet.Send(batch, nullptr);
    EXPECT_EQ(batch->Data()[0]->kelnetResponse.Get(), nullptr);
    EXPECT_EQ(batch->Data()[1]->kelnetError.Get(), nullptr);
}

TEST_F(KelnetterTest, SessionErrorIsOnlyAWarning)
{
    BasicKelnetter& kelnet = Client();
    KelnetRequestArray* batch = Batch({"a"});
    LogCapture log;
    kelnet.Send(batch, nullptr);
    // The session error still counts as an answer: the request's callback runs, and only the log
    // level differs from other server errors.
    Answer("{\"r\": [{\"$classname\": \"KelnetClient.SessionAuthenticationError\", \"message\": \"expired\"}]}");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"[Kelnet] SessionAuthenticationError message: expired"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
}

// A reply of the wrong shape fails the whole batch: every request gets the error, its callback and the fallback
// run once each, nothing escapes the completion, and answers read before the fault are dropped. The error names
// the reply by its length, never by its text.
TEST_F(KelnetterTest, MalformedRepliesFailEveryRequestOnce)
{
    const std::string notJson = "[Kelnet] Fatal Error: Returned data is not JSON parsable. This should never happen. ";
    const std::string noRoot =
        "[Kelnet] Fatal Error: Returned JSON is not in correct format, must have a root array called r. ";
    // Three good answers for a batch of two. The first two could be stored, but the third has no
    // request, so the whole reply is refused and both responses must end up null.
    const std::string surplus =
        "{\"r\": [{\"$classname\": \"KelnetClient.VoidResponse\"}, {\"$classname\": \"KelnetClient.VoidResponse\"},"
        " {\"$classname\": \"KelnetClient.VoidResponse\"}]}";
    // The expected error is only the beginning of the message, so a row may stop after the class
    // name, as the last one does. The length in brackets counts the whole reply: "[1]" gives 3 and
    // the one with the session id 39.
    struct Case
    {
        std::string body;
        std::string error;
    } cases[] = {
        {"[1]", "OrrinException: " + notJson + "(a reply of 3 characters)"},
        // The backend's reader raises on a reply that ends inside a value.
        {"{\"sessionid\": \"s3cr3t-session\", \"r\": [", "FormatException: The JSON text ends too early."},
        {"", "FormatException: The JSON text ends too early."},
        {"{}", "OrrinException: " + noRoot + "(a reply of 2 characters)"},
        {"{\"sessionid\": \"s3cr3t-session\", \"r\": 5}", "OrrinException: " + noRoot + "(a reply of 39 characters)"},
        {surplus, "IndexOutOfRangeException: "},
    };
    BasicKelnetter& kelnet = ClientWithFallback();
    for (const Case& c : cases)
    {
        // One client serves all rows, so the lists are emptied to keep the names of the row before
        // out of this one.
        ran.clear();
        fallbacks.clear();
        KelnetRequestArray* batch = Batch({"a", "b"});
        kelnet.Send(batch, nullptr);
        // A new capture in each round, opened after the send, so the single expected error line
        // can come only from reading this row's reply.
        LogCapture log;
        // The empty class name means that no exception left the completion; the failure has to
        // arrive through the requests instead.
        EXPECT_EQ(RaisedClass([&] { Answer(c.body); }), "") << c.body;
        EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"})) << c.body;
        EXPECT_EQ(fallbacks, (std::vector<std::string>{"a", "b"})) << c.body;
        for (int32_t i : {0, 1})
        {
            EXPECT_EQ(batch->Data()[i]->kelnetResponse.Get(), nullptr) << c.body;
            ASSERT_NE(batch->Data()[i]->kelnetError.Get(), nullptr) << c.body;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; the same form is used for the log line below.
            EXPECT_EQ(ScriptRuntime::ToUtf8(batch->Data()[i]->kelnetError->message).rfind(c.error, 0), 0u)
                << ScriptRuntime::ToUtf8(batch->Data()[i]->kelnetError->message);
        }
        // Neither the error nor the log quotes the reply, which may carry a session id.
        for (const std::string& line : log.Messages())
            EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
        EXPECT_EQ(ScriptRuntime::ToUtf8(batch->Data()[0]->kelnetError->message).find("s3cr3t"), std::string::npos);
        ASSERT_EQ(log.Errors().size(), 1u) << c.body;
        EXPECT_EQ(log.Errors()[0].rfind(
                      "[Kelnet] The reply could not be read; every request of the batch fails: " + c.error, 0),
                  0u)
            << log.Errors()[0];
    }
}

// An answer that cannot be read (a member of the wrong type, a class that is no response, a null) fails its own
// request with the reason and that request's fallback; the other answers of the batch stand.
TEST_F(KelnetterTest, AnUnreadableAnswerFailsOnlyItsRequest)
{
    BasicKelnetter& kelnet = ClientWithFallback();
    KelnetRequestArray* batch = Batch({"a", "b", "c", "d"});
    LogCapture log;
    kelnet.Send(batch, nullptr);
    // The four elements are a text where the error class expects another type, a good answer, a
    // registered class that is not a response, and a null. The good one sits between bad ones to
    // show that reading goes on after a failure.
    Answer("{\"r\": [{\"$classname\": \"KelnetClient.DownForMaintenanceError\", \"message\": \"m\","
           " \"utcBackOnlineAt\": \"soon\"},"
           "{\"$classname\": \"KelnetClient.VoidResponse\"},"
           "{\"$classname\": \"KelnetClient.Leaderboards.Standard.LeaderboardEntry\"},"
           "null]}");
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(fallbacks, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_NE(batch->Data()[1]->kelnetResponse.Get(), nullptr);
    EXPECT_EQ(batch->Data()[1]->kelnetError.Get(), nullptr);
    // Indexed by request position. Slot 1 is null because b succeeds, and the loops below skip it.
    const char* reasons[] = {"InvalidCastException: ", nullptr, "InvalidCastException: ", "NullReferenceException: "};
    for (int32_t i : {0, 2, 3})
    {
        EXPECT_EQ(batch->Data()[i]->kelnetResponse.Get(), nullptr) << i;
        ASSERT_NE(batch->Data()[i]->kelnetError.Get(), nullptr) << i;
        EXPECT_EQ(ScriptRuntime::ToUtf8(batch->Data()[i]->kelnetError->message).rfind(reasons[i], 0), 0u) << i;
    }
    ASSERT_EQ(log.Errors().size(), 3u);
    for (size_t line = 0; line < 3; ++line)
        EXPECT_EQ(log.Errors()[line].rfind("[Kelnet] Answer " + std::to_string(line == 0 ? 1 : line + 2) +
                                               " of the reply could not be read: " + reasons[line == 0 ? 0 : line + 1],
                                           0),
                  0u)
            << log.Errors()[line];
}

TEST_F(KelnetterTest, FailedTransfers)
{
    {
        // This client has the second option set, a fallback and a listener for transfer errors;
        // the one in the next block has none of the three.
        BasicKelnetter& kelnet = Client({BasicKelnetter::ErrorMode::THROW_ERROR, true});
        // Hides the fixture's list of the same name and keeps the request pointers instead of
        // their keys. The client outlives this block and its callbacks refer to these locals, so
        // no answer may be delivered to it after the block ends.
        std::vector<KelnetRequest*> fallbacks;
        kelnet.set_defaultKelnetErrorCallback(
            System::Action<KelnetRequest*>::FromLambda([&](KelnetRequest* r) { fallbacks.push_back(r); }));
        std::vector<std::string> told;
        kelnet.add_httpErrorCallback([&](OrrinEngine::WWW* t)
                                     { told.push_back(ScriptRuntime::ToUtf8(t->get_error())); });
        KelnetRequestArray* batch = Batch({"a", "b"});
        LogCapture log;
        kelnet.Send(batch, nullptr);
        transport.calls.back().done({"Couldn't connect", {}, {}});

        EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
        // Two requests share one transfer, so the listener is told once, while the request
        // callbacks and the fallback run once per request.
        EXPECT_EQ(told, (std::vector<std::string>{"Couldn't connect"}));
        EXPECT_EQ(fallbacks, (std::vector<KelnetRequest*>{batch->Data()[0], batch->Data()[1]}));
        KelnetClient::KelnetError* error = batch->Data()[0]->kelnetError;
        // Both requests point to the same error object, so a change made through one would show in
        // the other.
        EXPECT_EQ(error, batch->Data()[1]->kelnetError.Get());
        EXPECT_EQ(error->GetClass(), ScriptRuntime::ClassOf<KelnetClient::KelnetNetworkAccessError>());
        EXPECT_EQ(ScriptRuntime::ToUtf8(error->message), "Couldn't connect");
        EXPECT_TRUE(log.Errors().empty());
    }
    // The first block left a and b in the list, and the next one must show that nothing is added.
    ran.clear();
    {
        BasicKelnetter& kelnet = Client();
        LogCapture log;
        kelnet.Send(Batch({"a"}), nullptr);
        transport.calls.back().done({"timed out", {}, {}});
        // Here the failed transfer is only logged: the request's own callback does not run, so the
        // sender hears nothing.
        EXPECT_TRUE(ran.empty());
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[Kelnet] Uncaught WWW Error: timed out"}));
        EXPECT_EQ(log.Warnings().size(), 1u);
    }
}

TEST_F(KelnetterTest, ResponseListenerDecidesWhenCallbacksRun)
{
    BasicKelnetter& kelnet = Client();
    int first = 0;
    BasicKelnetter::HandleCallbacksDelegate later;
    KelnetRequestArray* held = nullptr;
    LogCapture log;
    // Counts its calls only to prove that it is replaced; the count must still be 0 after the
    // reply.
    kelnet.AddOnResponseReceivedForRequests([&](KelnetRequestArray*, BasicKelnetter::HandleCallbacksDelegate)
                                            { ++first; });
    kelnet.AddOnResponseReceivedForRequests(
        [&](KelnetRequestArray* r, BasicKelnetter::HandleCallbacksDelegate run)
        {
            // Keeps the batch and the function that runs its callbacks instead of calling it,
            // which leaves the requests answered but their callbacks pending.
            held = r;
            later = std::move(run);
        });
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"[Kelnet] OnResponseReceivedForRequests is being set, but "
                                                        "it is not null! Replacing existing callback..."}));
    kelnet.Send(Batch({"a"}), nullptr);
    Answer("{\"r\": [{\"$classname\": \"KelnetClient.VoidResponse\"}]}");
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(ran.empty());
    // The kept function runs the callbacks of the batch it is given, even after the completion has
    // returned.
    later(held);
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));

    // With no listener left, the callbacks run straight from the completion again, so b is added
    // without any further call.
    kelnet.RemoveOnResponseReceivedForRequests();
    kelnet.Send(Batch({"b"}), nullptr);
    Answer("{\"r\": [{\"$classname\": \"KelnetClient.VoidResponse\"}]}");
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

TEST_F(KelnetterTest, RequiredClientVersion)
{
    LogCapture log;
    // Built directly instead of through Client, which would already have answered the query and
    // cleared the record that this test looks at.
    BasicKelnetter answered({"node-a:80"});
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.calls[0].path, "/required-client-version/ios");
    EXPECT_FALSE(transport.calls[0].post);
    EXPECT_TRUE(transport.calls[0].body.empty());
    EXPECT_TRUE(transport.calls[0].headers.empty());
    // Null means that the answer has not arrived yet, which differs from the "0" stored after a
    // failed query.
    EXPECT_EQ(answered.get_RequiredClientVersion(), nullptr);
    transport.calls[0].done({"", {'2', '.', '1'}, {}});
    EXPECT_EQ(ScriptRuntime::ToUtf8(answered.get_RequiredClientVersion()), "2.1");
    EXPECT_TRUE(log.Contains("[Kelnet] Minimum Client Version for platform 'ios' is 2.1"));

    BasicKelnetter failed({"node-a:80"});
    // The record has not been cleared, so index 1 is the second client's query.
    transport.calls[1].done({"refused", {}, {}});
    EXPECT_EQ(ScriptRuntime::ToUtf8(failed.get_RequiredClientVersion()), "0");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[Kelnet] Could not get required client version from kelnet!"}));
}

TEST_F(KelnetterTest, SendWithoutQueueIsDropped)
{
    BasicKelnetter& kelnet = Client();
    // Must come after the client is made, since Client answers a call that the constructor records
    // through the transport.
    KelnetTransport::Install(nullptr);
    LogCapture log;
    kelnet.Send(Batch({"a"}), nullptr);
    EXPECT_TRUE(transport.calls.empty());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[Kelnet] The KelnetWWWSpool is not ready yet."}));
}

// The queue may finish a transfer after the client that sent it is gone.
TEST_F(KelnetterTest, TransfersOutlivingTheClientAreIgnored)
{
    KelnetRequestArray* batch = Batch({"a"});
    {
        // A local client, so that it is destroyed at the closing brace while both its version
        // query and its send are still open.
        BasicKelnetter gone({"node-a:80"});
        gone.Send(batch, nullptr);
    }
    // Call 0 is the version query and the last call is the send. Both completions run without the
    // client, and the request must keep a null response and hear no callback.
    transport.calls[0].done({"", {'1'}, {}});
    Answer("{\"r\": [{\"$classname\": \"KelnetClient.VoidResponse\"}]}");
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(batch->Data()[0]->kelnetResponse.Get(), nullptr);
}

TEST_F(KelnetterTest, SafelyAddEndpointIgnoresLetterCase)
{
    BasicKelnetter& kelnet = Client();
    // Matches an address already in the list, so nothing is added and the first spelling stays;
    // the next one is new and goes to the end.
    kelnet.SafelyAddEndpoint("NODE-A:80");
    kelnet.SafelyAddEndpoint("node-c:80");
    EXPECT_EQ(kelnet.get_endPointUrls(), (std::vector<std::string>{"node-a:80", "node-b:8080", "node-c:80"}));
}

} // namespace KelnetterTestsLocal
