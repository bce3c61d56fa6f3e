#include "Classes/Orrin/WWWConnection.h"
#include "Classes/ShellPlayerEngine.h"

#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostRunLoop.h"
#include "Runtime/Web/WWW.h"
#include "Tests/Platform/Net/LocalHttpServer.h"
#include "Tests/Platform/Net/LocalTlsServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// What the engine's request object would hear, in order.
struct RequestRecord
{
    std::vector<std::string> events;
    std::string statusText;
    std::string headers;
    bool sawHeaders = false;
    uint32_t expected = 0;
    std::vector<uint32_t> received;
    std::vector<std::pair<int64_t, int64_t>> sent;
    std::string failure;
    bool done = false;
};

RequestRecord& Rec(void* u)
{
    return *static_cast<RequestRecord*>(u);
}

const WWWConnectionCallbacks kRecorder = [] {
    WWWConnectionCallbacks c;
    c.OnWWWStatusError = [](void* u, int status, const char* text) {
        Rec(u).events.push_back("status error " + std::to_string(status));
        Rec(u).statusText = text;
        Rec(u).done = true;
    };
    c.OnWWWResponse = [](void* u, int status, uint32_t expected, const char* headers) {
        Rec(u).events.push_back("response " + std::to_string(status));
        Rec(u).expected = expected;
        Rec(u).sawHeaders = headers != nullptr;
        Rec(u).headers = headers ? headers : "";
    };
    c.OnWWWData = [](void* u, uint32_t received, uint32_t) { Rec(u).received.push_back(received); };
    c.OnWWWFailed = [](void* u, const char* d) {
        Rec(u).events.push_back("failed");
        Rec(u).failure = d;
        Rec(u).done = true;
    };
    c.OnWWWFinished = [](void* u) {
        Rec(u).events.push_back("finished");
        Rec(u).done = true;
    };
    c.OnWWWBodySent = [](void* u, int64_t w, int64_t e) { Rec(u).sent.emplace_back(w, e); };
    return c;
}();

class WWWConnectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OrrinWWWConnectionDelegate::SetSession(&m_Session);
        WWWConnectionSetCallbacks(kRecorder);
    }
    void TearDown() override
    {
        for (OrrinWWWConnectionDelegate* c : m_Handles)
            WWWConnectionDestroy(c);
        OrrinWWWConnectionDelegate::SetSession(nullptr);
        WWWConnectionSetCallbacks(WWWConnectionCallbacks());
        OrrinWWWConnectionDelegate::WebConnectionDelegateClass = "OrrinWWWConnectionDelegate";
    }

    OrrinWWWConnectionDelegate* Get(const std::string& url, RequestRecord& r, const WWWHeaderDictionary* h = nullptr)
    {
        m_Handles.push_back(WWWConnectionStartGet(&r, h, url.c_str()));
        return m_Handles.back();
    }
    // Polls with a bound until the record is done or the predicate holds.
    void Drive(const std::function<bool()>& until)
    {
        for (int i = 0; i < 3000 && !until(); ++i)
            m_Session.PollWait(0.01);
    }

    double m_Now = 0;
    NetSession m_Session{[this] { return m_Now; }};
    LocalHttpServer m_Server;
    std::vector<OrrinWWWConnectionDelegate*> m_Handles;
};

// Credentials come out of the URL; the URL is used without them and otherwise unchanged.
TEST_F(WWWConnectionTest, CredentialsTakenOutOfUrl)
{
    RequestRecord r;
    OrrinWWWConnectionDelegate* c = Get("http://joe:pw%21@h.example:8080/p/q?a=1#top", r);
    EXPECT_EQ(c->user(), "joe");
    EXPECT_EQ(c->password(), "pw!");
    EXPECT_STREQ(WWWConnectionGetURL(c), "http://h.example:8080/p/q?a=1#top");
    OrrinWWWConnectionDelegate* plain = Get("http://h.example/x?y", r);
    EXPECT_FALSE(plain->hasUser());
    EXPECT_STREQ(WWWConnectionGetURL(plain), "http://h.example/x?y");
}

