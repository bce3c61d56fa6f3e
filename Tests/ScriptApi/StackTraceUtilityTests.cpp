/*
 * Checks how script stack traces are extracted, tidied and reported, and supplies the bodies of
 * the shared ScriptApiTest fixture for this image. Game.Player is a script class whose Jump goes
 * through an internal call to NativeJump, which raises on a negative height, so exceptions start
 * in engine code and travel out through script frames. SetUp registers that call and hands the
 * engine and game images to the scripting layer before a test makes a Player. Three of the Player
 * methods note their own source line in a static, and the expected traces are built from those
 * numbers.
 */
#include "Tests/ScriptApi/ScriptApiTest.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/StackTraceUtility.h"
#include "Tests/Support/ScriptExceptionRecorder.h"

using OrrinEngine::StackTraceUtility;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

namespace Game
{

// A script class whose method reaches the engine through an internal call that refuses its argument.
class Player : public System::Object
{
    SCRIPT_CLASS(Player)
public:
    // Zero until the method has run, so a test reads them only after the call whose trace it
    // checks.
    static int s_JumpLine;
    static int s_RunLine;
    static int s_TraceLine;

    void Jump(int32_t height)
    {
        // The frame and the line note share one source line on purpose: the trace reports the line
        // of the frame, so moving either one to its own line would put the expected position off
        // by one.
        SCRIPT_FRAME(); s_JumpLine = __LINE__;
        // The name carries the parameter list here, while SetUp registers it without one. The
        // instance is passed explicitly as the first argument.
        SCRIPT_INTERNAL_CALL(void (*)(Player*, int32_t), "Game.Player::INTERNAL_Jump(System.Int32)")(this, height);
    }
    void Run()
    {
        SCRIPT_FRAME(); s_RunLine = __LINE__;
        // NativeJump refuses -1, so the exception leaves through this frame too and the trace
        // holds Jump first, then Run.
        Jump(-1);
    }
    // Catches the engine's refusal in script code.
    System::String* TryJump()
    {
        SCRIPT_FRAME();
        try
        {
            Jump(-5);
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            // Only an ArgumentException hands its message on; another exception class falls
            // through to the null return.
            if (auto* argument = e.As<System::ArgumentException>())
                return argument->get_Message();
        }
        return nullptr;
    }
    System::String* Trace()
    {
        SCRIPT_FRAME(); s_TraceLine = __LINE__;
        return StackTraceUtility::ExtractStackTrace();
    }
};
int Player::s_JumpLine = 0;
int Player::s_RunLine = 0;
int Player::s_TraceLine = 0;

void NativeJump(Player*, int32_t height)
{
    // Zero is accepted. For -5 the message becomes "height must not be negative, got -5", which
    // the tests compare word for word.
    if (height < 0)
        RaiseArgumentException("height must not be negative, got %d", height);
}

}

namespace
{
void PopulateTests()
{
    ScriptRuntime::ClassOf<Game::Player>();
}
SCRIPT_DEFINE_IMAGE(GameImage, "Game.dll", PopulateTests)

}

SCRIPT_DEFINE_CLASS(Game::Player, System::Object, "Game", "Player", GameImage)
{
    // The names given to the builder are the ones a lookup by name uses: the escape test asks
    // ScriptingInvocation for "Run".
    builder.Constructor<>();
    builder.Method<&Game::Player::Jump>("Jump");
    builder.Method<&Game::Player::Run>("Run");
    builder.Method<&Game::Player::TryJump>("TryJump");
    builder.Method<&Game::Player::Trace>("Trace");
}

void ScriptApiTest::SetUp()
{
    // The runtime comes up first, because the registration and the images that follow build on it.
    ScriptRuntime::Initialize();
    RegisterInternalCall("Game.Player::INTERNAL_Jump", reinterpret_cast<const void*>(&Game::NativeJump));
    ScriptingSetAssemblyImages({OrrinEngine::GetScriptImage(), GameImage()});
}

void ScriptApiTest::TearDown()
{
    // An empty list replaces the two images, so they do not stay set after the test.
    ScriptingSetAssemblyImages({});
}

ScriptRuntime::Image* ScriptApiTest::TestImage()
{
    return GameImage();
}

