#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"

using namespace ScriptRuntime;

namespace ScriptTests
{

namespace
{
int32_t NativeDouble(int32_t value)
{
    return value * 2;
}

int32_t ScriptSideDouble(int32_t value)
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(int32_t), "Tests.Native::Double(System.Int32)")(value);
}

int32_t ScriptSideMissing()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "Tests.Native::Missing()")();
}
}

class InternalCallTest : public ScriptRuntimeTest
{
};

// A script method resolves its internal call once through its slot; a missing one is a script exception
// naming it, never a call through null.
TEST_F(InternalCallTest, ScriptSideSlots)
{
    AddInternalCall("Tests.Native::Double", reinterpret_cast<InternalCallFunction>(&NativeDouble));
    EXPECT_EQ(ScriptSideDouble(21), 42);
    try
    {
        ScriptSideMissing();
        ADD_FAILURE() << "no exception";
    }
    catch (const ScriptException& e)
    {
        EXPECT_TRUE(e.Is<System::MissingMethodException>());
        EXPECT_NE(std::string(e.what()).find("Tests.Native::Missing()"), std::string::npos) << e.what();
    }
}

}
