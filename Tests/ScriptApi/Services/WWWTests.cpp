#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Net/NetSession.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Hashtable.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Web/WWW.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/WWW.h"
#include "Tests/Platform/Net/LocalHttpServer.h"
#include "Tests/Runtime/Web/CacheTestSupport.h"
#include "Tests/Runtime/Web/WebFileTestSupport.h"
#include "Runtime/Web/WebStream.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/ScriptStrings.h"
#include "Tests/Support/TextureTestDevice.h"

namespace WWWTestsLocal
{

namespace SR = ScriptRuntime;
namespace SE = OrrinEngine;
using Entries = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> s_Log;
std::string s_DownloadUrl;
SE::WWW* s_Yielded = nullptr;

// Yields a download and notes whether it was finished when the coroutine came back.
class Downloader : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(Downloader)
public:
    Downloader() {}
    SR::Enumerator Download()
    {
        auto* www = SR::New<SE::WWW>(Str(s_DownloadUrl));
        s_Yielded = www;
        s_Log.push_back("started");
        co_yield www;
        s_Log.push_back(www->get_isDone() ? "resumed done" : "resumed early");
    }
};

void Populate()
{
    SR::ClassOf<Downloader>();
}
SCRIPT_DEFINE_IMAGE(WWWTestImage, "WWWTests.dll", Populate)

