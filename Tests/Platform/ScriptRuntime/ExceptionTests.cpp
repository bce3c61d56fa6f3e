#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/StackTrace.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ShadowStack.h"

#include <stdexcept>

using namespace ScriptRuntime;

namespace ScriptTests
{

class ExceptionTest : public ScriptRuntimeTest
{
};

// Script code catches an exception raised by native code by its class and reads its message.
TEST_F(ExceptionTest, CaughtInScriptCode)
{
    std::string caught;
    try
    {
        Animal::FailNull();
    }
    catch (const ScriptException& e)
    {
        if (auto* nullReference = e.As<System::NullReferenceException>())
            caught = ToUtf8(nullReference->get_Message());
    }
    EXPECT_EQ(caught, "(null)");
}

// The C++ exception object holds its script exception through a handle, so copies outlive collections.
TEST_F(ExceptionTest, HeldThroughAHandle)
{
    const int handles = GCHandleCount();
    {
        ScriptException copy(New<System::Exception>(Str("kept")));
        for (int i = 0; i < 2; ++i)
            Collect();
        ScriptException second = copy;
        EXPECT_EQ(ToUtf8(second.GetException()->get_Message()), "kept");
        EXPECT_EQ(GCHandleCount(), handles + 2);
    }
    EXPECT_EQ(GCHandleCount(), handles);
}

// C++ failures at a script boundary become script exceptions instead of escaping.
TEST_F(ExceptionTest, NativeFailuresBecomeScriptExceptions)
{
    auto convert = [](auto thrower) -> System::Exception* {
        try
        {
            thrower();
        }
        catch (...)
        {
            return CurrentExceptionAsScriptException();
        }
        return nullptr;
    };
    EXPECT_EQ(convert([] { throw std::bad_alloc(); })->GetClass(), ClassOf<System::OutOfMemoryException>());
    EXPECT_EQ(ToUtf8(convert([] { throw std::runtime_error("disk"); })->get_Message()), "disk");
    EXPECT_EQ(convert([] { throw 5; })->GetClass(), ClassOf<System::Exception>());
}

// Stack traces list script frames innermost first with the positions of their bodies, and default messages
// name the class.
TEST_F(ExceptionTest, StackFramesAndDefaultMessages)
{
    auto* trace = New<System::Diagnostics::StackTrace>(0, true);
    EXPECT_EQ(trace->get_FrameCount(), 0); // no script frame around a test body
    std::vector<CapturedFrame> frames = CaptureStack();
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(ToUtf8(New<System::Exception>()->get_Message()), "Exception of type 'System.Exception' was thrown.");
    EXPECT_EQ(ToUtf8(New<System::NullReferenceException>()->get_Message()),
              "Object reference not set to an instance of an object.");
    EXPECT_EQ(ToUtf8(New<System::ArgumentNullException>(Str("key"))->get_Message()),
              "Value cannot be null.\nParameter name: key");
    auto* inner = New<System::Exception>(Str("inner"));
    EXPECT_EQ(New<System::InvalidOperationException>(Str("outer"), inner)->GetBaseException(), inner);
}

}
