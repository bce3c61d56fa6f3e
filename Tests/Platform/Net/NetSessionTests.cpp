#include "Platform/Net/NetSession.h"

#include "Tests/Platform/Net/LocalHttpServer.h"
#include "Tests/Platform/Net/LocalTlsServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <iterator>

namespace
{
// Records what a transfer reports, in order.
struct Recorder : NetTransferDelegate
{
    std::vector<std::string> events;
    std::vector<NetResponse> responses;
    std::string body;
    size_t chunks = 0;
    std::string failure;
    bool done = false;
    std::function<bool(const NetChallenge&, std::string&, std::string&)> challenge;
    std::vector<NetChallenge> challenges;

    void OnResponse(const NetResponse& r) override
    {
        events.push_back("response " + std::to_string(r.status));
        responses.push_back(r);
    }
    void OnData(const uint8_t* bytes, size_t n) override
    {
        body.append(reinterpret_cast<const char*>(bytes), n);
        ++chunks;
    }
    bool OnChallenge(const NetChallenge& c, std::string& user, std::string& password) override
    {
        challenges.push_back(c);
        return challenge && challenge(c, user, password);
    }
    void OnFinished() override
    {
        events.push_back("finished");
        done = true;
    }
    void OnFailed(const std::string& d) override
    {
        events.push_back("failed");
        failure = d;
        done = true;
    }
};

// Polls with a bound instead of waiting for a fixed time.
void RunUntilDone(NetSession& session, const Recorder& r)
{
    for (int i = 0; i < 3000 && !r.done; ++i)
        session.PollWait(0.01);
}

class NetSessionTest : public testing::Test
{
protected:
    double m_Now = 0;
    NetSession m_Session{[this] { return m_Now; }};
    LocalHttpServer m_Server;
};

// URL parts, and the rebuilt URL without credentials keeps everything else as written.
TEST(NetUrlTest, PartsAndRebuild)
{
    struct Case
    {
        const char* text;
        const char* user;
        const char* password;
        const char* rebuilt;
    } cases[] = {
        {"http://bob:s%40cret@example.org:8080/a/b?x=1&y=2#frag", "bob", "s@cret",
         "http://example.org:8080/a/b?x=1&y=2#frag"},
        {"https://alice@Example.ORG/path", "alice", "", "https://example.org/path"},
        {"http://example.org", "", "", "http://example.org/"},
        {"http://[::1]:81/q?", "", "", "http://[::1]:81/q?"},
    };
    for (const Case& c : cases)
    {
        NetUrl url;
        ASSERT_TRUE(NetUrl::Parse(c.text, url)) << c.text;
        EXPECT_EQ(url.user, c.user) << c.text;
        EXPECT_EQ(url.password, c.password) << c.text;
        EXPECT_EQ(url.WithoutUserInfo(), c.rebuilt) << c.text;
    }
    NetUrl url;
    EXPECT_FALSE(NetUrl::Parse("not a url", url));
    EXPECT_FALSE(NetUrl::Parse("http://", url));
    NetUrl a, b, c;
    NetUrl::Parse("http://h/x", a);
    NetUrl::Parse("http://h:80/y", b);
    NetUrl::Parse("https://h/x", c);
    EXPECT_TRUE(a.SameOrigin(b));
    EXPECT_FALSE(a.SameOrigin(c));
}

// Requests that cannot be sent fail through the delegate on the next poll, never inside Start.
TEST_F(NetSessionTest, UnsendableRequestsFailAtPoll)
{
    NetRequest requests[4];
    requests[0].url = "::bad::";
    requests[1].url = "file:///etc/passwd";
    requests[2].url = m_Server.Url("/x");
    requests[2].headers.push_back({"X-Bad", "a\r\nInjected: yes"});
    requests[3].url = m_Server.Url("/x");
    requests[3].headers.push_back({"Bad Name", "v"});
    for (NetRequest& request : requests)
    {
        Recorder r;
        m_Session.Start(request, &r);
        EXPECT_TRUE(r.events.empty());
        m_Session.Poll();
        EXPECT_EQ(r.events, std::vector<std::string>{"failed"}) << request.url;
        EXPECT_FALSE(r.failure.empty());
    }
    EXPECT_TRUE(m_Server.Requests().empty());
}

// A reply that is not HTTP is a failure, not a response with a made-up status.
TEST_F(NetSessionTest, NotHttpReplyFails)
{
    m_Server.Route("/garbage", [](const HttpTestRequest&, HttpTestConnection& c) {
        c.Send("SSH-2.0-OpenSSH\r\n\r\nhello");
        c.Close();
    });
    Recorder r;
    NetRequest request;
    request.url = m_Server.Url("/garbage");
    m_Session.Start(request, &r);
    RunUntilDone(m_Session, r);
    EXPECT_EQ(r.events, std::vector<std::string>{"failed"});
}

// Redirects are followed to the final response only; headers with credentials stay with their origin.
TEST_F(NetSessionTest, RedirectsKeepCredentialHeadersAtHome)
{
    LocalHttpServer other;
    other.Route("/end", [](const HttpTestRequest&, HttpTestConnection& c) { c.Reply(200, "end"); });
    m_Server.Route("/hop", [&](const HttpTestRequest&, HttpTestConnection& c) {
        c.Reply(302, "", {"Location: /away"});
    });
    m_Server.Route("/away", [&](const HttpTestRequest&, HttpTestConnection& c) {
        c.Reply(307, "", {"Location: " + other.Url("/end")});
    });
    Recorder r;
    NetRequest request;
    request.url = m_Server.Url("/hop");
    request.headers = {{"Authorization", "Bearer secret"}, {"Cookie", "a=b"}, {"X-Keep", "1"}};
    m_Session.Start(request, &r);
    RunUntilDone(m_Session, r);
    EXPECT_EQ(r.events, (std::vector<std::string>{"response 200", "finished"}));
    EXPECT_EQ(r.body, "end");
    EXPECT_EQ(r.responses[0].url, other.Url("/end"));
    ASSERT_EQ(m_Server.Requests().size(), 2u);
    EXPECT_NE(m_Server.Requests()[1].Header("Authorization"), nullptr);
    ASSERT_EQ(other.Requests().size(), 1u);
    EXPECT_EQ(other.Requests()[0].Header("Authorization"), nullptr);
    EXPECT_EQ(other.Requests()[0].Header("Cookie"), nullptr);
    ASSERT_NE(other.Requests()[0].Header("X-Keep"), nullptr);
}

// A redirect loop ends in a failure after the allowed number of hops.
TEST_F(NetSessionTest, RedirectLoopFails)
{
    m_Server.Route("/loop", [](const HttpTestRequest&, HttpTestConnection& c) { c.Reply(302, "", {"Location: /loop"}); });
    m_Session.SetMaxRedirects(3);
    Recorder r;
    NetRequest request;
    request.url = m_Server.Url("/loop");
    m_Session.Start(request, &r);
    RunUntilDone(m_Session, r);
    EXPECT_EQ(r.events, std::vector<std::string>{"failed"});
    EXPECT_EQ(m_Server.Requests().size(), 4u);
}

// A challenge is answered with Basic credentials on the same URL; refusing it fails the transfer.
TEST_F(NetSessionTest, ChallengeAnsweredOrRefused)
{
    m_Server.Route("/auth", [](const HttpTestRequest& q, HttpTestConnection& c) {
        const std::string* a = q.Header("Authorization");
        if (a && *a == "Basic dXNlcjpwYXNz")
            c.Reply(200, "in");
        else
            c.Reply(401, "no", {"WWW-Authenticate: Basic realm=\"area\""});
    });
    Recorder yes;
    yes.challenge = [](const NetChallenge&, std::string& u, std::string& p) {
        u = "user";
        p = "pass";
        return true;
    };
    NetRequest request;
    request.url = m_Server.Url("/auth");
    m_Session.Start(request, &yes);
    RunUntilDone(m_Session, yes);
    EXPECT_EQ(yes.events, (std::vector<std::string>{"response 200", "finished"}));
    ASSERT_EQ(yes.challenges.size(), 1u);
    EXPECT_EQ(yes.challenges[0].realm, "area");
    EXPECT_EQ(yes.challenges[0].scheme, "Basic");

    Recorder no;
    m_Session.Start(request, &no);
    RunUntilDone(m_Session, no);
    EXPECT_EQ(no.events, std::vector<std::string>{"failed"});
}

// A transfer that stops, before its answer or after its head, fails as timed out once the idle time passes on the
// session's clock, and with the default limits never earlier as too slow: the silence limit is the one that fires.
TEST_F(NetSessionTest, StoppedTransferTimesOut)
{
    m_Server.Route("/silent", [](const HttpTestRequest&, HttpTestConnection& c) { c.WaitForClose(); });
    m_Server.Route("/head", [](const HttpTestRequest&, HttpTestConnection& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n");
        c.WaitForClose();
    });
    const struct
    {
        const char* path;
        std::vector<std::string> events;
    } cases[] = {
        {"/silent", {"failed"}},
        {"/head", {"response 200", "failed"}},
    };
    for (const auto& c : cases)
    {
        m_Now = 0;
        Recorder r;
        NetRequest request;
        request.url = m_Server.Url(c.path);
        const size_t requestsBefore = m_Server.Requests().size();
        m_Session.Start(request, &r);
        // Until the server has the request and the client all it will get before the failure.
        const size_t eventsBeforeFailure = c.events.size() - 1;
        for (int i = 0; i < 200 && (m_Server.Requests().size() == requestsBefore || r.events.size() < eventsBeforeFailure);
             ++i)
            m_Session.PollWait(0.01);
        m_Now = m_Session.GetIdleTimeout() - 1;
        m_Session.Poll();
        EXPECT_FALSE(r.done) << c.path << ": " << r.failure;
        m_Now = m_Session.GetIdleTimeout() + 1;
        m_Session.Poll();
        EXPECT_EQ(r.events, c.events) << c.path;
        EXPECT_EQ(r.failure, "The request timed out.") << c.path;
    }
    EXPECT_EQ(m_Session.GetIdleTimeout(), 20);
    EXPECT_EQ(m_Session.GetActiveCount(), 0u);
}

// Cancelling from inside a data event stops every later event.
TEST_F(NetSessionTest, CancelInsideDataEvent)
{
    m_Server.Route("/big", [](const HttpTestRequest&, HttpTestConnection& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + std::string(1000, 'x'));
        c.WaitForClose();
        c.Close();
    });
    struct Canceller : Recorder
    {
        NetSession* session = nullptr;
        NetTransferId id = 0;
        void OnData(const uint8_t* b, size_t n) override
        {
            Recorder::OnData(b, n);
            session->Cancel(id);
        }
    } r;
    r.session = &m_Session;
    NetRequest request;
    request.url = m_Server.Url("/big");
    r.id = m_Session.Start(request, &r);
    for (int i = 0; i < 300 && m_Session.IsActive(r.id); ++i)
        m_Session.PollWait(0.01);
    EXPECT_FALSE(m_Session.IsActive(r.id));
    EXPECT_EQ(r.chunks, 1u);
    EXPECT_EQ(r.events, std::vector<std::string>{"response 200"});
}
} // namespace

