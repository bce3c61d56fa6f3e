/*
 * Checks that the engine's script exception keeps its message, inner exception and result code,
 * whether it is constructed directly, restored from serialised data or raised from native code.
 * The last path formats the message and arrives as a C++ ScriptException wrapping the script
 * object.
 */
#include "Tests/ScriptApi/ScriptApiTest.h"

#include "Platform/ScriptRuntime/Corlib/Serialization.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptApi/OrrinException.h"

using OrrinEngine::OrrinException;
using ScriptRuntime::New;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

class OrrinExceptionTest : public ScriptApiTest
{
};

// The constructors store the message (the fixed default when none) and the engine's result code.
TEST_F(OrrinExceptionTest, Constructors)
{
    OrrinException* plain = New<OrrinException>();
    EXPECT_EQ(ToUtf8(plain->get_Message()), "A Orrin Runtime error occurred!");
    // The literal is unsigned in C++, so it is cast to the signed type that the result code is
    // read as.
    EXPECT_EQ(plain->get_HResult(), int32_t(0x80004003));
    auto* inner = New<System::Exception>(Str("cause"));
    OrrinException* wrapped = New<OrrinException>(Str("refused"), inner);
    EXPECT_EQ(ToUtf8(wrapped->get_Message()), "refused");
    EXPECT_EQ(wrapped->get_InnerException(), inner);
    EXPECT_EQ(wrapped->get_HResult(), OrrinException::Result);

    // The restoring constructor looks its values up by these entry names. The stored code 7 must
    // win over the class's fixed result code.
    auto* info = New<System::Runtime::Serialization::SerializationInfo>();
    info->AddValue(Str("Message"), Str("restored"));
    info->AddValue(Str("HResult"), ScriptRuntime::Box(int32_t(7)));
    OrrinException* restored = New<OrrinException>(info, System::Runtime::Serialization::StreamingContext{0});
    EXPECT_EQ(ToUtf8(restored->get_Message()), "restored");
    EXPECT_EQ(restored->get_HResult(), 7);
}

// The engine raises the engine assembly's class through the backend.
TEST_F(OrrinExceptionTest, RaisedByTheEngine)
{
    try
    {
        RaiseOrrinException("Texture %dx%d is too large", 9000, 9000);
        // Reached only when nothing was raised, which would otherwise let the test pass unnoticed.
        ADD_FAILURE();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        // The class is asserted first, so the later checks run only on an exception of the
        // expected type.
        ASSERT_TRUE(e.Is<OrrinException>());
        EXPECT_EQ(ToUtf8(e.GetException()->get_Message()), "Texture 9000x9000 is too large");
        EXPECT_EQ(e.GetException()->get_HResult(), OrrinException::Result);
    }
}
