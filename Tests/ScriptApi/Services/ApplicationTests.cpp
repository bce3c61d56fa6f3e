/*
 * Tests the script-facing Application and Debug calls, together with the language, device and text
 * asset helpers near them. The platform is replaced through the fields and callbacks of
 * ScriptPlatformServices, so a test sets a callback, makes the script call and looks at what
 * arrived. Recorders keep their entries in static storage that lasts beyond one test and must be
 * cleared before use. Several tests also change shared state such as the platform number or the
 * pending screenshot, so the order of their steps matters.
 */
#include <string>
#include <vector>

#include "Platform/Net/NetReachability.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Runtime/Camera/Screenshot.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/ScriptBindings/ScriptApplication.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Utilities/UserAuthorization.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/TrackedReference.h"
#include "Tests/ScriptApi/Services/ServicesTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace OrrinEngine;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

namespace TextAssetTests
{
ScriptRuntime::Image* Image();

// Stands in for the script text asset class: only the reference data of an engine object's handle.
class Handle : public System::Object
{
    SCRIPT_CLASS(Handle)
public:
    // Starts out zeroed; the text asset test fills in the instance ID and the cached pointer by
    // hand.
    ScriptingReferenceData m_OrrinRuntimeReferenceData{};
};

// Only the side effect counts: asking for the class sets it up while the image is being populated.
void Populate()
{
    ScriptRuntime::ClassOf<Handle>();
}
SCRIPT_DEFINE_IMAGE(Image, "TextAssetTests.dll", Populate)
}

// No fields are registered, because the reference data is reached through the scripting object
// functions and not by field name.
SCRIPT_DEFINE_CLASS(TextAssetTests::Handle, System::Object, "TextAssetTests", "Handle", TextAssetTests::Image)
{
}

namespace
{
class ApplicationTest : public ServicesTest
{
};

// The list is static and keeps its entries between tests, so a test clears it before recording.
std::vector<std::string>& Opened()
{
    static std::vector<std::string> opened;
    return opened;
}

void RecordOpen(const std::string& url)
{
    Opened().push_back(url);
}

// Holds its own UTF-8 copy of the message, so the entry does not depend on the script string after
// the callback returns.
struct Received
{
    std::string message;
    OrrinEngine::LogType type;
};

std::vector<Received>& ReceivedLogs()
{
    static std::vector<Received> received;
    return received;
}
}

TEST_F(ApplicationTest, FixedAnswers)
{
    EXPECT_EQ(Application::get_platform(), RuntimePlatform::IPhonePlayer);
    EXPECT_FALSE(Application::get_isEditor());
    EXPECT_FALSE(Application::get_isWebPlayer());
    // Only the web player platforms (3 and 5) are web players.
    for (int32_t platform : {3, 5})
    {
        // The platform number stays set until it is changed again, so a value outside the web
        // players is put back after the loop, before the remaining checks.
        SetScriptPlatform(platform);
        EXPECT_TRUE(Application::get_isWebPlayer()) << platform;
    }
    SetScriptPlatform(8);
    EXPECT_FALSE(Application::get_webSecurityEnabled());
    EXPECT_EQ(Application::get_streamedBytes(), 0);
    EXPECT_TRUE(Application::get_isPlaying());
    EXPECT_FALSE(Application::get_runInBackground());
    Application::set_targetFrameRate(60);
    EXPECT_EQ(Application::get_targetFrameRate(), 60);
    EXPECT_FALSE(ToUtf8(Application::get_orrinVersion()).empty());
    // Quitting only leaves a request on the input object; the call returns, which is what lets the
    // test go on and check it.
    Application::Quit();
    EXPECT_TRUE(m_Input->IsQuitRequested());
}