Entries Sorted(SE::WWWHeaderDictionary* dictionary)
{
    Entries entries;
    dictionary->ForEach([&](System::String* key, System::String* value)
                        { entries.emplace_back(SR::ToUtf8(key), SR::ToUtf8(value)); });
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A 5 by 3 picture of distinct colours, so a flipped, shifted or swizzled decode shows.
Image MakePicture()
{
    Image picture(5, 3, TextureFormat::RGBA32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
        {
            uint8_t* p = picture.GetRowPtr(y) + x * 4;
            p[0] = uint8_t(50 * x);
            p[1] = uint8_t(100 * y);
            p[2] = uint8_t(255 - 40 * x);
            p[3] = 255;
        }
    return picture;
}

class WWWTest : public BehaviourFrameTest
{
protected:
    void SetUp() override
    {
        SetUpWithImages({WWWTestImage()});
        EnsureEngineClassesRegistered();
        SetWWWSession(&m_Session);
        s_Log.clear();
        s_Yielded = nullptr;
    }
    void TearDown() override
    {
        s_Yielded = nullptr;
        SetWWWSession(nullptr);
        BehaviourFrameTest::TearDown();
    }

    // Polls the session until the request is done; the bound only keeps a broken build from hanging.
    bool PumpUntilDone(SE::WWW* www)
    {
        for (int i = 0; i < 400 && !www->get_isDone(); ++i)
            m_Session.PollWait(0.05);
        return www->get_isDone();
    }
    SE::WWW* Fetch(const std::string& url)
    {
        auto* www = SR::New<SE::WWW>(Str(url));
        EXPECT_TRUE(PumpUntilDone(www)) << url;
        return www;
    }
    static ::WWW* Native(SE::WWW* www) { return static_cast<::WWW*>(www->m_Ptr); }

    NetSession m_Session;
    LocalHttpServer m_Server;
    TextureTestDevice m_Device;
};

// A GET's body, size and response headers come back whole, the headers parsed under upper-case names.
TEST_F(WWWTest, GetReturnsTextBytesAndHeaders)
{
    m_Server.Route("/text", [](const HttpTestRequest&, HttpTestConnection& c)
                   { c.Reply(200, "hello w\xC3\xB6rld", {"Content-Type: text/plain", "X-Custom: a: b"}); });
    SE::WWW* www = Fetch(m_Server.Url("/text"));

    EXPECT_EQ(www->get_error(), nullptr);
    EXPECT_EQ(SR::ToUtf8(www->get_text()), "hello w\xC3\xB6rld");
    EXPECT_EQ(www->get_size(), 12);
    EXPECT_EQ(www->get_bytes()->get_Length(), 12);
    EXPECT_EQ(www->get_bytesDownloaded(), 12);
    EXPECT_FLOAT_EQ(www->get_progress(), 1.0f);
    EXPECT_FLOAT_EQ(www->get_uploadProgress(), 1.0f);
    EXPECT_EQ(SR::ToUtf8(www->get_url()), m_Server.Url("/text"));
    const Entries headers = Sorted(www->get_responseHeaders());
    EXPECT_NE(std::find(headers.begin(), headers.end(), Entries::value_type{"CONTENT-TYPE", "text/plain"}),
              headers.end());
    EXPECT_NE(std::find(headers.begin(), headers.end(), Entries::value_type{"X-CUSTOM", "a: b"}), headers.end());
    EXPECT_NE(std::find(headers.begin(), headers.end(), Entries::value_type{"CONTENT-LENGTH", "12"}), headers.end());
    www->Dispose();
}

// Guards the hashtable form of the header flattening: each key and value object's string form in the table's
// order, null for no table, and a null value refused before a request starts.
TEST_F(WWWTest, HashtableHeadersFlattenToTheirStringForms)
{
    EXPECT_EQ(SE::WWW::FlattenedHeadersFrom(static_cast<System::Collections::Hashtable*>(nullptr)), nullptr);
    auto* headers = SR::New<System::Collections::Hashtable>();
    headers->Add(Str("X-Zeta"), Str("1"));
    headers->Add(Str("X-Count"), SR::Box(int32_t(5)));
    SR::ArrayOf<System::String*>* flat = SE::WWW::FlattenedHeadersFrom(headers);
    ASSERT_EQ(flat->get_Length(), 4);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < flat->get_Length(); ++i)
        texts.push_back(SR::ToUtf8((*flat)[i]));
    EXPECT_EQ(texts, (std::vector<std::string>{"X-Zeta", "1", "X-Count", "5"}));

    headers->set_Item(Str("X-Empty"), nullptr);
    const size_t before = m_Server.Requests().size();
    EXPECT_THROW(SR::New<SE::WWW>(Str(m_Server.Url("/echo")), SR::ArrayOf<uint8_t>::New(1), headers),
                 SR::ScriptException);
    EXPECT_EQ(m_Server.Requests().size(), before);
}

// The body goes out as a POST with the dictionary's headers and the engine's version header, in name order; a
// scheme in capitals gets no version header, and a name left without a value is not sent.
TEST_F(WWWTest, PostSendsBodyAndHeaders)
{
    m_Server.Route("/echo", [](const HttpTestRequest&, HttpTestConnection& c) { c.Reply(200, "ok"); });
    auto* headers = SR::New<SE::WWWHeaderDictionary>();
    headers->set_Item(Str("X-Zeta"), Str("1"));
    headers->set_Item(Str("Content-Type"), Str("application/json"));
    headers->set_Item(Str("X-Orrin-Version"), Str("mine"));
    auto* body = SR::ArrayOf<uint8_t>::New(7);
    std::memcpy(body->Data(), "{\"a\":1}", 7);
    auto* post = SR::New<SE::WWW>(Str(m_Server.Url("/echo")), body, headers);
    auto* capitals = SR::New<SE::WWW>(Str("HTTP://127.0.0.1:" + std::to_string(m_Server.Port()) + "/echo?capitals"));
    auto* odd = SR::ArrayOf<System::String*>::New(3);
    (*odd)[0] = Str("X-A");
    (*odd)[1] = Str("1");
    (*odd)[2] = Str("X-B");
    auto* oddHeaders = SR::New<SE::WWW>(Str(m_Server.Url("/echo?odd")), SR::ArrayOf<uint8_t>::New(0));
    oddHeaders->Dispose();
    using InitFunction = void (*)(SE::WWW*, System::String*, SR::ArrayOf<uint8_t>*, SR::ArrayOf<System::String*>*);
    reinterpret_cast<InitFunction>(ResolveInternalCall("OrrinEngine.WWW::InitWWW"))(
        oddHeaders, Str(m_Server.Url("/echo?odd")), SR::ArrayOf<uint8_t>::New(0), odd);
    ASSERT_TRUE(PumpUntilDone(post));
    ASSERT_TRUE(PumpUntilDone(capitals));
    ASSERT_TRUE(PumpUntilDone(oddHeaders));

    std::map<std::string, HttpTestRequest> seen;
    for (const HttpTestRequest& request : m_Server.Requests())
        seen[request.method + " " + request.path] = request;
    ASSERT_EQ(seen.count("POST /echo"), 1u);
    const HttpTestRequest& sent = seen["POST /echo"];
    EXPECT_EQ(sent.body, "{\"a\":1}");
    Entries ours;
    for (const auto& [name, value] : sent.headers)
        if (name == "Content-Type" || name.rfind("X-", 0) == 0)
            ours.emplace_back(name, value);
    EXPECT_EQ(ours, (Entries{{"Content-Type", "application/json"},
                             {"X-Orrin-Version", GetWWWVersionHeaderValue()},
                             {"X-Zeta", "1"}}));

    ASSERT_EQ(seen.count("GET /echo?capitals"), 1u);
    EXPECT_EQ(seen["GET /echo?capitals"].Header("X-Orrin-Version"), nullptr);
    // An empty body is a GET.
    ASSERT_EQ(seen.count("GET /echo?odd"), 1u);
    const HttpTestRequest& odds = seen["GET /echo?odd"];
    ASSERT_NE(odds.Header("X-A"), nullptr);
    EXPECT_EQ(*odds.Header("X-A"), "1");
    EXPECT_EQ(odds.Header("X-B"), nullptr);
}

// A refused request and an unreachable server both end done, with an error and no data.
TEST_F(WWWTest, FailuresEndDoneWithAnError)
{
    SE::WWW* missing = Fetch(m_Server.Url("/missing"));
    EXPECT_EQ(SR::ToUtf8(missing->get_error()), "404: not found");
    EXPECT_EQ(missing->get_bytes()->get_Length(), 0);
    EXPECT_EQ(missing->get_size(), 0);
    EXPECT_FALSE(Sorted(missing->get_responseHeaders()).empty());

    SE::WWW* closed = Fetch("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/");
    ASSERT_NE(closed->get_error(), nullptr);
    EXPECT_FALSE(SR::ToUtf8(closed->get_error()).empty());
    EXPECT_EQ(closed->get_bytes()->get_Length(), 0);
}

// Credentials in the URL answer the server's challenge and never show in the request's URL; without them the
// challenge ends the request with the refusal.
TEST_F(WWWTest, UrlCredentialsAnswerTheChallengeAndStayHidden)
{
    m_Server.Route("/private", [](const HttpTestRequest& request, HttpTestConnection& c)
                   {
                       const std::string* authorization = request.Header("Authorization");
                       if (authorization && *authorization == "Basic dXNlcjpwYXNz")
                           c.Reply(200, "secret");
                       else
                           c.Reply(401, "no", {"WWW-Authenticate: Basic realm=\"area\""});
                   });
    const std::string port = std::to_string(m_Server.Port());
    SE::WWW* with = Fetch("http://user:pass@127.0.0.1:" + port + "/private");
    EXPECT_EQ(with->get_error(), nullptr);
    EXPECT_EQ(SR::ToUtf8(with->get_text()), "secret");
    EXPECT_EQ(SR::ToUtf8(with->get_url()), "http://127.0.0.1:" + port + "/private");

    SE::WWW* without = Fetch("http://127.0.0.1:" + port + "/private");
    ASSERT_NE(without->get_error(), nullptr);
    EXPECT_EQ(SR::ToUtf8(without->get_text()), "");
}

// A served PNG decodes into the script's texture: the picture's size, ARGB32 (whatever format the texture had),
// every pixel in place.
TEST_F(WWWTest, LoadImageIntoTextureDecodesTheDownload)
{
    Image picture = MakePicture();
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImageToPNG(picture, png));
    m_Server.Route("/picture.png", [&png](const HttpTestRequest&, HttpTestConnection& c)
                   { c.Reply(200, std::string(png.begin(), png.end()), {"Content-Type: image/png"}); });
    SE::WWW* www = Fetch(m_Server.Url("/picture.png"));
    ASSERT_EQ(www->get_error(), nullptr);

    auto* texture = SR::New<SE::Texture2D>(2, 2, SE::TextureFormat::RGB565, false);
    www->LoadImageIntoTexture(texture);
    auto& native = *ScriptingObjectToNative<::Texture2D>(reinterpret_cast<ScriptingObjectPtr>(texture));
    EXPECT_EQ(native.GetDataWidth(), 5);
    EXPECT_EQ(native.GetDataHeight(), 3);
    EXPECT_EQ(native.GetTextureFormat(), TextureFormat::ARGB32);
    EXPECT_FALSE(native.HasMipMap());
    EXPECT_TRUE(native.IsReadable());
    ImageReference decoded;
    ASSERT_TRUE(native.ExtractImage(decoded));
    Image asRGBA(5, 3, TextureFormat::RGBA32);
    asRGBA.BlitImage(decoded);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(0, std::memcmp(asRGBA.GetRowPtr(y), picture.GetRowPtr(y), 5 * 4)) << "row " << y;
    EXPECT_FALSE(m_Device.uploads.empty());

    // The texture property makes a new texture of the same picture.
    auto& fresh = *ScriptingObjectToNative<::Texture2D>(reinterpret_cast<ScriptingObjectPtr>(www->get_texture()));
    EXPECT_EQ(fresh.GetDataWidth(), 5);
    EXPECT_EQ(fresh.GetTextureFormat(), TextureFormat::ARGB32);
}

