#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"

using namespace ScriptRuntime;

namespace ScriptTests
{

namespace
{
int g_Destroyed = 0;
struct Sentinel
{
    ~Sentinel() { ++g_Destroyed; }
};

Enumerator Guarded()
{
    Sentinel sentinel;
    co_yield Str("first");
    co_yield Str("second");
}

Enumerator Throwing()
{
    co_yield nullptr;
    RaiseInvalidOperationException("broken step");
}
}

class EnumeratorTest : public ScriptRuntimeTest
{
};

// An enumerator is driven step by step: each MoveNext runs to the next co_yield and Current shows its value.
TEST_F(EnumeratorTest, StepsOneYieldAtATime)
{
    System::Collections::IEnumerator* counter = Animal::Count(3);
    std::vector<int32_t> seen;
    while (counter->MoveNext())
        seen.push_back(Unbox<int32_t>(counter->get_Current()));
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(counter->MoveNext()); // stays finished
    EXPECT_THROW(counter->Reset(), ScriptException);
}

// The engine drives enumerators by metadata: the method returns IEnumerator and the interface's MoveNext and
// get_Current resolve on the enumerator's class.
TEST_F(EnumeratorTest, DrivenThroughTheInterfaceMethods)
{
    MethodInfo* count = FindMethod(ClassOf<Animal>(), "Count", 1, 0);
    EXPECT_EQ(count->GetReturnType()->klass, ClassOf<System::Collections::IEnumerator>());
    int32_t to = 2;
    void* arguments[] = {&to};
    System::Exception* exception = nullptr;
    System::Object* enumerator = Invoke(count, nullptr, arguments, 1, &exception);
    ASSERT_NE(enumerator, nullptr);
    Class* interfaceClass = ClassOf<System::Collections::IEnumerator>();
    MethodInfo* moveNext = GetVirtualMethod(enumerator->GetClass(), FindMethod(interfaceClass, "MoveNext", 0, 0));
    MethodInfo* current = GetVirtualMethod(enumerator->GetClass(), FindMethod(interfaceClass, "get_Current", 0, 0));
    ASSERT_NE(moveNext, nullptr);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(Unbox<bool>(Invoke(moveNext, enumerator, nullptr, 0, &exception)));
    EXPECT_EQ(Unbox<int32_t>(Invoke(current, enumerator, nullptr, 0, &exception)), 1);
    EXPECT_TRUE(Unbox<bool>(Invoke(moveNext, enumerator, nullptr, 0, &exception)));
    EXPECT_FALSE(Unbox<bool>(Invoke(moveNext, enumerator, nullptr, 0, &exception)));
    EXPECT_EQ(exception, nullptr);
}

// Dispose ends the body early and runs its locals' destructors; finishing runs them as well.
TEST_F(EnumeratorTest, DisposeAndFinishDestroyTheBody)
{
    g_Destroyed = 0;
    Enumerator early = Guarded();
    early.GetEnumerator()->MoveNext();
    EXPECT_EQ(g_Destroyed, 0);
    As<System::IDisposable>(early.GetObject())->Dispose();
    EXPECT_EQ(g_Destroyed, 1);
    EXPECT_FALSE(early.GetEnumerator()->MoveNext());

    Enumerator full = Guarded();
    while (full.GetEnumerator()->MoveNext())
    {
    }
    EXPECT_EQ(g_Destroyed, 2);
}

// An exception in a step reaches the caller of MoveNext and ends the enumerator.
TEST_F(EnumeratorTest, ExceptionsLeaveThroughMoveNext)
{
    System::Collections::IEnumerator* enumerator = Throwing();
    EXPECT_TRUE(enumerator->MoveNext());
    try
    {
        enumerator->MoveNext();
        ADD_FAILURE() << "no exception";
    }
    catch (const ScriptException& e)
    {
        EXPECT_TRUE(e.Is<System::InvalidOperationException>());
        EXPECT_STREQ(e.what(), "InvalidOperationException: broken step");
    }
    EXPECT_FALSE(enumerator->MoveNext());
}

}