// Only http and https URLs reach the platform's opener, as one argument; nothing that a shell would read.
TEST_F(ApplicationTest, OpenURLAcceptsOnlyHttpAndHttps)
{
    GetScriptPlatformServices().openURL = &RecordOpen;
    Opened().clear();
    // The scheme is matched without regard to case. A URL is refused when it lacks the double
    // slash, has no host, contains a space or line break, or does not begin with the scheme, as
    // with the leading quote. Shell characters such as $( ) are let through because the URL is
    // handed over as a single argument.
    const struct
    {
        const char* url;
        bool opened;
    } cases[] = {
        {"http://example.com/a?b=1", true},
        {"HTTPS://example.com", true},
        {"https://example.com/$(reboot)", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:me@example.com", false},
        {"http:/example.com", false},
        {"http://", false},
        {"http:///path", false},
        {"http://a b", false},
        {"http://a\nb", false},
        {"\"http://a\"", false},
        {"; rm -rf /", false},
        {"", false},
    };
    LogCapture log;
    for (const auto& c : cases)
    {
        // Comparing the count before and after shows for each case whether exactly one call or
        // none reached the opener.
        size_t before = Opened().size();
        Application::OpenURL(Str(c.url));
        EXPECT_EQ(Opened().size() - before, c.opened ? 1u : 0u) << c.url;
        if (c.opened)
        {
            // The URL must arrive unchanged, including the capital letters of the scheme.
            EXPECT_EQ(Opened().back(), c.url);
        }
    }
    EXPECT_TRUE(log.ContainsPart("only opens http and https URLs"));
    // A null URL has to return without raising an exception.
    Application::OpenURL(nullptr);
}

// A screenshot name from scripts stays inside the documents folder.
TEST_F(ApplicationTest, ScreenshotStaysInDocuments)
{
    ScriptPlatformServices& services = GetScriptPlatformServices();
    services.persistentDataPath = "/var/grum/Documents";
    std::string path;
    int32_t factor = -1;
    // The factor is limited to the range 0 to 16: 20 becomes 16 here, and -3 becomes 0 in the next
    // request.
    Application::CaptureScreenshot(Str("shot.png"), 20);
    ASSERT_TRUE(GetPendingScreenshot(path, factor));
    EXPECT_EQ(path, "/var/grum/Documents/shot.png");
    EXPECT_EQ(factor, 16);
    // A subfolder is allowed as long as the path stays below the documents folder.
    Application::CaptureScreenshot(Str("shots/b.png"), -3);
    GetPendingScreenshot(path, factor);
    EXPECT_EQ(path, "/var/grum/Documents/shots/b.png");
    EXPECT_EQ(factor, 0);
    LogCapture log;
    // Refused are parent steps at the start or further in, absolute paths, an empty name and
    // backslashes. For example, a/../../x.png goes down one folder and up two, ending outside.
    for (const char* refused : {"../escape.png", "/etc/x.png", "a/../../x.png", "..", "", "a\\..\\x.png"})
    {
        Application::CaptureScreenshot(Str(refused), 1);
        GetPendingScreenshot(path, factor);
        // A refused name leaves the earlier request as it was, so the path is still that of the
        // last accepted call.
        EXPECT_EQ(path, "/var/grum/Documents/shots/b.png") << refused;
    }
    services.persistentDataPath.clear();
    // Replaces the accepted request from above. Otherwise it would still be pending, and the check
    // below could not show that a capture without a documents folder queues nothing.
    RequestScreenshot("", 0);
    Application::CaptureScreenshot(Str("shot.png"), 1);
    EXPECT_FALSE(GetPendingScreenshot(path, factor));
    EXPECT_TRUE(log.ContainsPart("documents folder"));
}

// Only the leading language part counts: region, script and encoding suffixes are ignored,
// capitals are accepted, and of a list such as de:en the first entry wins. Codes without an entry,
// like zz or C, give 40. Different codes may share a value, as hr and sr do with 31.
TEST_F(ApplicationTest, SystemLanguageTable)
{
    const struct
    {
        const char* code;
        int32_t language;
    } cases[] = {{"pt-BR", 28}, {"zz", 40}, {"en_US.UTF-8", 10}, {"", 40}, {"C", 40}, {"iw", 17}, {"nb-NO", 26},
                 {"hr", 31}, {"sr", 31}, {"de:en", 15}, {"ZH-Hans", 6}, {"vi", 39}};
    for (const auto& c : cases)
        EXPECT_EQ(LanguageCodeToSystemLanguage(c.code), c.language) << c.code;
}

TEST_F(ApplicationTest, DeviceGenerationAndReachability)
{
    // Known models are matched by their full name, and the numbers do not follow the model order:
    // iPhone7,2 gives 21 but iPhone7,1 gives 22. Unknown models fall back by family to 10001 for
    // iPhone, 10002 for iPad and 10003 for iPod, and a name from no family gives 0.
    const struct
    {
        const char* model;
        int32_t generation;
    } cases[] = {{"iPhone7,2", 21}, {"iPhone7,1", 22}, {"iPhone5,3", 17}, {"iPad4,1", 19}, {"iPod5,1", 14},
                 {"iPhone9,1", 10001}, {"iPad9,9", 10002}, {"iPod9,1", 10003}, {"x86_64", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DeviceGenerationFromModel(c.model), c.generation) << c.model;
    // This callback only says whether there is a route. It cannot tell a carrier network from a
    // local one, so a route is reported as local area.
    GetScriptPlatformServices().hasNetworkRoute = [] { return false; };
    EXPECT_EQ(Application::get_internetReachability(), NetworkReachability::NotReachable);
    GetScriptPlatformServices().hasNetworkRoute = [] { return true; };
    EXPECT_EQ(Application::get_internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // Removed so that only the detailed flags decide the cases below.
    GetScriptPlatformServices().hasNetworkRoute = nullptr;

    // The device's flags, asked on every call: unreadable or unreachable, a route waiting for a connection unless
    // it is a cellular one, a cellular route, any other.
    static NetReachabilityFlags s_Flags;
    // The callback reads the static flags when it is called, so the loop can change them for each
    // case without installing it again.
    GetScriptPlatformServices().readReachability = [] { return s_Flags; };
    // The first row is marked reachable but could not be read, and still counts as not reachable.
    // Rows three and four differ only in the cellular flag, which turns a waiting connection from
    // unreachable into a carrier route.
    const struct
    {
        bool readable, reachable, connectionRequired, cellular;
        NetworkReachability expected;
    } flagCases[] = {{false, true, false, false, NetworkReachability::NotReachable},
                     {true, false, false, true, NetworkReachability::NotReachable},
                     {true, true, true, false, NetworkReachability::NotReachable},
                     {true, true, true, true, NetworkReachability::ReachableViaCarrierDataNetwork},
                     {true, true, false, true, NetworkReachability::ReachableViaCarrierDataNetwork},
                     {true, true, false, false, NetworkReachability::ReachableViaLocalAreaNetwork}};
    for (const auto& c : flagCases)
    {
        s_Flags = NetReachabilityFlags{c.readable, c.reachable, c.connectionRequired, c.cellular};
        EXPECT_EQ(Application::get_internetReachability(), c.expected)
            << c.readable << c.reachable << c.connectionRequired << c.cellular;
    }
    // Removes the callback so that later reachability calls do not read this test's flags.
    GetScriptPlatformServices().readReachability = nullptr;
}

// Debug's log calls: "Null" for a null message where the script form allows it, the levels' log types, and the
// script handler that receives engine messages but not the ones it logs itself.
TEST_F(ApplicationTest, DebugLogAndLogCallback)
{
    {
        LogCapture log;
        Debug::Log(nullptr);
        Debug::LogError(nullptr);
        Debug::LogWarning(Str("careful"));
        // Level 3 is reported with the error type, the same as LogError.
        Debug::Internal_Log(3, Str("three"), nullptr);
        // Asserts the count first, because the lines below index the entries directly.
        ASSERT_EQ(log.All().size(), 4u);
        EXPECT_EQ(log.All()[0].message, "Null");
        EXPECT_EQ(log.All()[0].type, LogType_Log);
        EXPECT_EQ(log.All()[1].type, LogType_Error);
        EXPECT_EQ(log.All()[2].type, LogType_Warning);
        EXPECT_EQ(log.All()[3].type, LogType_Error);
        // Unlike the one-argument Log and LogError, LogWarning and the LogError form with a
        // context do not accept a null message.
        EXPECT_EQ(RaisedClass([] { Debug::LogWarning(nullptr); }), "System.NullReferenceException");
        EXPECT_EQ(RaisedClass([] { Debug::LogError(nullptr, nullptr); }), "System.NullReferenceException");
        Debug::DrawLine(Vector3(0, 0, 0), Vector3(1, 1, 1), Color::get_red());
        EXPECT_FALSE(Debug::get_isDebugBuild());
    }
    ReceivedLogs().clear();
    {
        // Only for the console: the script handler takes the log callback over.
        LogCapture quiet;
        // The handler logs a message of its own on each call. If that came back to the handler it
        // would call itself without end, so the two entries expected below also show that its own
        // messages are held back.
        auto* handler = LogCallback::FromLambda<LogCallback>(
            [](System::String* message, System::String*, OrrinEngine::LogType type) {
                ReceivedLogs().push_back({ToUtf8(message), type});
                Debug::Log(Str("from the handler"));
            });
        Application::RegisterLogCallback(handler);
        Debug::LogWarning(Str("engine says"));
        // Logged by native code and not through Debug, yet it must reach the script handler as an
        // error.
        ErrorString("engine error");
        // Passing null removes the handler, so the message logged next must not add a third entry.
        Application::RegisterLogCallback(nullptr);
        Debug::Log(Str("after removal"));
    }
    ASSERT_EQ(ReceivedLogs().size(), 2u);
    EXPECT_EQ(ReceivedLogs()[0].message, "engine says");
    EXPECT_EQ(ReceivedLogs()[0].type, OrrinEngine::LogType::Warning);
    EXPECT_EQ(ReceivedLogs()[1].message, "engine error");
    EXPECT_EQ(ReceivedLogs()[1].type, OrrinEngine::LogType::Error);
}

// The request is placed directly in the shared state. A reply ends it even when the answer is a
// refusal, so the mode goes from 2 to 0.
TEST_F(ApplicationTest, UserAuthorization)
{
    GetUserAuthorizationState().pendingRequest = 2;
    EXPECT_EQ(Application::GetUserAuthorizationRequestMode(), 2);
    Application::ReplyToUserAuthorizationRequest(false);
    EXPECT_EQ(Application::GetUserAuthorizationRequestMode(), 0);
}

// A text asset's text ends at its first zero byte; its bytes keep everything. A null asset raises.
TEST_F(ApplicationTest, TextAssetTextAndBytes)
{
    TextAsset* asset = CreateObjectFromCode<TextAsset>();
    ASSERT_NE(asset, nullptr);
    // The explicit length of 5 is needed because a string built from the literal alone would stop
    // at the embedded zero. The bytes are a, b, 0, c and 0xff, so the text is "ab" while the byte
    // array has all five.
    asset->SetScriptTextRaw(std::string("ab\0c\xff", 5));
    // A script handle bound by hand: the engine's first field of every script engine object.
    ScriptingObjectPtr wrapper = ScriptRuntime::New<TextAssetTests::Handle>();
    // The getters start from the handle alone, so it must carry both the asset's instance ID and
    // its native pointer before they are called.
    ScriptingObjectSetInstanceID(wrapper, asset->GetInstanceID());
    ScriptingObjectSetCachedPtr(wrapper, asset);
    using TextFn = System::String* (*)(ScriptingObjectPtr);
    using BytesFn = ScriptRuntime::ArrayOf<uint8_t>* (*)(ScriptingObjectPtr);
    // The getters are called through their registered names. The casts must match the native
    // signatures exactly, since the compiler cannot check them here.
    auto text = reinterpret_cast<TextFn>(const_cast<void*>(ResolveInternalCall("OrrinEngine.TextAsset::get_text")));
    auto bytes = reinterpret_cast<BytesFn>(const_cast<void*>(ResolveInternalCall("OrrinEngine.TextAsset::get_bytes")));
    EXPECT_EQ(ToUtf8(text(wrapper)), "ab");
    ScriptRuntime::ArrayOf<uint8_t>* all = bytes(wrapper);
    ASSERT_EQ(all->get_Length(), 5);
    EXPECT_EQ((*all)[2], 0);
    EXPECT_EQ((*all)[4], 0xff);
    EXPECT_EQ(RaisedClass([&] { text(nullptr); }), "System.NullReferenceException");
    // A handle whose object is gone (as the engine leaves it after destruction) raises too.
    DestroyObjectNow(asset);
    // The handle was bound by hand, so its pointer is cleared by hand too; otherwise it would
    // still point at the destroyed asset. This covers a handle that is not null but has no object
    // behind it.
    ScriptingObjectSetCachedPtr(wrapper, nullptr);
    EXPECT_EQ(RaisedClass([&] { bytes(wrapper); }), "System.NullReferenceException");
}