// Once the shell's services are in, the engine's downloads run on the delegate: on its session, with the headers
// as a dictionary, the events back in the request.
TEST_F(WWWConnectionTest, EngineDownloadsRunOnTheDelegate)
{
    m_Server.Route("/hello", [](const HttpTestRequest& q, HttpTestConnection& c) {
        const std::string* v = q.Header("X-Game");
        c.Reply(404, v ? *v : "none");
    });
    m_Server.Route("/up", [](const HttpTestRequest& q, HttpTestConnection& c) { c.Reply(200, q.body); });
    ShellPlayerEngine adapter("", nullptr);
    adapter.ShellInstallServices(ShellEngineServices());
    WWW* refused = WWW::Create(m_Server.Url("/hello").c_str(), nullptr, 0, {{"X-Game", "grum"}});
    WWW* posted = WWW::Create(m_Server.Url("/up").c_str(), "abc", 3, {});
    Drive([&] { return refused->HasDownloaded() && posted->HasDownloaded(); });
    ASSERT_NE(refused->GetError(), nullptr);
    EXPECT_EQ(std::string(refused->GetError()).rfind("404: ", 0), 0u);
    EXPECT_EQ(refused->GetSize(), 0u);
    EXPECT_EQ(posted->GetError(), nullptr);
    ASSERT_EQ(posted->GetSize(), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(posted->GetData()), 3), "abc");
    EXPECT_EQ(posted->GetUrl(), m_Server.Url("/up"));
    EXPECT_EQ(m_Server.Requests().size(), 2u);
    refused->Release();
    posted->Release();
    adapter.ShellResetServices();
}

// GET carries the caller's headers; the response headers, expected length and body reach the engine.
TEST_F(WWWConnectionTest, GetWithHeaders)
{
    m_Server.Route("/hello", [](const HttpTestRequest& q, HttpTestConnection& c) {
        const std::string* v = q.Header("X-Game");
        c.Reply(200, "hello", {"X-Echo: " + (v ? *v : std::string("none"))});
    });
    RequestRecord r;
    WWWHeaderDictionary headers{{"X-Game", "grum"}};
    OrrinWWWConnectionDelegate* c = Get(m_Server.Url("/hello"), r, &headers);
    EXPECT_EQ(WWWConnectionGetData(c), nullptr);
    Drive([&] { return r.done; });
    EXPECT_EQ(r.events, (std::vector<std::string>{"response 200", "finished"}));
    EXPECT_NE(r.headers.find("X-Echo: grum\n"), std::string::npos);
    EXPECT_EQ(r.expected, 5u);
    ASSERT_EQ(WWWConnectionGetDataLength(c), 5);
    EXPECT_EQ(std::string(static_cast<const char*>(WWWConnectionGetData(c)), 5), "hello");
    EXPECT_EQ(m_Server.Requests().at(0).method, "GET");
}

// A body above 0 bytes makes a POST with its length; an empty body makes a GET.
TEST_F(WWWConnectionTest, PostCarriesBodyAndProgress)
{
    m_Server.Route("/up", [](const HttpTestRequest& q, HttpTestConnection& c) { c.Reply(200, q.body); });
    RequestRecord r;
    m_Handles.push_back(WWWConnectionStartPost(&r, nullptr, m_Server.Url("/up").c_str(), "abcde", 5));
    Drive([&] { return r.done; });
    HttpTestRequest q = m_Server.Requests().at(0);
    EXPECT_EQ(q.method, "POST");
    ASSERT_NE(q.Header("Content-Length"), nullptr);
    EXPECT_EQ(*q.Header("Content-Length"), "5");
    EXPECT_EQ(q.body, "abcde");
    ASSERT_FALSE(r.sent.empty());
    EXPECT_EQ(r.sent.back(), (std::pair<int64_t, int64_t>(5, 5)));

    RequestRecord empty;
    m_Handles.push_back(WWWConnectionStartPost(&empty, nullptr, m_Server.Url("/up").c_str(), "abc", 0));
    Drive([&] { return empty.done; });
    EXPECT_EQ(m_Server.Requests().at(1).method, "GET");
}

