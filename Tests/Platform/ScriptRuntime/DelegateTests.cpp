#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Corlib/AsyncResult.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

#include <atomic>
#include <string>
#include <thread>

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

// BeginInvoke runs the whole chain on another thread and tells the callback; EndInvoke waits, answers the result
// or raises what the call raised, once per call and only for its own delegate.
TEST_F(DelegateTest, BeginInvokeRunsOnAnotherThreadAndEndInvokeAnswersOnce)
{
    using Twice = System::Func<int32_t, int32_t>;
    static std::atomic<std::thread::id> s_CallThread;
    static std::atomic<System::Object*> s_CallbackState{nullptr};
    s_CallbackState = nullptr;
    auto* twice = Twice::FromLambda(
        [](int32_t value)
        {
            s_CallThread = std::this_thread::get_id();
            return value * 2;
        });
    auto* told = DelegateOf<void(System::IAsyncResult*)>::FromLambda<System::AsyncCallback>(
        [](System::IAsyncResult* result) { s_CallbackState = result->get_AsyncState(); });
    System::Object* state = Str("state");
    System::IAsyncResult* call = twice->BeginInvoke(21, told, state);
    EXPECT_FALSE(call->get_CompletedSynchronously());
    EXPECT_EQ(call->get_AsyncState(), state);
    EXPECT_EQ(twice->EndInvoke(call), 42);
    EXPECT_TRUE(call->get_IsCompleted());
    EXPECT_NE(s_CallThread.load(), std::this_thread::get_id());
    while (s_CallbackState.load() == nullptr)
        std::this_thread::yield();
    EXPECT_EQ(s_CallbackState.load(), state);

    EXPECT_THROW(twice->EndInvoke(call), ScriptException); // a second EndInvoke
    auto* other = Twice::FromLambda([](int32_t value) { return value; });
    EXPECT_THROW(other->EndInvoke(call), ScriptException); // another delegate's call
    EXPECT_THROW(other->EndInvoke(nullptr), ScriptException);

    // Every entry of a chain runs; what a call raises comes out of EndInvoke.
    Animal* animal = New<Animal>(1);
    Feeder* feed = Feeder::FromMember<&Animal::Feed>(animal);
    auto* both = static_cast<Feeder*>(System::Delegate::Combine(feed, feed));
    both->EndInvoke(both->BeginInvoke(3, nullptr, nullptr));
    EXPECT_EQ(animal->food, 6);
    auto* raising = Feeder::FromLambda([](int32_t) { RaiseArgumentException("no food"); });
    try
    {
        raising->EndInvoke(raising->BeginInvoke(1, nullptr, nullptr));
        ADD_FAILURE() << "EndInvoke should raise what the call raised";
    }
    catch (const ScriptException& raised)
    {
        EXPECT_TRUE(raised.Is<System::ArgumentException>());
    }

    // Nobody waits for a callback: what it raises is reported.
    static std::atomic<bool> s_Reported{false};
    s_Reported = false;
    SetErrorReporter([](const char* message) {
        if (std::string(message).find("callback raised") != std::string::npos)
            s_Reported = true;
    });
    auto* failing = DelegateOf<void(System::IAsyncResult*)>::FromLambda<System::AsyncCallback>(
        [](System::IAsyncResult*) { RaiseInvalidOperationException("late"); });
    twice->EndInvoke(twice->BeginInvoke(1, failing, nullptr));
    while (!s_Reported.load())
        std::this_thread::yield();
    SetErrorReporter(nullptr);
}

// BeginInvoke and EndInvoke are members of every delegate class, reached by reflection as by C++ callers.
TEST_F(DelegateTest, BeginAndEndInvokeAreRegisteredOnDelegateClasses)
{
    const MethodInfo* begin = FindMethod(ClassOf<Feeder>(), "BeginInvoke", 3, kFindInstanceOnly);
    const MethodInfo* end = FindMethod(ClassOf<Feeder>(), "EndInvoke", 1, kFindInstanceOnly);
    ASSERT_NE(begin, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(begin->GetParameterType(1)->klass, ClassOf<System::AsyncCallback>());
    Animal* animal = New<Animal>(1);
    Feeder* feed = Feeder::FromMember<&Animal::Feed>(animal);
    System::Object* beginArguments[] = {Box(4), nullptr, nullptr};
    System::Exception* exception = nullptr;
    System::Object* call = InvokeBoxed(begin, feed, beginArguments, 3, &exception);
    ASSERT_EQ(exception, nullptr);
    ASSERT_NE(As<System::Runtime::Remoting::Messaging::AsyncResult>(call), nullptr);
    System::Object* endArguments[] = {call};
    InvokeBoxed(end, feed, endArguments, 1, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(animal->food, 4);
}

} // namespace ScriptTests