namespace
{
// Counts the body instead of keeping it: the responses here are large.
struct CountingRecorder : Recorder
{
    int64_t bytes = 0;
    void OnData(const uint8_t*, size_t n) override { bytes += int64_t(n); }
};

// Sends `chunk` bytes each time the test allows one more step, until the client goes away.
void ServeSteps(HttpTestConnection& c, const std::string& head, size_t chunk, const std::atomic<int>& allowed)
{
    if (!c.Send(head))
        return;
    for (int sent = 0;;)
    {
        while (sent >= allowed.load())
        {
            std::this_thread::yield();
            pollfd none{};
            ::poll(&none, 0, 1);
        }
        if (!c.Send(std::string(chunk, 'x')))
            break;
        ++sent;
    }
    c.Close();
}
} // namespace

// A body larger than the size limit is refused with a message that says so: at once when its length is
// announced, as soon as the limit is passed when it is not; either way without keeping more than the limit. A
// body of exactly the limit is taken whole.
TEST_F(NetSessionTest, ResponsesAboveTheSizeLimitAreRefused)
{
    EXPECT_EQ(m_Session.GetMaxResponseBytes(), int64_t(64) << 20);
    constexpr size_t kLimit = size_t(64) << 20;
    constexpr size_t kHundredMiB = size_t(100) << 20;
    // "/announced/N" and "/streamed/N" send N bytes, with a Content-Length or until the connection closes.
    for (const char* kind : {"/announced", "/streamed"})
        for (size_t size : {kLimit, kLimit + 1, kHundredMiB})
        {
            const bool announced = kind[1] == 'a';
            m_Server.Route(kind + ("/" + std::to_string(size)), [announced, size](const HttpTestRequest&,
                                                                                 HttpTestConnection& c) {
                c.Send(announced ? "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n"
                                 : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
                const std::string block(1 << 20, 'x');
                size_t sent = 0;
                for (; sent + block.size() <= size && c.Send(block); sent += block.size())
                {
                }
                if (sent + block.size() > size)
                    c.Send(block.substr(0, size - sent));
                c.Close();
            });
        }
    const std::string announcedOver = "The response is too large: 67108865 bytes announced, the limit is 67108864 bytes.";
    const std::string streamedOver = "The response is too large: more than 67108864 bytes received.";
    struct Case
    {
        std::string path;
        std::string message; // empty: the whole body arrives
        bool responseSeen;
    } cases[] = {
        {"/announced/" + std::to_string(kLimit), "", true},
        {"/announced/" + std::to_string(kLimit + 1), announcedOver, false},
        {"/announced/" + std::to_string(kHundredMiB),
         "The response is too large: 104857600 bytes announced, the limit is 67108864 bytes.", false},
        {"/streamed/" + std::to_string(kLimit), "", true},
        {"/streamed/" + std::to_string(kLimit + 1), streamedOver, true},
        {"/streamed/" + std::to_string(kHundredMiB), streamedOver, true},
    };
    for (const Case& c : cases)
    {
        CountingRecorder r;
        NetRequest request;
        request.url = m_Server.Url(c.path);
        m_Session.Start(request, &r);
        RunUntilDone(m_Session, r);
        EXPECT_EQ(r.failure, c.message) << c.path;
        EXPECT_LE(r.bytes, m_Session.GetMaxResponseBytes()) << c.path;
        EXPECT_EQ(!r.responses.empty(), c.responseSeen) << c.path;
        EXPECT_EQ(r.events.back(), c.message.empty() ? "finished" : "failed") << c.path;
        if (c.message.empty())
        {
            EXPECT_EQ(r.bytes, int64_t(kLimit)) << c.path;
        }
    }
}

// A server that keeps a transfer going without finishing it is cut off by a limit, with a message naming it:
// a drip of a byte a second by the low-speed limit, a steady stream without end by the deadline.
TEST_F(NetSessionTest, SlowAndEndlessTransfersEndInsideTheirLimits)
{
    struct Case
    {
        const char* path;
        size_t chunk;
        double deadline;
        bool lowSpeed;
        const char* message;
        double lastSecond; // the clock when the transfer must have failed
    } cases[] = {
        {"/drip", 1, 600, true, "The transfer was too slow: fewer than 100 bytes a second over 30 s.", 30},
        {"/endless", 64 << 10, 20, false, "The request did not finish within its deadline of 20 s.", 21},
    };
    // A gate per case that outlives the server's handler threads (they end when the fixture's server goes): a
    // gate local to the loop would be remade at zero under a handler still waiting on it.
    static std::atomic<int> s_Gates[std::size(cases)];
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        const Case& c = cases[index];
        std::atomic<int>& allowed = s_Gates[index];
        allowed.store(0);
        const size_t chunk = c.chunk;
        m_Server.Route(c.path, [chunk, &allowed](const HttpTestRequest&, HttpTestConnection& connection) {
            ServeSteps(connection, "HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\n\r\n", chunk, allowed);
        });
        m_Session.SetDeadline(c.deadline);
        m_Session.SetMaxResponseBytes(0);
        m_Session.SetLowSpeedLimit(c.lowSpeed ? 100 : 0, 30);
        m_Now = 0;
        CountingRecorder r;
        NetRequest request;
        request.url = m_Server.Url(c.path);
        m_Session.Start(request, &r);
        // One step of the server per second of the session's clock; no real time passes for the limits.
        while (!r.done && m_Now <= c.lastSecond)
        {
            const int64_t before = r.bytes;
            allowed.fetch_add(1);
            for (int i = 0; i < 3000 && r.bytes == before && !r.done; ++i)
                m_Session.PollWait(0.001);
            m_Now += 1;
            m_Session.Poll();
        }
        EXPECT_EQ(r.failure, c.message) << c.path;
        EXPECT_LE(m_Now, c.lastSecond + 1) << c.path;
        allowed.store(1 << 30);
    }
}

