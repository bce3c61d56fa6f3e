#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Heap.h"

using namespace ScriptRuntime;

namespace ScriptTests
{

// A base whose constructor takes a collaborator, and a derived class that makes that collaborator while its base
// is being initialised, as a lazily made default does on its first use.
class Litter : public System::Object
{
    SCRIPT_CLASS(Litter)
public:
    explicit Litter(Animal* mother) : mother(mother) {}
    Animal* mother = nullptr;
};

class Kennel : public Litter
{
    SCRIPT_CLASS(Kennel)
public:
    Kennel() : Litter(New<Animal>(3)) {}
};

}

SCRIPT_DEFINE_CLASS(ScriptTests::Litter, System::Object, "Tests", "Litter", ScriptTests::TestImage)
{
    builder.Field<&ScriptTests::Litter::mother>("mother");
}

SCRIPT_DEFINE_CLASS(ScriptTests::Kennel, ScriptTests::Litter, "Tests", "Kennel", ScriptTests::TestImage)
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
    Kennel* kennel = New<Kennel>();
    EXPECT_EQ(kennel->GetClass(), ClassOf<Kennel>());
    ASSERT_NE(kennel->mother, nullptr);
    EXPECT_EQ(kennel->mother->GetClass(), ClassOf<Animal>());
    EXPECT_EQ(kennel->mother->legs, 3);
}

}