// Statuses outside 200-299 report an error with the standard text, keep the headers and stop the body.
TEST_F(WWWConnectionTest, StatusCodes)
{
    m_Server.Route("/s", [](const HttpTestRequest& q, HttpTestConnection& c) {
        int status = std::stoi(q.path.substr(q.path.find('=') + 1));
        c.Reply(status, std::string(100, 'b'), {"X-Why: test"});
    });
    struct Case
    {
        int status;
        std::vector<std::string> events;
        const char* text;
    } cases[] = {
        {200, {"response 200", "finished"}, ""},
        {404, {"status error 404", "response 404"}, "not found"},
        {500, {"status error 500", "response 500"}, "internal server error"},
    };
    for (const Case& k : cases)
    {
        RequestRecord r;
        OrrinWWWConnectionDelegate* c = Get(m_Server.Url("/s?code=" + std::to_string(k.status)), r);
        Drive([&] { return r.done && !c->isConnected(); });
        // Give a cancelled connection the chance to report anything it wrongly still would.
        m_Session.PollWait(0.01);
        EXPECT_EQ(r.events, k.events) << k.status;
        EXPECT_EQ(r.statusText, k.text);
        EXPECT_NE(r.headers.find("X-Why: test"), std::string::npos);
        EXPECT_EQ(WWWConnectionGetDataLength(c), k.status == 200 ? 100 : 0);
    }
}

// A redirect ends in the final response; its URL is reported, the data is only the final body.
TEST_F(WWWConnectionTest, RedirectFollowed)
{
    m_Server.Route("/old", [](const HttpTestRequest&, HttpTestConnection& c) {
        c.Reply(301, "moved body", {"Location: /new"});
    });
    m_Server.Route("/new", [](const HttpTestRequest&, HttpTestConnection& c) { c.Reply(200, "fresh"); });
    RequestRecord r;
    OrrinWWWConnectionDelegate* c = Get(m_Server.Url("/old"), r);
    Drive([&] { return r.done; });
    EXPECT_EQ(r.events, (std::vector<std::string>{"response 200", "finished"}));
    EXPECT_EQ(std::string(static_cast<const char*>(WWWConnectionGetData(c)), WWWConnectionGetDataLength(c)), "fresh");
}

// Network failures, malformed URLs and replies that are not HTTP all end in one failure callback.
TEST_F(WWWConnectionTest, FailuresReported)
{
    m_Server.Route("/junk", [](const HttpTestRequest&, HttpTestConnection& c) {
        c.Send("<html>not a status line</html>\r\n\r\n");
        c.Close();
    });
    LocalHttpServer plain;
    plain.SetGreeting("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    const std::string urls[] = {
        "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/", // refused
        "http:/ /bad url",
        "ftp://127.0.0.1/file",
        m_Server.Url("/junk"),
        "https://127.0.0.1:" + std::to_string(plain.Port()) + "/", // TLS against a plain server
    };
    for (const std::string& url : urls)
    {
        RequestRecord r;
        Get(url, r);
        Drive([&] { return r.done; });
        EXPECT_EQ(r.events, std::vector<std::string>{"failed"}) << url;
        EXPECT_FALSE(r.failure.empty()) << url;
    }
    // A header that would smuggle a second line into the request is refused before anything is sent.
    RequestRecord r;
    WWWHeaderDictionary bad{{"X-Note", "a\r\nX-Injected: 1"}};
    Get(m_Server.Url("/junk"), r, &bad);
    Drive([&] { return r.done; });
    EXPECT_EQ(r.events, std::vector<std::string>{"failed"});
    for (const HttpTestRequest& q : m_Server.Requests())
        EXPECT_EQ(q.Header("X-Injected"), nullptr);
}

// The certificate-handling variant verifies TLS peers as strictly as the default: a self-signed server is
// refused, and accepted only once its certificate is trusted.
TEST_F(WWWConnectionTest, SelfSignedVariantStillVerifies)
{
    OrrinWWWConnectionDelegate::WebConnectionDelegateClass = "OrrinWWWConnectionSelfSignedCertDelegate";
    LocalTlsServer tls;
    ASSERT_TRUE(tls.Valid());
    tls.Routes().Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });
    RequestRecord refused;
    OrrinWWWConnectionDelegate* c = Get(tls.Url("/"), refused);
    EXPECT_NE(dynamic_cast<OrrinWWWConnectionSelfSignedCertDelegate*>(c), nullptr);
    Drive([&] { return refused.done; });
    EXPECT_EQ(refused.events, std::vector<std::string>{"failed"});

    m_Session.SetTrustedCertificates(tls.CertificatePath());
    RequestRecord trusted;
    c = Get(tls.Url("/"), trusted);
    Drive([&] { return trusted.done; });
    EXPECT_EQ(trusted.events, (std::vector<std::string>{"response 200", "finished"})) << trusted.failure;
    EXPECT_EQ(WWWConnectionGetDataLength(c), 2);
}

