#include "Game/Backend/KelnetClient/KelnetWWWSpool.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Misc/PlayerState.h"
#include "ScriptApi/Services/WWW.h"
#include "Tests/Game/Backend/EngineWebRequests.h"
#include "Tests/Game/Backend/SceneSpool.h"
#include "Tests/Platform/Net/LocalHttpServer.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The queue's transfers are the engine's web requests, here against small servers on this machine.

namespace KelnetSpoolTestsLocal
{

using KelnetClient::KelnetWWWSpool;

std::string Node(const LocalHttpServer& server)
{
    return "127.0.0.1:" + std::to_string(server.Port());
}

// Answers each request of a path from a script of statuses (200 once it runs out), the body naming the path.
void Script(LocalHttpServer& server, const std::string& path, std::vector<int> statuses)
{
    auto left = std::make_shared<std::vector<int>>(std::move(statuses));
    server.Route(path,
                 [left, path](const HttpTestRequest&, HttpTestConnection& c)
                 {
                     int status = 200;
                     if (!left->empty())
                     {
                         status = left->front();
                         left->erase(left->begin());
                     }
                     c.Reply(status, "answer " + path, {"X-Answered: yes"});
                 });
}

class KelnetSpoolTest : public EngineWebRequestTest
{
protected:
    void SetUp() override
    {
        EngineWebRequestTest::SetUp();
        spool.Wake();
    }
    void TearDown() override
    {
        spool.Destroy();
        EngineWebRequestTest::TearDown();
    }
    // One frame of the queue; the transfers move on while it waits for the next.
    void Frame()
    {
        ++frame;
        spool->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The bound only keeps a broken build from hanging.
    void Drain()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (spool->get_Count() > 0 && std::chrono::steady_clock::now() < deadline)
            Frame();
        EXPECT_EQ(spool->get_Count(), 0);
    }
    // The routine reads the engine's web request itself: its error text, or its body and a response header.
    KelnetWWWSpool::Completion Record()
    {
        return [this](OrrinEngine::WWW* www)
        {
            handed.emplace_back(www);
            EXPECT_TRUE(www->get_isDone());
            finished.push_back(KelnetClient::TransferFailed(www) ? ScriptRuntime::ToUtf8(www->get_error())
                                                                 : ScriptRuntime::ToUtf8(www->get_text()));
            finishedIn.push_back(frame);
            System::String* answered = nullptr;
            headerSeen = www->get_responseHeaders()->TryGetValue(System::String::New("X-ANSWERED"), answered) &&
                         ScriptRuntime::ToUtf8(answered) == "yes";
        };
    }
    // Every transfer handed to a routine has been disposed of once the routine is over.
    void ExpectHandedDisposed()
    {
        for (const ScriptRuntime::StrongRef<OrrinEngine::WWW>& www : handed)
            EXPECT_EQ(www->m_Ptr, nullptr);
    }

    SceneSpool spool;
    int frame = 0;
    std::vector<std::string> finished;
    std::vector<int> finishedIn;
    std::vector<ScriptRuntime::StrongRef<OrrinEngine::WWW>> handed;
    bool headerSeen = false;
    int32_t countInRoutine = -1;
};

// Two nodes that always fail: two POSTs with the body and headers on each, four fail-over warnings and one that
// gives up, and the routine sees the last error.
TEST_F(KelnetSpoolTest, FailsOverUntilEveryNodeHadTwoTries)
{
    LocalHttpServer a, b;
    Script(a, "/api", {503, 503, 503});
    Script(b, "/api", {503, 503, 503});
    LogCapture log;
    spool->SendRequest({Node(a), Node(b)}, "/api", {'x', 'y'}, {{"errormode", "0"}}, Record());
    Drain();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], "503: service unavailable");
    ExpectHandedDisposed();
    EXPECT_EQ(log.Count("KelnetWWWSpool: HTTP Error. Failing over to another node. (503: service unavailable)"), 4);
    EXPECT_TRUE(log.Contains("KelnetWWWSpool: HTTP Error.  No more nodes to failover on. Passing error back to "
                             "application. (503: service unavailable)"));
    for (const LocalHttpServer* server : {&a, &b})
    {
        const std::vector<HttpTestRequest> seen = server->Requests();
        ASSERT_EQ(seen.size(), 2u);
        for (const HttpTestRequest& request : seen)
        {
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.path, "/api");
            EXPECT_EQ(request.body, "xy");
            ASSERT_NE(request.Header("errormode"), nullptr);
            EXPECT_EQ(*request.Header("errormode"), "0");
        }
    }
}

// One node that fails once and then answers: the routine sees the answer, its headers under upper-case names,
// after two GETs on it; a GET handed in with headers goes without them.
TEST_F(KelnetSpoolTest, RetriesTheOneNodeAndSendsGetsWithoutHeaders)
{
    LocalHttpServer server;
    Script(server, "/v", {500});
    Script(server, "/w", {});
    spool->SendRequest({Node(server)}, "/v", Record());
    EXPECT_EQ(spool->get_Count(), 1);
    Drain();
    EXPECT_EQ(finished, (std::vector<std::string>{"answer /v"}));
    EXPECT_TRUE(headerSeen);
    ExpectHandedDisposed();
    EXPECT_EQ(spool->lastSelectedServerIndex, 0);

    spool->Request({Node(server)}, "/w", false, {}, {{"k", "v"}}, Record());
    Drain();
    const std::vector<HttpTestRequest> seen = server.Requests();
    ASSERT_EQ(seen.size(), 3u);
    for (const HttpTestRequest& request : seen)
    {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.Header("k"), nullptr);
    }
}

