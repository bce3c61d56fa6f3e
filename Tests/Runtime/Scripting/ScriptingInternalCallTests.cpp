#include "Tests/Runtime/Scripting/ScriptingTestClasses.h"

#include "Runtime/Scripting/ScriptingInternalCalls.h"

namespace
{
void First()
{
}
void Second()
{
}
void SetPosition()
{
}
}

class ScriptingInternalCallTest : public ScriptingTest
{
};

// Resolution uses the whole text, then the text cut at "("; the last registration of a name wins.
TEST_F(ScriptingInternalCallTest, RegistrationAndResolution)
{
    RegisterInternalCall("OrrinEngine.Transform::INTERNAL_set_position", reinterpret_cast<const void*>(&SetPosition));
    EXPECT_EQ(ResolveInternalCall("OrrinEngine.Transform::INTERNAL_set_position(OrrinEngine.Vector3&)"),
              reinterpret_cast<const void*>(&SetPosition));
    EXPECT_EQ(ResolveInternalCall("OrrinEngine.Transform::INTERNAL_set_position"),
              reinterpret_cast<const void*>(&SetPosition));
    EXPECT_EQ(ResolveInternalCall("OrrinEngine.Transform::Unregistered"), nullptr);
    // A registered name that is only a prefix of the part before "(" does not match.
    EXPECT_EQ(ResolveInternalCall("OrrinEngine.Transform::INTERNAL_set_positionX(OrrinEngine.Vector3&)"), nullptr);
    EXPECT_EQ(ResolveInternalCall(nullptr), nullptr);

    RegisterInternalCall("OrrinEngine.Test::Twice", reinterpret_cast<const void*>(&First));
    RegisterInternalCall("OrrinEngine.Test::Twice", reinterpret_cast<const void*>(&Second));
    EXPECT_EQ(ResolveInternalCall("OrrinEngine.Test::Twice()"), reinterpret_cast<const void*>(&Second));
}