// The abort flag acts on the next chunk: that chunk is still kept and reported, then nothing follows.
TEST_F(WWWConnectionTest, AbortMidDownload)
{
    std::atomic<bool> more{false};
    m_Server.Route("/stream", [&](const HttpTestRequest&, HttpTestConnection& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(1000, 'a'));
        while (!more)
            std::this_thread::yield();
        c.Send(std::string(1000, 'b'));
        c.WaitForClose();
        c.Close();
    });
    RequestRecord r;
    OrrinWWWConnectionDelegate* c = Get(m_Server.Url("/stream"), r);
    Drive([&] { return !r.received.empty() && r.received.back() == 1000; });
    ASSERT_EQ(WWWConnectionGetDataLength(c), 1000);
    WWWConnectionAbort(c);
    more = true;
    Drive([&] { return !c->isConnected(); });
    m_Session.PollWait(0.01);
    EXPECT_EQ(WWWConnectionGetDataLength(c), 2000);
    EXPECT_EQ(r.received.back(), 2000u);
    EXPECT_EQ(r.events, std::vector<std::string>{"response 200"});
}

// A server that stops answering fails the request as timed out (the session's clock moves, not the test).
TEST_F(WWWConnectionTest, SlowServerTimesOut)
{
    m_Server.Route("/slow", [](const HttpTestRequest&, HttpTestConnection& c) { c.WaitForClose(); });
    RequestRecord r;
    Get(m_Server.Url("/slow"), r);
    Drive([&] { return !m_Server.Requests().empty(); });
    EXPECT_FALSE(r.done);
    m_Now += m_Session.GetIdleTimeout() + 1;
    WWWConnectionPollAll();
    EXPECT_EQ(r.events, std::vector<std::string>{"failed"});
    EXPECT_EQ(r.failure, "The request timed out.");
}

// The URL's credentials answer one challenge of its own host; a second challenge is cancelled, and a host
// reached by a redirect never receives them.
TEST_F(WWWConnectionTest, CredentialsOnlyToOwnHostOnce)
{
    LocalHttpServer other;
    auto guarded = [](const HttpTestRequest& q, HttpTestConnection& c) {
        const std::string* a = q.Header("Authorization");
        if (a && *a == "Basic am9lOnB3") // joe:pw
            c.Reply(200, "secret");
        else
            c.Reply(401, "who?", {"WWW-Authenticate: Basic realm=\"grum\""});
    };
    m_Server.Route("/private", guarded);
    m_Server.Route("/never", [](const HttpTestRequest&, HttpTestConnection& c) {
        c.Reply(401, "", {"WWW-Authenticate: Basic realm=\"grum\""});
    });
    m_Server.Route("/elsewhere", [&](const HttpTestRequest&, HttpTestConnection& c) {
        c.Reply(302, "", {"Location: " + other.Url("/private")});
    });
    other.Route("/private", guarded);
    auto withUser = [](std::string url) { return url.insert(7, "joe:pw@"); };

    RequestRecord ok;
    OrrinWWWConnectionDelegate* c = Get(withUser(m_Server.Url("/private")), ok);
    Drive([&] { return ok.done; });
    EXPECT_EQ(ok.events, (std::vector<std::string>{"response 200", "finished"}));
    EXPECT_EQ(c->retryCount(), 1);
    EXPECT_EQ(m_Server.Requests().at(0).Header("Authorization"), nullptr);

    RequestRecord twice;
    OrrinWWWConnectionDelegate* t = Get(withUser(m_Server.Url("/never")), twice);
    Drive([&] { return twice.done; });
    EXPECT_EQ(twice.events, std::vector<std::string>{"failed"});
    EXPECT_EQ(t->retryCount(), 2);

    RequestRecord moved;
    Get(withUser(m_Server.Url("/elsewhere")), moved);
    Drive([&] { return moved.done; });
    EXPECT_EQ(moved.events, std::vector<std::string>{"failed"});
    ASSERT_FALSE(other.Requests().empty());
    for (const HttpTestRequest& q : other.Requests())
        EXPECT_EQ(q.Header("Authorization"), nullptr);

    RequestRecord anonymous;
    Get(m_Server.Url("/private"), anonymous);
    Drive([&] { return anonymous.done; });
    EXPECT_EQ(anonymous.events, std::vector<std::string>{"failed"});
}

