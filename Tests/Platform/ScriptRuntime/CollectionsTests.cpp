/*
 * Exercises the script runtime's list, dictionary, stack and string builder from C++, on objects
 * made with New, Str and Box. Most calls go straight to the C++ members, where a refused operation
 * surfaces as a thrown ScriptException. ListMetadata also goes through the class records: it finds
 * methods by name and runs them with Invoke, which reports a script exception through a pointer
 * instead.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Stack.h"
#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"

using namespace ScriptRuntime;
using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

namespace ScriptTests
{

class CollectionsTest : public ScriptRuntimeTest
{
};

// The list keeps order through growth, insertion and removal, and refuses bad indices with a script exception.
TEST_F(CollectionsTest, List)
{
    auto* list = New<List<int32_t>>();
    for (int32_t i = 0; i < 10; ++i)
        list->Add(i);
    list->Insert(0, -1);
    // This removes by index: after the insert at the front, index 5 holds the value 4. Remove(9)
    // below goes by value instead.
    list->RemoveAt(5);
    EXPECT_TRUE(list->Remove(9));
    EXPECT_FALSE(list->Remove(42));
    std::vector<int32_t> values(list->begin(), list->end());
    EXPECT_EQ(values, (std::vector<int32_t>{-1, 0, 1, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(list->IndexOf(5), 5);
    // Nine items are left, so 9 is the first index past the end.
    EXPECT_THROW(list->get_Item(9), ScriptException);
    EXPECT_THROW(list->Insert(11, 0), ScriptException);
    EXPECT_EQ(list->ToArray()->get_Length(), 9);

    // Strings compare by content.
    auto* names = New<List<System::String*>>();
    names->Add(Str("a"));
    EXPECT_TRUE(names->Contains(Str("a")));
}

// The list class is the core library's List`1: its items field is the second declared one, and the metadata
// methods work on instances made from C++.
TEST_F(CollectionsTest, ListMetadata)
{
    Class* klass = ClassOf<List<float>>();
    EXPECT_STREQ(klass->name, "List`1");
    EXPECT_EQ(klass->image, GetCorlibImage());
    EXPECT_EQ(klass, ClassOf<List<float>>());
    EXPECT_NE(klass, ClassOf<List<int32_t>>());
    klass->EnsureReady();
    ASSERT_GE(klass->fields.size(), 2u);
    EXPECT_STREQ(klass->fields[1]->name, "_items");
    EXPECT_EQ(klass->fields[1]->GetType()->klass, GetArrayClass(ClassOf<float>(), 1));

    auto* list = New<List<float>>();
    System::Exception* exception = nullptr;
    float value = 2.5f;
    // Invoke takes the address of each value-type argument, so the float is passed by pointer.
    void* arguments[] = {&value};
    Invoke(FindMethod(klass, "Add", 1, 0), list, arguments, 1, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(list->get_Count(), 1);
    EXPECT_FLOAT_EQ((*list)[0], 2.5f);
    // The count comes back as a boxed object and has to be unboxed before the comparison.
    EXPECT_EQ(Unbox<int32_t>(Invoke(FindMethod(klass, "get_Count", 0, 0), list, nullptr, 0, &exception)), 1);
}

// The dictionary finds keys by content, survives growth and reuses removed slots.
TEST_F(CollectionsTest, Dictionary)
{
    auto* ages = New<Dictionary<System::String*, int32_t>>();
    for (int32_t i = 0; i < 100; ++i)
        ages->Add(Str(("key" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(ages->get_Count(), 100);
    EXPECT_EQ(ages->get_Item(Str("key42")), 42);
    EXPECT_TRUE(ages->Remove(Str("key42")));
    EXPECT_FALSE(ages->ContainsKey(Str("key42")));
    // set_Item adds the missing key, whereas Add below throws for a key already present.
    ages->set_Item(Str("key42"), 7);
    int32_t found = 0;
    EXPECT_TRUE(ages->TryGetValue(Str("key42"), found));
    EXPECT_EQ(found, 7);
    EXPECT_THROW(ages->Add(Str("key1"), 0), ScriptException);
    EXPECT_THROW(ages->get_Item(Str("missing")), ScriptException);
    EXPECT_THROW(ages->Add(nullptr, 0), ScriptException);
    // One key was removed and put back and the refused Adds stored nothing, so 100 entries remain.
    // Visiting a stale slot would raise the count.
    int32_t visited = 0;
    ages->ForEach([&](System::String*, int32_t) { ++visited; });
    EXPECT_EQ(visited, 100);
    Class* klass = ClassOf<Dictionary<System::String*, int32_t>>();
    EXPECT_STREQ(klass->name, "Dictionary`2");
    EXPECT_EQ(klass->genericArguments[1], ClassOf<int32_t>());
}

// The untyped stack and the string builder.
TEST_F(CollectionsTest, StackAndStringBuilder)
{
    auto* stack = New<System::Collections::Stack>();
    stack->Push(Box(1));
    stack->Push(Str("top"));
    EXPECT_EQ(ToUtf8(reinterpret_cast<System::String*>(stack->Pop())), "top");
    // This is a second box of 1, so the match has to be by value and not by reference.
    EXPECT_TRUE(stack->Contains(Box(1)));
    stack->Pop();
    EXPECT_THROW(stack->Pop(), ScriptException);

    // The text outgrows the capacity of 2 at once, so the appends also test growth.
    auto* builder = New<System::Text::StringBuilder>(2);
    // The cast picks the overload for objects, which appends the boxed float's text.
    builder->Append(Str("line "))->Append(42)->Append(u'!')->Append(static_cast<System::Object*>(Box(1.5f)));
    // Three UTF-8 bytes that encode one character, the euro sign.
    builder->AppendUtf8("\xE2\x82\xAC");
    EXPECT_EQ(ToUtf8(builder->ToString()), "line 42!1.5\xE2\x82\xAC");
    // Cuts the text after its fourth character, which drops the space too.
    builder->set_Length(4);
    EXPECT_EQ(ToUtf8(builder->BuilderToString()), "line");
}

}