// The coroutine comes back only once the download is done, and the wait gives back the reference it took.
TEST_F(WWWTest, CoroutineYieldingADownloadResumesWhenDone)
{
    m_Server.Route("/text", [](const HttpTestRequest&, HttpTestConnection& c) { c.Reply(200, "payload"); });
    s_DownloadUrl = m_Server.Url("/text");
    ScriptBehaviour* behaviour = AddBehaviour("downloader", SR::ClassOf<Downloader>());
    InstanceOf<Downloader>(behaviour)->StartCoroutine(Str("Download"), nullptr);
    ASSERT_NE(s_Yielded, nullptr);
    EXPECT_EQ(Native(s_Yielded)->GetReferenceCount(), 2);

    for (int i = 0; i < 400 && s_Log.size() < 2; ++i)
    {
        Frame();
        m_Session.PollWait(0.05);
    }
    EXPECT_EQ(s_Log, (std::vector<std::string>{"started", "resumed done"}));
    EXPECT_EQ(SR::ToUtf8(s_Yielded->get_text()), "payload");
    EXPECT_EQ(Native(s_Yielded)->GetReferenceCount(), 1);
    EXPECT_EQ(m_Calls->GetCallCount(), 0u);
    s_Yielded->Dispose();
}

// A container's coroutine comes back when the stream has the levels it needs, while the rest still downloads.
TEST_F(WWWTest, CoroutineYieldingAContainerResumesWhenItsStreamIsReady)
{
    const std::vector<WebFileWriterFile> files = WebFileTestFiles({{"CAB-a", 1000}, {"CAB-b", 900000}});
    const std::vector<uint8_t> container =
        WriteWebFile(files, WebFileOptions(true, {1100, uint32_t(WriteWebFileDataBlock(files).size())}, 1));
    std::atomic<bool> release{false};
    m_Server.Route("/bundle", [&](const HttpTestRequest&, HttpTestConnection& c) {
        const size_t half = container.size() / 2;
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(container.size()) + "\r\n\r\n");
        c.Send(std::string(container.begin(), container.begin() + long(half)));
        for (int i = 0; i < 5000 && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        c.Send(std::string(container.begin() + long(half), container.end()));
    });
    s_DownloadUrl = m_Server.Url("/bundle");
    ScriptBehaviour* behaviour = AddBehaviour("downloader", SR::ClassOf<Downloader>());
    InstanceOf<Downloader>(behaviour)->StartCoroutine(Str("Download"), nullptr);
    ASSERT_NE(s_Yielded, nullptr);
    for (int i = 0; i < 400 && s_Log.size() < 2; ++i)
    {
        UpdateWebStreams();
        Frame();
        m_Session.PollWait(0.01);
    }
    EXPECT_EQ(s_Log, (std::vector<std::string>{"started", "resumed done"}));
    EXPECT_FALSE(Native(s_Yielded)->HasDownloaded());
    release = true;
    Native(s_Yielded)->BlockUntilDone();
    s_Yielded->Dispose();
}