// Without a length the buffer starts at 1024 bytes and reports running totals; with one, a large body
// lands in a buffer reserved once at that size (no second copy on the way).
TEST_F(WWWConnectionTest, BodyBufferAndLargeStream)
{
    m_Server.Route("/nolength", [](const HttpTestRequest&, HttpTestConnection& c) {
        c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        for (int i = 0; i < 3; ++i)
            c.Send(std::string(300, char('a' + i)));
        c.Close();
    });
    const size_t kLarge = 8u << 20;
    m_Server.Route("/large", [&](const HttpTestRequest&, HttpTestConnection& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kLarge) + "\r\n\r\n");
        std::string block(64 * 1024, 'z');
        for (size_t sent = 0; sent < kLarge; sent += block.size())
            c.Send(block);
    });
    RequestRecord small;
    OrrinWWWConnectionDelegate* s = Get(m_Server.Url("/nolength"), small);
    Drive([&] { return small.done; });
    EXPECT_EQ(small.expected, 0u);
    EXPECT_EQ(s->data()->size(), 900u);
    EXPECT_EQ(s->data()->capacity(), 1024u);
    for (size_t i = 1; i < small.received.size(); ++i)
        EXPECT_GT(small.received[i], small.received[i - 1]);
    EXPECT_EQ(small.received.back(), 900u);

    RequestRecord large;
    OrrinWWWConnectionDelegate* l = Get(m_Server.Url("/large"), large);
    Drive([&] { return large.done; });
    EXPECT_EQ(large.events, (std::vector<std::string>{"response 200", "finished"}));
    EXPECT_EQ(l->data()->size(), kLarge);
    EXPECT_EQ(l->data()->capacity(), kLarge);
    EXPECT_GT(large.received.size(), 1u);
}

// An announced length far beyond what arrives does not make the buffer reserve that much, even with the
// session's size limit lifted.
TEST_F(WWWConnectionTest, AnnouncedLengthDoesNotReserveUnbounded)
{
    m_Session.SetMaxResponseBytes(0);
    m_Server.Route("/liar", [](const HttpTestRequest&, HttpTestConnection& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 4000000000\r\n\r\nabc");
        c.Close();
    });
    RequestRecord r;
    OrrinWWWConnectionDelegate* c = Get(m_Server.Url("/liar"), r);
    Drive([&] { return r.done; });
    EXPECT_EQ(r.expected, 4000000000u);
    ASSERT_NE(c->data(), nullptr);
    EXPECT_LE(c->data()->capacity(), OrrinWWWConnectionDelegate::kMaxInitialCapacity);
    EXPECT_EQ(r.events.back(), "failed");
}
} // namespace

namespace
{
// With no session of its own a connection runs on the main thread's session, polled by the main run loop.
TEST(WWWConnectionMainLoopTest, PolledByMainRunLoop)
{
    LocalHttpServer server;
    server.Route("/x", [](const HttpTestRequest&, HttpTestConnection& c) { c.Reply(200, "loop"); });
    HostVirtualClock clock;
    HostRunLoop loop(clock);
    HostRunLoop::SetMain(&loop);
    WWWConnectionSetCallbacks(kRecorder);
    RequestRecord r;
    OrrinWWWConnectionDelegate* c = WWWConnectionStartGet(&r, nullptr, server.Url("/x").c_str());
    // The virtual clock never waits, so the server's answer is waited for in real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!r.done && std::chrono::steady_clock::now() < deadline)
    {
        loop.RunUntil(clock.Now() + 0.001);
        std::this_thread::yield();
    }
    EXPECT_EQ(r.events, (std::vector<std::string>{"response 200", "finished"}));
    WWWConnectionDestroy(c);
    WWWConnectionSetCallbacks(WWWConnectionCallbacks());
    HostRunLoop::SetMain(nullptr);
}
} // namespace
