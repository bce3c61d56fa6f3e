#include "Game/Backend/KelnetClient/KelnetWWWSpool.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace KelnetSpoolTestsLocal
{

using KelnetClient::KelnetHeaders;
using KelnetClient::KelnetTransfer;
using KelnetClient::KelnetWebRequest;
using KelnetClient::KelnetWWWSpool;

class FinishedRequest : public KelnetWebRequest
{
public:
    explicit FinishedRequest(KelnetTransfer result) : m_Result(std::move(result)) {}
    bool isDone() override { return true; }
    KelnetTransfer Result() override { return m_Result; }

private:
    KelnetTransfer m_Result;
};

// Each node answers from a script of outcomes: an error text, or "" for success with the node as body.
struct Nodes
{
    struct Started
    {
        std::string url;
        bool post;
        bool withHeaders;
    };

    KelnetClient::KelnetWebRequestStarter Starter()
    {
        return [this](const std::string& url, const std::vector<uint8_t>* body, const KelnetHeaders* headers)
        {
            started.push_back({url, body != nullptr, headers != nullptr});
            std::vector<std::string>& script = outcomes[url];
            std::string error = script.empty() ? "" : script.front();
            if (!script.empty())
                script.erase(script.begin());
            return std::make_unique<FinishedRequest>(KelnetTransfer{error, {url.begin(), url.end()}, {}});
        };
    }

    std::map<std::string, std::vector<std::string>> outcomes;
    std::vector<Started> started;
};

class KelnetSpoolTest : public BindingTest
{
protected:
    void Frames(KelnetWWWSpool& spool, int count)
    {
        for (int i = 0; i < count; ++i)
            spool.Update();
    }

    Nodes nodes;
    std::vector<std::string> finished;
    KelnetWWWSpool::Completion Record()
    {
        return [this](const KelnetTransfer& t)
        { finished.push_back(t.error.empty() ? std::string(t.body.begin(), t.body.end()) : t.error); };
    }
};

TEST_F(KelnetSpoolTest, FailsOverUntilEveryNodeHadTwoTries)
{
    KelnetWWWSpool spool(nodes.Starter());
    nodes.outcomes["https://a:1/api"] = {"down", "down"};
    nodes.outcomes["https://b:2/api"] = {"down", "down"};
    LogCapture log;
    spool.SendRequest({"a:1", "b:2"}, "/api", {'x'}, {{"errormode", "0"}}, Record());
    Frames(spool, 10);
    EXPECT_EQ(nodes.started.size(), 4u);
    EXPECT_EQ(finished, (std::vector<std::string>{"down"}));
    EXPECT_EQ(log.Count("KelnetWWWSpool: HTTP Error. Failing over to another node. (down)"), 4);
    EXPECT_TRUE(log.Contains(
        "KelnetWWWSpool: HTTP Error.  No more nodes to failover on. Passing error back to application. (down)"));
    for (const Nodes::Started& s : nodes.started)
        EXPECT_TRUE(s.post && s.withHeaders);
}

TEST_F(KelnetSpoolTest, RetriesTheOneNodeAndSendsGetsWithoutHeaders)
{
    KelnetWWWSpool spool(nodes.Starter());
    nodes.outcomes["https://a:1/v"] = {"reset"};
    spool.SendRequest({"a:1"}, "/v", Record());
    EXPECT_EQ(spool.get_Count(), 1);
    Frames(spool, 3);
    EXPECT_EQ(nodes.started.size(), 2u);
    EXPECT_FALSE(nodes.started[0].post || nodes.started[0].withHeaders);
    EXPECT_EQ(finished, (std::vector<std::string>{"https://a:1/v"}));
    EXPECT_EQ(spool.get_Count(), 0);

    // Through the client's seam a GET drops the headers it is given.
    spool.Request({"a:1"}, "/w", false, {}, {{"k", "v"}}, Record());
    Frames(spool, 2);
    EXPECT_FALSE(nodes.started.back().withHeaders);
}

// Each task starts in a frame after the one in which the previous finished, whatever its routine raised; a task
// without nodes is dropped unheard.
TEST_F(KelnetSpoolTest, TasksRunOneAfterAnother)
{
    KelnetWWWSpool spool(nodes.Starter());
    spool.SendRequest(
        {"a:1"}, "/1",
        [](const KelnetTransfer&)
        { ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(System::String::New("routine broke"))); });
    spool.SendRequest({}, "/dropped", Record());
    spool.SendRequest({"a:1"}, "/3", Record());
    spool.Update();
    EXPECT_EQ(spool.get_Count(), 3);
    LogCapture log;
    spool.Update();
    EXPECT_TRUE(log.ContainsPart("routine broke"));
    EXPECT_EQ(nodes.started.size(), 1u);
    Frames(spool, 3);
    EXPECT_EQ(finished, (std::vector<std::string>{"https://a:1/3"}));
    EXPECT_EQ(spool.get_Count(), 0);
}

// Plain HTTP only towards this machine: any other node, whatever it looks like, is reached over HTTPS.
TEST_F(KelnetSpoolTest, OnlyLoopbackNodesGoInPlainHttp)
{
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.1:5000", "http://"},       {"127.12.0.9:80", "http://"},       {"localhost:5000", "http://"},
        {"LocalHost:1", "http://"},          {"[::1]:5000", "http://"},          {"backend.example:5000", "https://"},
        {"10.0.0.1:5000", "https://"},       {"127.0.0.1.example:5000", "https://"}, {"a:1", "https://"},
    };
    for (const auto& [node, protocol] : cases)
        EXPECT_EQ(KelnetWWWSpool::ProtocolFor(node), protocol) << node;
}

TEST_F(KelnetSpoolTest, AwakeBecomesTheClientTransport)
{
    LogCapture log;
    {
        KelnetWWWSpool first(nodes.Starter());
        first.Awake();
        KelnetWWWSpool second(nodes.Starter());
        second.Awake();
        EXPECT_EQ(KelnetWWWSpool::get_Singleton(), &second);
        EXPECT_EQ(KelnetClient::KelnetTransport::Installed(), &second);
        EXPECT_TRUE(log.Contains("ASSERT: Reassigning KelnetWWWSpool. Is this intentional? Probably not."));
    }
    EXPECT_EQ(KelnetClient::KelnetTransport::Installed(), nullptr);
}

} // namespace KelnetSpoolTestsLocal