// Tasks handed in together run one after another, each starting in a frame after the one in which the previous
// finished, whatever its routine raised; a task without nodes is dropped unheard.
TEST_F(KelnetSpoolTest, TasksRunOneAfterAnother)
{
    LocalHttpServer server;
    Script(server, "/1", {});
    Script(server, "/3", {});
    spool->SendRequest({Node(server)}, "/1",
                       [this](OrrinEngine::WWW* www)
                       {
                           handed.emplace_back(www);
                           countInRoutine = spool->get_Count();
                           finishedIn.push_back(frame);
                           ScriptRuntime::Throw(
                               ScriptRuntime::New<System::Exception>(System::String::New("routine broke")));
                       });
    spool->SendRequest({}, "/dropped", Record());
    spool->SendRequest({Node(server)}, "/3", Record());
    EXPECT_EQ(spool->get_Count(), 3);
    Frame();
    EXPECT_EQ(spool->get_Count(), 3);
    LogCapture log;
    while (finishedIn.empty() && frame < 20000)
        Frame();
    EXPECT_TRUE(log.ContainsPart("routine broke"));
    // Its task was still current while it ran; the routine's frame started nothing: the dropped task and the last
    // one still wait.
    EXPECT_EQ(countInRoutine, 3);
    EXPECT_EQ(spool->get_Count(), 2);
    EXPECT_EQ(server.Requests().size(), 1u);
    Drain();
    EXPECT_EQ(finished, (std::vector<std::string>{"answer /3"}));
    ASSERT_EQ(handed.size(), 2u);
    ExpectHandedDisposed();
    ASSERT_EQ(finishedIn.size(), 2u);
    EXPECT_GE(finishedIn[1], finishedIn[0] + 3);
    EXPECT_EQ(server.Requests().size(), 2u);
}

// A routine may destroy the queue that runs it: its transfer is still disposed of once, after the routine, and the
// tasks behind it go with the queue, unheard.
TEST_F(KelnetSpoolTest, ARoutineMayDestroyItsQueue)
{
    LocalHttpServer server;
    Script(server, "/1", {});
    const ScriptRuntime::StrongRef<KelnetWWWSpool> queue(spool.Get());
    spool->SendRequest({Node(server)}, "/1",
                       [this](OrrinEngine::WWW* www)
                       {
                           handed.emplace_back(www);
                           spool.Destroy();
                           EXPECT_NE(www->m_Ptr, nullptr);
                       });
    spool->SendRequest({Node(server)}, "/1", Record());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (handed.empty() && std::chrono::steady_clock::now() < deadline)
    {
        queue->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(handed.size(), 1u);
    ExpectHandedDisposed();
    EXPECT_EQ(KelnetWWWSpool::get_Singleton(), nullptr);
    EXPECT_EQ(queue->get_Count(), 0);
    EXPECT_TRUE(finished.empty());
}

// Plain HTTP only towards this machine: any other node, whatever it looks like, is reached over HTTPS.
TEST_F(KelnetSpoolTest, OnlyLoopbackNodesGoInPlainHttp)
{
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.1:5000", "http://"}, {"127.12.0.9:80", "http://"},
        {"localhost:5000", "http://"}, {"LocalHost:1", "http://"},
        {"[::1]:5000", "http://"},     {"backend.example:5000", "https://"},
        {"10.0.0.1:5000", "https://"}, {"127.0.0.1.example:5000", "https://"},
        {"a:1", "https://"},
    };
    for (const auto& [node, protocol] : cases)
        EXPECT_EQ(KelnetWWWSpool::ProtocolFor(node), protocol) << node;
}

// The scenes' queue is the client's transport and lives across scene loads; a second one that wakes destroys the
// first one's game object and takes over, and the destroyed one leaves no transport behind.
TEST_F(KelnetSpoolTest, ASecondQueueReplacesTheFirst)
{
    KelnetWWWSpool* first = spool.Get();
    auto* firstObject = reinterpret_cast<OrrinEngine::Object*>(first->get_gameObject().Get());
    EXPECT_EQ(KelnetWWWSpool::get_Singleton(), first);
    EXPECT_NE(KelnetClient::KelnetTransport::Installed(), nullptr);
    const std::vector<int32_t>& kept = GetLoadedLevelInfo().keepList;
    EXPECT_NE(std::find(kept.begin(), kept.end(), firstObject->GetInstanceID()), kept.end());

    LogCapture log;
    SceneSpool second;
    second.Wake();
    EXPECT_TRUE(log.Contains("ASSERT: Reassigning KelnetWWWSpool. Is this intentional? Probably not."));
    EXPECT_EQ(KelnetWWWSpool::get_Singleton(), second.Get());
    KelnetClient::KelnetTransport* transport = KelnetClient::KelnetTransport::Installed();
    ASSERT_NE(transport, nullptr);
    Step(1);
    EXPECT_FALSE(OrrinEngine::Object::op_Implicit(firstObject));
    EXPECT_EQ(KelnetClient::KelnetTransport::Installed(), transport);

    // The client's traffic goes through the new queue.
    transport->Request({"127.0.0.1:1"}, "/v", false, {}, {}, Record());
    EXPECT_EQ(second->get_Count(), 1);
    second.Destroy();
    EXPECT_EQ(KelnetWWWSpool::get_Singleton(), nullptr);
    EXPECT_EQ(KelnetClient::KelnetTransport::Installed(), nullptr);
}

} // namespace KelnetSpoolTestsLocal
