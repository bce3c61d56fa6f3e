/*
 * Exercises calling script methods through their metadata records. Methods are looked up on Animal
 * by name, then called either with an array of raw pointers or with boxed objects. In the raw form
 * a value or enum travels as the address of its storage, a reference as the object pointer itself,
 * and a by-reference parameter as the address of the caller's variable. Results come back as
 * objects, with values boxed, and failures come back through the exception slot with a null
 * result.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ShadowStack.h"

#include <cstring>

using namespace ScriptRuntime;

namespace ScriptTests
{

class InvokeTest : public ScriptRuntimeTest
{
protected:
    // A count of -1 accepts any number of parameters, and flags of 0 admit both static and
    // instance methods. An unknown name gives null, which the invocation would report as a missing
    // method.
    static MethodInfo* Method(const char* name, int32_t count = -1)
    {
        return FindMethod(ClassOf<Animal>(), name, count, 0);
    }
};

// Value and reference arguments, out strings, by-reference structs, enums and boxed results.
TEST_F(InvokeTest, ArgumentsAndResults)
{
    // The constructor argument sets legs, which Add includes in its sum: 3 + 2 + 5 = 10.
    Animal* animal = New<Animal>(3);
    System::Exception* exception = nullptr;

    int32_t a = 2, b = 5;
    void* addArguments[] = {&a, &b};
    System::Object* sum = Invoke(Method("Add"), animal, addArguments, 2, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(sum->GetClass(), ClassOf<int32_t>());
    EXPECT_EQ(Unbox<int32_t>(sum), 10);

    // The string goes in as its own pointer, while head and tail go in by address so the callee
    // can replace them. The stale text in tail shows that an old value is overwritten; the split
    // happens at the first space only.
    System::String* head = nullptr;
    System::String* tail = Str("stale");
    void* splitArguments[] = {Str("hello brave world"), &head, &tail};
    // A void method also returns null, so a null result alone does not mean failure; only the
    // exception slot tells the two apart.
    EXPECT_EQ(Invoke(Method("Split"), nullptr, splitArguments, 3, &exception), nullptr); // void
    EXPECT_EQ(ToUtf8(head), "hello");
    EXPECT_EQ(ToUtf8(tail), "brave world");

    // A 3-4-5 triangle: the square root of 9 + 16 is 5.
    Point point{3.0f, 4.0f};
    void* lengthArguments[] = {&point};
    EXPECT_FLOAT_EQ(Unbox<float>(Invoke(Method("Length"), nullptr, lengthArguments, 1, &exception)), 5.0f);
    // The array looks the same as for Length, but here the parameter is by reference. The animal
    // ends with the incoming x of 3 while the caller's point becomes 4, so the callee worked on
    // this storage and not on a copy.
    void* moveArguments[] = {&point};
    Invoke(Method("Move"), animal, moveArguments, 1, &exception);
    EXPECT_FLOAT_EQ(animal->position.x, 3.0f);
    EXPECT_FLOAT_EQ(point.x, 4.0f); // written back through the reference

    Mood mood = Mood::Calm;
    void* moodArguments[] = {&mood};
    EXPECT_TRUE(Unbox<bool>(Invoke(Method("IsCalm"), animal, moodArguments, 1, &exception)));
    EXPECT_EQ(exception, nullptr);
}

// Virtual methods invoked through the base method run the target's override.
TEST_F(InvokeTest, VirtualTargets)
{
    System::Exception* exception = nullptr;
    // The record found is Animal's own Speak; the Dog target alone makes the call end in the
    // override.
    System::Object* text = Invoke(Method("Speak"), New<Dog>(), nullptr, 0, &exception);
    EXPECT_EQ(ToUtf8(reinterpret_cast<System::String*>(text)), "Woof");
    int32_t value = 21;
    void* arguments[] = {&value};
    EXPECT_EQ(Unbox<int32_t>(Invoke(Method("Twice"), New<Dog>(), arguments, 1, &exception)), 42); // static ignores it
}

// Misuse never crashes: each case becomes a script exception with a clear message.
TEST_F(InvokeTest, BadCallsRaiseScriptExceptions)
{
    Animal* animal = New<Animal>();
    int32_t a = 1;
    void* one[] = {&a};
    // Serves three cases: as three arguments it is too many for Twice, its first entry is an
    // Animal where Split wants a string, and from its second entry on it offers a null where Twice
    // needs the address of a value.
    void* wrongObject[] = {New<Animal>(), nullptr, nullptr};
    // Each row breaks one thing. The two bad-target rows pass a count of 2, which matches Add, so
    // the target is the only reason left to refuse the call.
    const struct
    {
        const char* name;
        MethodInfo* method;
        System::Object* target;
        void** arguments;
        int32_t count;
        Class* expected;
        const char* text;
    } cases[] = {
        {"null method", nullptr, animal, nullptr, 0, ClassOf<System::ArgumentNullException>(), "method"},
        {"null target", Method("Add"), nullptr, one, 2, ClassOf<System::Reflection::TargetException>(),
         "Non-static method requires a target."},
        {"wrong target", Method("Add"), Str("x"), one, 2, ClassOf<System::Reflection::TargetException>(),
         "Object does not match target type."},
        {"too few", Method("Add"), animal, one, 1, ClassOf<System::Reflection::TargetParameterCountException>(),
         "Parameter count mismatch."},
        {"too many", Method("Twice"), nullptr, wrongObject, 3,
         ClassOf<System::Reflection::TargetParameterCountException>(), "Parameter count mismatch."},
        {"wrong reference type", Method("Split"), nullptr, wrongObject, 3, ClassOf<System::ArgumentException>(),
         "Object of type 'Tests.Animal' cannot be converted to type 'System.String'"},
        {"missing value", Method("Twice"), nullptr, wrongObject + 1, 1, ClassOf<System::ArgumentException>(),
         "Missing value for argument 0"},
    };
    for (const auto& c : cases)
    {
        // Declared inside the loop so that an exception left by an earlier case cannot satisfy the
        // checks of a later one.
        System::Exception* exception = nullptr;
        EXPECT_EQ(Invoke(c.method, c.target, c.arguments, c.count, &exception), nullptr) << c.name;
        ASSERT_NE(exception, nullptr) << c.name;
        EXPECT_EQ(exception->GetClass(), c.expected) << c.name;
        EXPECT_NE(ToUtf8(exception->get_Message()).find(c.text), std::string::npos)
            << c.name << ": " << ToUtf8(exception->get_Message());
    }
}

// An exception raised by native code inside a script method comes back through the out slot with the
// method's frame, and the invocation's frame is gone afterwards.
TEST_F(InvokeTest, ExceptionsComeBackWithTheirFrames)
{
    // Taken before the call and compared at the end, to show that the frame is popped on the
    // exception path as well.
    const int depth = GetStackDepth();
    System::Exception* exception = nullptr;
    void* arguments[] = {Str("bad value")};
    Invoke(Method("Fail"), New<Animal>(), arguments, 1, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->GetClass(), ClassOf<System::ArgumentException>());
    EXPECT_EQ(ToUtf8(exception->get_Message()), "bad value");
    ASSERT_GE(exception->GetCapturedFrameCount(), 1);
    // Frame 0 is the method that raised the exception.
    const CapturedFrame& frame = exception->GetCapturedFrames()[0];
    EXPECT_EQ(frame.method, Method("Fail"));
    ASSERT_NE(frame.file, nullptr);
    EXPECT_NE(std::strstr(frame.file, "TestClasses.cpp"), nullptr);
    EXPECT_GT(frame.line, 0);
    const std::string trace = ToUtf8(exception->get_StackTrace());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // the file path and line that follow are left open.
    EXPECT_EQ(trace.rfind("  at Tests.Animal:Fail(String) [0x00000] in ", 0), 0u) << trace;
    EXPECT_EQ(GetStackDepth(), depth);
}

// Reflection-style invocation checks boxed value arguments too and fills by-reference slots.
TEST_F(InvokeTest, BoxedArguments)
{
    System::Exception* exception = nullptr;
    // With legs at 0 the sum is just 2 + 3 = 5.
    System::Object* arguments[] = {Box(2), Box(3)};
    EXPECT_EQ(Unbox<int32_t>(InvokeBoxed(Method("Add"), New<Animal>(0), arguments, 2, &exception)), 5);
    // A boxed float is not converted to the integer parameter, even though 2.0 would fit exactly.
    System::Object* wrong[] = {Box(2.0f), Box(3)};
    InvokeBoxed(Method("Add"), New<Animal>(0), wrong, 2, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->GetClass(), ClassOf<System::ArgumentException>());
    // In the boxed form the array entries themselves are the by-reference slots: they start null
    // and hold the two parts after the call.
    System::Object* split[] = {Str("a b"), nullptr, nullptr};
    InvokeBoxed(Method("Split"), nullptr, split, 3, &exception);
    // The slot still held the ArgumentException of the previous call, so null here also shows that
    // a successful call clears it.
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(ToUtf8(reinterpret_cast<System::String*>(split[2])), "b");
}

}