// Stopping the coroutines ends the wait: nothing resumes later, nothing is logged, the wait's reference is back.
TEST_F(WWWTest, StopAllCoroutinesEndsTheWait)
{
    m_Server.Route("/text", [](const HttpTestRequest&, HttpTestConnection& c) { c.Reply(200, "payload"); });
    s_DownloadUrl = m_Server.Url("/text");
    ScriptBehaviour* behaviour = AddBehaviour("downloader", SR::ClassOf<Downloader>());
    auto* script = InstanceOf<Downloader>(behaviour);
    script->StartCoroutine(Str("Download"), nullptr);
    ASSERT_NE(s_Yielded, nullptr);
    LogCapture log;
    script->StopAllCoroutines();
    EXPECT_EQ(Native(s_Yielded)->GetReferenceCount(), 1);
    ASSERT_TRUE(PumpUntilDone(s_Yielded));
    Frame();
    Frame();
    EXPECT_EQ(s_Log, (std::vector<std::string>{"started"}));
    EXPECT_TRUE(log.All().empty());
    EXPECT_EQ(m_Calls->GetCallCount(), 0u);
    s_Yielded->Dispose();
}

// Before the answer: the data reads empty, the texture is the placeholder, and the header and text accessors
// refuse.
TEST_F(WWWTest, UnfinishedRequestRefusesHeadersAndText)
{
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    m_Server.Route("/held", [&](const HttpTestRequest&, HttpTestConnection& c)
                   {
                       {
                           // Unlocked before the reply: once it has gone, the test may end and take the
                           // mutex with it.
                           std::unique_lock<std::mutex> lock(mutex);
                           released.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
                       }
                       c.Reply(200, "late");
                   });
    auto* www = SR::New<SE::WWW>(Str(m_Server.Url("/held")));
    EXPECT_FALSE(www->get_isDone());
    EXPECT_EQ(RaisedMessage([&] { www->get_responseHeaders(); }), "WWW is not finished downloading yet");
    EXPECT_EQ(RaisedClass([&] { www->get_responseHeaders(); }), "OrrinEngine.OrrinException");
    EXPECT_EQ(RaisedMessage([&] { www->get_text(); }), "WWW is not ready downloading yet");
    EXPECT_EQ(www->get_bytes()->get_Length(), 0);
    EXPECT_EQ(www->get_size(), 0);
    auto& placeholder =
        *ScriptingObjectToNative<::Texture2D>(reinterpret_cast<ScriptingObjectPtr>(www->get_texture()));
    EXPECT_EQ(placeholder.GetDataWidth(), 8);
    EXPECT_EQ(placeholder.GetTextureFormat(), TextureFormat::RGB24);
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
    ASSERT_TRUE(PumpUntilDone(www));
    EXPECT_EQ(SR::ToUtf8(www->get_text()), "late");
}