class StackTraceUtilityTest : public ScriptApiTest
{
protected:
    // The base runs first, since Str needs a running runtime to make its string. The folder ends
    // in a slash, so "/project/Sub\F.cs" is cut to "Sub/F.cs" with no slash left in front.
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        StackTraceUtility::SetProjectFolder(Str("/project/"));
    }
    static std::string Clean(const std::string& raw, bool strip = true)
    {
        return ToUtf8(StackTraceUtility::PostprocessStacktrace(Str(raw.c_str()), strip));
    }
};

// Raw runtime lines become "frame (at file:line)"; system frames, wrappers and markers are cleaned up.
TEST_F(StackTraceUtilityTest, PostprocessStacktrace)
{
    // Each kept line ends in a newline, even where the raw text has none. A system line followed
    // by a game line loses its position, so "OrrinEngine.Input:Get() (at E.cs:3)" ends at "Get()",
    // while a system line at the very end keeps it. Of two system lines in a row, only the later
    // one stays. An unknown file drops the position but leaves one blank before the newline.
    const struct
    {
        const char* name;
        std::string raw;
        bool strip;
        std::string clean;
    } cases[] = {
        {"offset and position", "  at Game.Player:Jump(Single) [0x0001f] in /src/F.cs:42 ", true,
         "Game.Player:Jump(Single) (at /src/F.cs:42)\n"},
        {"system line before a game line is cut", "OrrinEngine.Input:Get() (at E.cs:3)\nGame.A:B()", true,
         "OrrinEngine.Input:Get()\nGame.A:B()\n"},
        {"first of two system lines dropped", "System.A:B()\nSystem.C:D()\nGame.E:F()", true,
         "System.C:D()\nGame.E:F()\n"},
        {"last system line kept whole", "Game.E:F()\nSystem.A:B() (at S.cs:1)", true,
         "Game.E:F()\nSystem.A:B() (at S.cs:1)\n"},
        {"wrappers and empty lines", "\n(wrapper managed-to-native) X:Y()\nin (unmanaged) foo\nGame.A:B()\n\n", true,
         "Game.A:B()\n"},
        {"bracketed lines only when stripping", "[0x1 done]\nGame.A:B()", true, "Game.A:B()\n"},
        {"bracketed lines kept otherwise", "[marker]\nGame.A:B()", false, "[marker]\nGame.A:B()\n"},
        {"unknown file", "at Game.A:B() [0x00000]  in <filename unknown>:0", true, "Game.A:B() \n"},
        {"project folder and backslashes", "at Game.A:B() [0x0] in /project/Sub\\F.cs:7", true,
         "Game.A:B() (at Sub/F.cs:7)\n"},
        {"editor frame ends it", "Game.A:B()\nOrrinEditor.EditorGUIUtility:RenderGameViewCameras()\nGame.C:D()", true,
         "Game.A:B()\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Clean(c.raw, c.strip), c.clean) << c.name;
    // A null trace gives an empty string instead of raising.
    EXPECT_EQ(ToUtf8(StackTraceUtility::PostprocessStacktrace(nullptr, true)), "");
}

// The message names the innermost exception; the trace puts its frames first and introduces each outer one
// with "Rethrow as".
TEST_F(StackTraceUtilityTest, ExceptionWithInnerException)
{
    // Neither exception is ever thrown, so neither has frames: the trace below consists of the
    // "Rethrow as" line and line breaks alone.
    auto* inner = ScriptRuntime::New<System::InvalidOperationException>(Str("inner failure"));
    auto* outer = ScriptRuntime::New<System::Exception>(Str("outer failure"), inner);
    System::String* message = nullptr;
    System::String* trace = nullptr;
    StackTraceUtility::ExtractStringFromExceptionInternal(outer, message, trace);
    EXPECT_EQ(ToUtf8(message), "InvalidOperationException: inner failure");
    EXPECT_EQ(ToUtf8(trace), "\nRethrow as Exception: outer failure\n\n");
    // The call stack at extraction follows: here only ExtractStringFromException itself.
    EXPECT_EQ(ToUtf8(StackTraceUtility::ExtractStringFromException(inner))
                  .rfind("InvalidOperationException: inner failure\n\nOrrinEngine.StackTraceUtility:"
                         "ExtractStringFromException(Object) (at ",
                         0),
              0u);

    auto* blank = ScriptRuntime::New<System::Exception>(Str("   "));
    StackTraceUtility::ExtractStringFromExceptionInternal(blank, message, trace);
    EXPECT_EQ(ToUtf8(message), "Exception"); // a blank message is left out

    EXPECT_THROW(StackTraceUtility::ExtractStringFromExceptionInternal(nullptr, message, trace),
                 ScriptRuntime::ScriptException);
    // A catch block is used here because the text is checked as well as the throw; ADD_FAILURE
    // covers the path where nothing is raised.
    try
    {
        StackTraceUtility::ExtractStringFromExceptionInternal(Str("not an exception"), message, trace);
        ADD_FAILURE();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_STREQ(e.what(),
                     "ArgumentException: ExtractStringFromExceptionInternal called with an exceptoin that was not of "
                     "type System.Exception");
    }
    // The parameter takes any object, but one that is not a string is refused.
    EXPECT_THROW(StackTraceUtility::IsSystemStacktraceType(ScriptRuntime::New<System::Object>()),
                 ScriptRuntime::ScriptException);
    EXPECT_TRUE(StackTraceUtility::IsSystemStacktraceType(Str("System.String:Trim()")));
    EXPECT_FALSE(StackTraceUtility::IsSystemStacktraceType(Str("Game.Player:Run()")));
}

// The current stack, formatted one frame a line with types, file and line, without ExtractStackTrace itself.
TEST_F(StackTraceUtilityTest, ExtractStackTrace)
{
    // The test calls Trace directly from native code, so there is a single script frame to print.
    auto* player = ScriptRuntime::New<Game::Player>();
    const std::string trace = ToUtf8(player->Trace());
    EXPECT_EQ(trace, "Game.Player:Trace() (at " + std::string(__FILE__) + ":" + std::to_string(Game::Player::s_TraceLine) +
                         ")\n");
}

// An exception raised by the engine is caught in script code by its class.
TEST_F(StackTraceUtilityTest, EngineRefusalCaughtInScriptCode)
{
    auto* player = ScriptRuntime::New<Game::Player>();
    EXPECT_EQ(ToUtf8(player->TryJump()), "height must not be negative, got -5");
}

// An exception that escapes a script method the engine called is logged with the script stack trace text.
TEST_F(StackTraceUtilityTest, EscapedExceptionIsReportedWithItsTrace)
{
    // The recorder has to exist before Invoke, which reports the exception instead of letting it
    // reach the test.
    ScriptExceptionRecorder exceptions;
    ScriptingInvocation invocation(ScriptRuntime::ClassOf<Game::Player>(), "Run");
    invocation.object = ScriptRuntime::New<Game::Player>();
    // An arbitrary number that must come back as the instanceID of the report.
    invocation.objectInstanceID = 31;
    invocation.Invoke();
    const std::vector<ScriptExceptionRecorder::Entry> reported = exceptions.All();
    // Stops the test here if nothing was reported, as the next line takes a reference to the first
    // entry.
    ASSERT_EQ(reported.size(), 1u);
    const ScriptExceptionRecorder::Entry& entry = reported[0];
    EXPECT_EQ(entry.message, "ArgumentException: height must not be negative, got -1");
    EXPECT_EQ(entry.instanceID, 31);
    const std::string file = __FILE__;
    EXPECT_EQ(entry.processedStackTrace,
              "Game.Player:Jump(Int32) (at " + file + ":" + std::to_string(Game::Player::s_JumpLine) +
                  ")\nGame.Player:Run() (at " + file + ":" + std::to_string(Game::Player::s_RunLine) + ")\n");
    // The raw trace keeps the runtime's "at", offset and "in" form. Searching backwards from
    // position 0 can only match at the start, so this is a prefix check that leaves the line
    // number and the later frames open.
    EXPECT_EQ(entry.stackTrace.rfind("  at Game.Player:Jump(Int32) [0x00000] in " + file, 0), 0u) << entry.stackTrace;
}