// TLS peers are verified: a server with a self-signed certificate is refused, and accepted once that
// certificate is given as trusted; from there a redirect to plain http, of any redirect status, is refused before
// it is followed.
TEST_F(NetSessionTest, SelfSignedPeersAreRefusedUnlessTrusted)
{
    LocalTlsServer tls;
    ASSERT_TRUE(tls.Valid());
    tls.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello", "text/plain");
    });
    // "/down/N" redirects to plain http with status N.
    tls.Routes().Get(R"(/down/(\d+))", [this](const httplib::Request& incoming, httplib::Response& response) {
        response.set_redirect(m_Server.Url("/plain"), std::stoi(incoming.matches[1].str()));
    });
    m_Server.Route("/plain", [](const HttpTestRequest&, HttpTestConnection& c) { c.Reply(200, "plain"); });

    NetRequest request;
    request.url = tls.Url("/hello");
    Recorder refused;
    m_Session.Start(request, &refused);
    RunUntilDone(m_Session, refused);
    EXPECT_EQ(refused.events, std::vector<std::string>{"failed"});
    EXPECT_NE(refused.failure.find("certificate"), std::string::npos) << refused.failure;

    m_Session.SetTrustedCertificates(tls.CertificatePath());
    Recorder accepted;
    m_Session.Start(request, &accepted);
    RunUntilDone(m_Session, accepted);
    EXPECT_EQ(accepted.events, (std::vector<std::string>{"response 200", "finished"})) << accepted.failure;
    EXPECT_EQ(accepted.body, "hello");

    for (int status : {301, 302, 303, 307, 308})
    {
        Recorder downgraded;
        request.url = tls.Url("/down/" + std::to_string(status));
        m_Session.Start(request, &downgraded);
        RunUntilDone(m_Session, downgraded);
        EXPECT_EQ(downgraded.failure, "refused a redirect from https to http: " + m_Server.Url("/plain")) << status;
    }
    EXPECT_TRUE(m_Server.Requests().empty());
}

