#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Statics.h"

namespace ScriptTests
{

class StaticsTest : public ScriptRuntimeTest
{
};

// At shutdown the statics let go of what they hold (else it is never finalised), and only that: a plain static
// value keeps what it was set to, since nothing would set it again.
TEST_F(StaticsTest, ResetDropsReferencesAndKeepsValues)
{
    Animal::s_Favourite = ScriptRuntime::New<Dog>();
    const int32_t recorded = Animal::s_Recorded;
    Animal::Record(7);
    ScriptRuntime::ResetStaticReferences();
    EXPECT_EQ(Animal::s_Favourite, nullptr);
    EXPECT_EQ(Animal::s_Recorded, recorded + 7);
    Animal::s_Recorded = recorded;
}

} // namespace ScriptTests
