#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"

#include <cstring>

using namespace ScriptRuntime;

namespace ScriptTests
{

// Generic methods: SizeOf<T>() with two compiled instances, and Open<T>(int) that has none.
class Shelter : public System::Object
{
    SCRIPT_CLASS(Shelter)
public:
    template <class T>
    static int32_t SizeOf()
    {
        return int32_t(sizeof(T));
    }
};

class ShelterBranch : public Shelter
{
    SCRIPT_CLASS(ShelterBranch)
};

}

SCRIPT_DEFINE_CLASS(ScriptTests::Shelter, System::Object, "Tests", "Shelter", ScriptTests::TestImage)
{
    using ScriptTests::Shelter;
    builder.GenericMethod<System::Object*(int32_t)>("Open", 1);
    builder.GenericMethod<int32_t()>("SizeOf", 1, kMethodPublic | kMethodStatic);
    builder.GenericInstance<&Shelter::SizeOf<int32_t>, int32_t>("SizeOf");
    builder.GenericInstance<&Shelter::SizeOf<double>, double>("SizeOf");
}

SCRIPT_DEFINE_CLASS(ScriptTests::ShelterBranch, ScriptTests::Shelter, "Tests", "ShelterBranch", ScriptTests::TestImage)
{
}

namespace ScriptTests
{

namespace
{
MethodInfo* Definition(Class* klass, const char* name)
{
    klass->EnsureReady();
    for (MethodInfo* method : klass->methods)
        if (method->genericDefinition && std::strcmp(method->name, name) == 0)
            return method;
    return nullptr;
}
}

class GenericMethodTest : public ScriptRuntimeTest
{
};

// Lookups by name pass over definitions that have no instance and find the instances, through the parent walk
// too; the cached and uncached lookups agree.
TEST_F(GenericMethodTest, LookupSkipsDefinitionsAndFindsInstances)
{
    Class* shelter = ClassOf<Shelter>();
    Class* branch = ClassOf<ShelterBranch>();
    for (Class* klass : {shelter, branch})
    {
        EXPECT_EQ(FindMethod(klass, "Open", -1, 0), nullptr);
        EXPECT_EQ(FindMethod(klass, "Open", 1, 0), nullptr);
        EXPECT_EQ(FindMethodUncached(klass, "Open", -1, 0), nullptr);
        MethodInfo* found = FindMethod(klass, "SizeOf", 0, kFindStaticOnly);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found, FindMethodUncached(klass, "SizeOf", 0, kFindStaticOnly));
        EXPECT_FALSE(found->genericDefinition);
        EXPECT_EQ(found->genericMethodDefinition, Definition(shelter, "SizeOf"));
        ASSERT_EQ(found->genericArguments.size(), 1u);
        EXPECT_EQ(found->genericArguments[0], ClassOf<int32_t>()); // the first declared instance
    }
    EXPECT_EQ(FindMethod(branch, "SizeOf", 0, kFindDeclaredOnly), nullptr);
    // The definitions are still declared members of the class.
    ASSERT_NE(Definition(shelter, "Open"), nullptr);
    EXPECT_EQ(Definition(shelter, "Open")->genericParameterCount, 1);
}

// Instantiation gives the compiled instance for those arguments, which runs; anything else gives null, and a
// definition itself cannot be invoked.
TEST_F(GenericMethodTest, InstantiationAndInvocation)
{
    Class* shelter = ClassOf<Shelter>();
    MethodInfo* sizeOf = Definition(shelter, "SizeOf");
    ASSERT_NE(sizeOf, nullptr);
    Class* doubleClass = ClassOf<double>();
    MethodInfo* ofDouble = MakeGenericMethod(sizeOf, &doubleClass, 1);
    ASSERT_NE(ofDouble, nullptr);
    EXPECT_EQ(ofDouble->genericMethodDefinition, sizeOf);
    EXPECT_EQ(Unbox<int32_t>(InvokeOrThrow(ofDouble, nullptr, nullptr, 0)), 8);

    Class* floatClass = ClassOf<float>();
    Class* two[] = {doubleClass, doubleClass};
    EXPECT_EQ(MakeGenericMethod(sizeOf, &floatClass, 1), nullptr); // never compiled
    EXPECT_EQ(MakeGenericMethod(sizeOf, two, 2), nullptr);
    EXPECT_EQ(MakeGenericMethod(ofDouble, &doubleClass, 1), nullptr); // not a definition
    EXPECT_EQ(MakeGenericMethod(Definition(shelter, "Open"), &doubleClass, 1), nullptr);
    EXPECT_EQ(MakeGenericMethod(nullptr, &doubleClass, 1), nullptr);

    System::Exception* exception = nullptr;
    EXPECT_EQ(Invoke(sizeOf, nullptr, nullptr, 0, &exception), nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_TRUE(IsInstanceOf(exception, ClassOf<System::InvalidOperationException>()));
}

}