// After Dispose every accessor refuses with the disposed message, and a second Dispose does nothing.
TEST_F(WWWTest, DisposedRequestRefusesEveryAccessor)
{
    auto* www = SR::New<SE::WWW>(Str(m_Server.Url("/missing")));
    www->Dispose();
    EXPECT_EQ(www->m_Ptr, nullptr);
    EXPECT_EQ(RaisedMessage([&] { www->Dispose(); }), "(nothing raised)");
    const std::vector<std::function<void()>> accessors = {
        [&] { www->get_isDone(); },   [&] { www->get_bytes(); },    [&] { www->get_error(); },
        [&] { www->get_url(); },      [&] { www->get_progress(); }, [&] { www->get_responseHeaders(); },
        [&] { www->get_texture(); },  [&] { www->get_size(); },     [&] { www->set_threadPriority(SE::ThreadPriority::Low); },
    };
    for (size_t i = 0; i < accessors.size(); ++i)
    {
        EXPECT_EQ(RaisedMessage(accessors[i]), "WWW class has already been disposed.") << "accessor " << i;
        EXPECT_EQ(RaisedClass(accessors[i]), "System.NullReferenceException") << "accessor " << i;
    }
}

// The charset of the content type picks the text's encoding (ASCII, UTF-8, ISO-8859-1, UTF-16 either way
// round); without one, or with one the runtime lacks, the text is UTF-8 (the latter logged).
TEST_F(WWWTest, TextDecodesWithTheContentTypeCharset)
{
    struct Case
    {
        const char* contentType;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"text/plain; charset=\"us-ascii\"", "caf??"},
        {"text/plain; Charset=utf-8; format=flowed", "caf\xC3\xA9"},
        {"text/plain", "caf\xC3\xA9"},
        {"text/plain; charset= 'klingon' ", "caf\xC3\xA9"},
        // The body's five bytes as each encoding reads them: C3 and A9 as two Latin-1 letters; two UTF-16 units
        // either way round and the odd last byte as the replacement character.
        {"text/html; charset=\"ISO-8859-1\"", "caf\xC3\x83\xC2\xA9"},
        {"text/plain; charset=utf-16be", "\xE6\x8D\xA1\xE6\x9B\x83\xEF\xBF\xBD"},
        {"text/plain; charset=UTF-16", "\xE6\x85\xA3\xEC\x8D\xA6\xEF\xBF\xBD"},
    };
    m_Server.Route("/charset", [&cases](const HttpTestRequest& request, HttpTestConnection& c)
                   {
                       const size_t index = std::stoul(request.path.substr(request.path.find('?') + 1));
                       c.Reply(200, "caf\xC3\xA9", {std::string("Content-Type: ") + cases[index].contentType});
                   });
    LogCapture log;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SE::WWW* www = Fetch(m_Server.Url("/charset?" + std::to_string(i)));
        EXPECT_EQ(SR::ToUtf8(www->get_text()), cases[i].text) << cases[i].contentType;
    }
    std::vector<std::string> messages;
    for (const LogCapture::Entry& entry : log.All())
        messages.push_back(entry.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"Unsupported encoding: 'klingon'"}));
}