// With a settle clock (headless runs' frames), a transfer started at an earlier reading has ended when a poll
// returns, however late the server answers, unless the process is asked to end (a signal once waited for the
// transfers); one started at the current reading is left to move on its own. Without one, a poll never waits.
TEST_F(NetSessionTest, SettleClockWaitsForTransfersOfEarlierFrames)
{
    std::atomic<bool> answer{false};
    m_Server.Route("/late", [&answer](const HttpTestRequest&, HttpTestConnection& c) {
        while (!answer)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    });
    double frame = 0;
    NetSession::SetSettleClock([&frame] { return frame; });
    Recorder r;
    NetRequest request;
    request.url = m_Server.Url("/late");
    m_Session.Start(request, &r);
    for (int i = 0; i < 5; ++i)
        m_Session.PollWait(0.01);
    EXPECT_FALSE(r.done);
    frame = 1;
    std::thread server([&answer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        answer = true;
    });
    m_Session.Poll();
    EXPECT_EQ(r.events, (std::vector<std::string>{"response 200", "finished"}));
    EXPECT_EQ(r.body, "ok");
    server.join();

    // Asked to end, a settling poll returns with the transfer still running.
    answer = false;
    Recorder held;
    request.url = m_Server.Url("/late");
    m_Session.Start(request, &held);
    frame = 2;
    int asked = 0;
    NetSession::SetSettleInterrupt([&asked] { return ++asked > 3; });
    m_Session.Poll();
    EXPECT_FALSE(held.done);
    EXPECT_EQ(m_Session.GetActiveCount(), 1u);
    answer = true;
    NetSession::SetSettleInterrupt(nullptr);
    m_Session.Poll();
    EXPECT_TRUE(held.done);
    NetSession::SetSettleClock(nullptr);
}
