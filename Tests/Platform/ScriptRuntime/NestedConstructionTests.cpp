#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Heap.h"

using namespace ScriptRuntime;

namespace ScriptTests
{

// A base whose constructor takes a collaborator, and a derived class that makes that collaborator while its base
// is being initialised, as a lazily made default does on its first use.
class Brood : public System::Object
{
    SCRIPT_CLASS(Brood)
public:
    explicit Brood(Animal* mother) : mother(mother) {}
    Animal* mother = nullptr;
};

class Nest : public Brood
{
    SCRIPT_CLASS(Nest)
public:
    Nest() : Brood(New<Animal>(3)) {}
};

}

SCRIPT_DEFINE_CLASS(ScriptTests::Brood, System::Object, "Tests", "Brood", ScriptTests::TestImage)
{
    builder.Field<&ScriptTests::Brood::mother>("mother");
}

SCRIPT_DEFINE_CLASS(ScriptTests::Nest, ScriptTests::Brood, "Tests", "Nest", ScriptTests::TestImage)
{
}

namespace ScriptTests
{

class NestedConstructionTest : public ScriptRuntimeTest
{
};

// The object made inside the base initialiser takes its own class, and the outer object still gets its class.
TEST_F(NestedConstructionTest, AnObjectMadeWhileItsOwnerIsInitialisedLeavesTheOwnersClass)
{
    Nest* nest = New<Nest>();
    EXPECT_EQ(nest->GetClass(), ClassOf<Nest>());
    ASSERT_NE(nest->mother, nullptr);
    EXPECT_EQ(nest->mother->GetClass(), ClassOf<Animal>());
    EXPECT_EQ(nest->mother->legs, 3);
}

}