// Header text to dictionary: a status line only first, lines without ": " skipped, names upper-cased, the last
// of a repeated name kept.
TEST_F(WWWTest, ParseHTTPHeaderStringCases)
{
    struct Case
    {
        const char* input;
        Entries expected;
    };
    const std::vector<Case> cases = {
        {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nX-A: 1\r\nX-A: 2\r\n",
         {{"CONTENT-TYPE", "text/html"}, {"STATUS", "HTTP/1.1 200 OK"}, {"X-A", "2"}}},
        {"Date:Tue\nServer: x\n", {{"SERVER", "x"}}},
        {"Server: x\nHTTP/1.1 200 OK\nHTTP: y\n", {{"HTTP", "y"}, {"SERVER", "x"}}},
        {"content-type: a: b\rlast: \r", {{"CONTENT-TYPE", "a: b"}, {"LAST", ""}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(SE::WWW::ParseHTTPHeaderString(Str(c.input))), c.expected) << c.input;
    EXPECT_EQ(RaisedMessage([] { SE::WWW::ParseHTTPHeaderString(nullptr); }),
              "input was null to ParseHTTPHeaderString");
    EXPECT_EQ(RaisedClass([] { SE::WWW::ParseHTTPHeaderString(nullptr); }), "System.ArgumentException");
}

// Escaping round trip in UTF-8; texts that need no unescaping come back as they are.
TEST_F(WWWTest, EscapeAndUnescapeURL)
{
    EXPECT_EQ(SE::WWW::EscapeURL(nullptr), nullptr);
    EXPECT_EQ(SR::ToUtf8(SE::WWW::EscapeURL(Str(""))), "");
    EXPECT_EQ(SE::WWW::EscapeURL(Str("a"), nullptr), nullptr);
    EXPECT_EQ(SR::ToUtf8(SE::WWW::EscapeURL(Str("a b&c=\xC3\xA9/-_.*"))), "a+b%26c%3d%c3%a9%2f-_.*");
    System::String* plain = Str("a b");
    EXPECT_EQ(SE::WWW::UnEscapeURL(plain), plain);
    EXPECT_EQ(SR::ToUtf8(SE::WWW::UnEscapeURL(Str("a+b%26c%3d%C3%A9"))), "a b&c=\xC3\xA9");
    EXPECT_EQ(SR::ToUtf8(SE::WWW::UnEscapeURL(Str("100%+%zz%4"))), "100?zz%4");
}

// Scripts reach the cached download: a bundle the cache does not hold is downloaded, a failing transfer ends it
// done with the transfer's error, and the data accessors refuse, since only the bundle is given.
TEST_F(WWWTest, LoadFromCacheOrDownloadGivesOnlyTheBundle)
{
    CacheTestFolder cache;
    GetCachingManager().GetCurrentCache().WaitForIndex();
    LogCapture log;
    SE::WWW* www = SE::WWW::LoadFromCacheOrDownload(Str(m_Server.Url("/missing.orrin3d")), 2);
    for (int i = 0; i < 400 && !www->get_isDone(); ++i)
    {
        // The frame's preload step finishes the cache load; the wait lets the loading thread run meanwhile.
        GetPreloadManager().UpdateFrame();
        m_Session.PollWait(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(www->get_isDone());
    EXPECT_EQ(SR::ToUtf8(www->get_error()), "404: not found");
    EXPECT_EQ(www->get_size(), 0);
    EXPECT_TRUE(log.Contains("WWWCached data can only be accessed using the assetBundle property!"));
    EXPECT_EQ(Native(www)->GetType(), ::WWW::kCachedDownload);
    www->Dispose();
}

} // namespace WWWTestsLocal

SCRIPT_DEFINE_CLASS(WWWTestsLocal::Downloader, OrrinEngine::ScriptBehaviour, "Game", "Downloader",
                    WWWTestsLocal::WWWTestImage)
{
    using WWWTestsLocal::Downloader;
    builder.Constructor<>();
    builder.Method<&Downloader::Download>("Download");
}

