#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"

using namespace ScriptRuntime;

namespace ScriptTests
{

class DelegateTest : public ScriptRuntimeTest
{
protected:
    using Feeder = System::Action<int32_t>;
};

// Combined delegates call every method in order; Remove takes out the last occurrence of a whole list.
TEST_F(DelegateTest, CombineInvokeAndRemove)
{
    Animal* small = New<Animal>(1);
    Animal* big = New<Animal>(10);
    Feeder* feedSmall = Feeder::FromMember<&Animal::Feed>(small);
    Feeder* feedBig = Feeder::FromMember<&Animal::Feed>(big);
    Feeder* record = Feeder::FromFunction<&Animal::Record>();

    auto* all = static_cast<Feeder*>(System::Delegate::Combine(
        System::Delegate::Combine(feedSmall, feedBig), System::Delegate::Combine(record, feedSmall)));
    EXPECT_EQ(all->GetInvocationCount(), 4);
    Animal::s_Recorded = 0;
    all->Invoke(2);
    EXPECT_EQ(small->food, 4); // fed twice
    EXPECT_EQ(big->food, 20);
    EXPECT_EQ(Animal::s_Recorded, 2);

    // The last feedSmall goes; the first stays.
    auto* fewer = static_cast<Feeder*>(System::Delegate::Remove(all, Feeder::FromMember<&Animal::Feed>(small)));
    ASSERT_EQ(fewer->GetInvocationCount(), 3);
    EXPECT_EQ(fewer->GetInvocationEntry(0)->get_Target(), small);
    EXPECT_EQ(fewer->GetInvocationEntry(2)->GetMethodRecord()->name, std::string("Record"));

    // A sub-list is removed only as a whole, contiguous run.
    auto* pair = System::Delegate::Combine(feedBig, record);
    EXPECT_EQ(System::Delegate::Remove(fewer, pair)->GetInvocationCount(), 1);
    auto* notContiguous = System::Delegate::Combine(feedSmall, record);
    EXPECT_EQ(System::Delegate::Remove(fewer, notContiguous), fewer);

    EXPECT_EQ(System::Delegate::Remove(feedSmall, feedSmall), nullptr);
    EXPECT_EQ(System::Delegate::Combine(nullptr, feedBig), feedBig);
    EXPECT_TRUE(System::Delegate::op_Equality(feedSmall, Feeder::FromMember<&Animal::Feed>(small)));
    EXPECT_FALSE(System::Delegate::op_Equality(feedSmall, feedBig));
}

// An event gains handlers one by one and later combinations append into the list's spare room: two
// combinations of one delegate must not see each other's handler, nor the delegate they grew from see either.
TEST_F(DelegateTest, CombinationsOfOneDelegateKeepTheirOwnEntries)
{
    Animal* small = New<Animal>(1);
    Animal* big = New<Animal>(10);
    Feeder* feedSmall = Feeder::FromMember<&Animal::Feed>(small);
    Feeder* feedBig = Feeder::FromMember<&Animal::Feed>(big);
    Feeder* record = Feeder::FromFunction<&Animal::Record>();

    ScriptRuntime::Event<Feeder> event;
    for (int i = 0; i < 6; ++i)
        event.add(feedSmall);
    Feeder* six = event.handlers;
    auto* withBig = static_cast<Feeder*>(System::Delegate::Combine(six, feedBig));
    auto* withRecord = static_cast<Feeder*>(System::Delegate::Combine(six, record));
    ASSERT_EQ(six->GetInvocationCount(), 6);
    ASSERT_EQ(withBig->GetInvocationCount(), 7);
    ASSERT_EQ(withRecord->GetInvocationCount(), 7);
    EXPECT_EQ(withBig->GetInvocationEntry(6)->get_Target(), big);
    EXPECT_EQ(withRecord->GetInvocationEntry(6)->GetMethodRecord()->name, std::string("Record"));
    EXPECT_EQ(withRecord->get_Target(), nullptr); // the last entry's

    Animal::s_Recorded = 0;
    six->Invoke(1);
    EXPECT_EQ(small->food, 6);
    EXPECT_EQ(big->food, 0);
    withBig->Invoke(1);
    EXPECT_EQ(big->food, 10);
    EXPECT_EQ(Animal::s_Recorded, 0);
    withRecord->Invoke(1);
    EXPECT_EQ(big->food, 10);
    EXPECT_EQ(Animal::s_Recorded, 1);
    EXPECT_EQ(small->food, 18);

    // Removing from a delegate that shares its list leaves the others as they were.
    auto* fewer = System::Delegate::Remove(withBig, feedSmall);
    EXPECT_EQ(fewer->GetInvocationCount(), 6);
    EXPECT_EQ(fewer->GetInvocationEntry(5)->get_Target(), big);
    EXPECT_EQ(withBig->GetInvocationCount(), 7);
    EXPECT_EQ(withRecord->GetInvocationEntry(6)->GetMethodRecord()->name, std::string("Record"));
    EXPECT_EQ(withRecord->GetInvocationList()->get_Length(), 7);
}

// Delegates to virtual methods call the override of the target's class; results of Func come back typed.
TEST_F(DelegateTest, VirtualTargetsAndResults)
{
    auto* speak = System::Func<System::String*>::FromMember<&Animal::SpeakImpl>(New<Dog>());
    EXPECT_EQ(ToUtf8(speak->Invoke()), "Woof");
    auto* twice = System::Func<int32_t, int32_t>::FromFunction<&Animal::Twice>();
    EXPECT_EQ(twice->Invoke(21), 42);
    auto* arguments = ArrayOf<System::Object*>::New(1);
    (*arguments)[0] = Box(5);
    EXPECT_EQ(Unbox<int32_t>(twice->DynamicInvoke(arguments)), 10);
    EXPECT_THROW(Feeder::Create(nullptr, FindMethod(ClassOf<Animal>(), "Feed", 1, 0)), ScriptException);
}

// A lambda's captured script reference stays alive while only the delegate holds it.
TEST_F(DelegateTest, LambdaCapturesAreSeenByTheCollector)
{
    using Feed = System::Func<int32_t, int32_t>;
    StrongRef<Feed> handle;
    [&]() __attribute__((noinline)) {
        Animal* captured = New<Animal>(3);
        handle.Reset(Feed::FromLambda([captured](int32_t amount) {
            captured->Feed(amount);
            return captured->food;
        }));
    }();
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 10000; ++j)
            New<Animal>(); // would reuse the captured object's memory if it had been freed
        Collect();
    }
    EXPECT_EQ(handle->Invoke(2), 6);
    auto* closureTarget = handle->get_Target();
    ASSERT_NE(closureTarget, nullptr);
    EXPECT_EQ(closureTarget->GetClass(), GetClosureClass());
}

// Events add and remove handlers and invoke what is left.
TEST_F(DelegateTest, Events)
{
    struct Owner
    {
        Event<Feeder> fed;
    } owner;
    Animal* animal = New<Animal>(1);
    Feeder* handler = Feeder::FromMember<&Animal::Feed>(animal);
    owner.fed.add(handler);
    owner.fed.add(handler);
    owner.fed.Invoke(1);
    EXPECT_EQ(animal->food, 2);
    owner.fed.remove(handler);
    owner.fed.Invoke(1);
    EXPECT_EQ(animal->food, 3);
    owner.fed.remove(handler);
    EXPECT_EQ(owner.fed.handlers, nullptr);
    owner.fed.Invoke(1); // nothing to call
}

}
