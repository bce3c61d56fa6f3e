/*
 * Exercises the script runtime's collections and arrays from C++, pinning the results and the
 * exception names a script would see. Tests run on the shared fixture, build objects with New or
 * ArrayOf, and read contents back through iterators, the typed methods or the non-generic
 * interfaces with boxed values. Expected failures go through Raises, which turns a thrown script
 * exception into its class name. Within a test the steps build on each other, so most expected
 * numbers depend on the calls above them and moving a line changes what follows.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Tests/Platform/ScriptRuntime/Corlib/CorlibTestSupport.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/ArrayGeneric.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/HashSet.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Queue.h"
#include "Platform/ScriptRuntime/Corlib/StringComparer.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace ScriptRuntime;
using System::Collections::Generic::Dictionary;
using System::Collections::Generic::HashSet;
using System::Collections::Generic::KeyValuePair;
using System::Collections::Generic::List;
using System::Collections::Generic::Queue;
using System::Collections::Generic::Stack;

namespace ScriptTests
{

// A key whose three bytes after `tag` are padding.
struct PaddedKey
{
    // One byte here, then three unused ones, because the int32_t that follows has to start at a
    // multiple of four.
    uint8_t tag;
    int32_t value;
};
SCRIPT_STRUCT(PaddedKey);

// An element type no other test makes collections of, so its arrays exist before its IEnumerable does.
struct Reading
{
    int32_t level;
};
SCRIPT_STRUCT(Reading);

}

// Struct keys compare by the fields registered here, so the padding stays out of equality because
// nothing names it. A field added to the struct but not listed here would not take part either.
SCRIPT_DEFINE_STRUCT(ScriptTests, PaddedKey, "Tests", "PaddedKey", ScriptTests::TestImage)
{
    builder.Field<&ScriptTests::PaddedKey::tag>("tag");
    builder.Field<&ScriptTests::PaddedKey::value>("value");
}

SCRIPT_DEFINE_STRUCT(ScriptTests, Reading, "Tests", "Reading", ScriptTests::TestImage)
{
    builder.Field<&ScriptTests::Reading::level>("level");
}

namespace ScriptTests
{

class CollectionTest : public ScriptRuntimeTest
{
};

// Copies the elements into a vector so that a whole list can be compared with one EXPECT_EQ. The
// result is a snapshot: later changes to the list do not reach it.
template <class T>
std::vector<T> Items(List<T>* list)
{
    return std::vector<T>(list->begin(), list->end());
}

// The list's searching, ranges and removal by predicate, with the values a script author expects.
TEST_F(CollectionTest, ListSearchesAndRanges)
{
    auto* list = New<List<int32_t>>();
    for (int32_t value : {5, 3, 8, 1, 9, 2})
        list->Add(value);
    // In {5, 3, 8, 1, 9, 2} the even values are 8 at index 2 and 2 at index 5, which gives the
    // different answers of the first and last searches.
    auto* even = System::Predicate<int32_t>::FromLambda([](int32_t v) { return v % 2 == 0; });
    EXPECT_EQ(list->Find(even), 8);
    EXPECT_EQ(list->FindIndex(even), 2);
    EXPECT_EQ(list->FindLastIndex(even), 5);
    EXPECT_TRUE(list->Exists(even));
    EXPECT_EQ(Items(list->FindAll(even)), (std::vector<int32_t>{8, 2}));
    // The second argument is a count, not an end index: three elements from index 1 are 3, 8, 1.
    EXPECT_EQ(Items(list->GetRange(1, 3)), (std::vector<int32_t>{3, 8, 1}));
    auto* more = ArrayOf<int32_t>::New(2);
    (*more)[0] = 7;
    (*more)[1] = 4;
    list->AddRange(more);
    list->AddRange(list); // a list added to itself is copied first
    // Six values plus the two of the array make eight, and appending the list to itself doubles
    // that to sixteen.
    EXPECT_EQ(list->get_Count(), 16);
    // Each half holds three even values, 8, 2 and 4, so six go and ten stay, in their old order.
    EXPECT_EQ(list->RemoveAll(even), 6);
    EXPECT_EQ(Items(list), (std::vector<int32_t>{5, 3, 1, 9, 7, 5, 3, 1, 9, 7}));
    // Only the first five elements turn round; the second half stays as it was and is cut off by
    // RemoveRange below, which leaves five distinct values to sort.
    list->Reverse(0, 5);
    EXPECT_EQ(Items(list->GetRange(0, 5)), (std::vector<int32_t>{7, 9, 1, 3, 5}));
    list->RemoveRange(5, 5);
    list->Sort();
    EXPECT_EQ(Items(list), (std::vector<int32_t>{1, 3, 5, 7, 9}));
    EXPECT_EQ(list->BinarySearch(7), 3);
    // A missing value gives the complement of the index where it would be inserted: 4 belongs
    // before 5 at index 2, so the answer is ~2, that is -3. The list has to be sorted for either
    // search to mean anything.
    EXPECT_EQ(list->BinarySearch(4), ~2);
    // Start and count are each acceptable, but 3 + 5 runs past the five elements; that is a plain
    // ArgumentException, while a negative start is reported as out of range.
    EXPECT_EQ(Raises([&] { list->GetRange(3, 5); }), "System.ArgumentException");
    EXPECT_EQ(Raises([&] { list->RemoveRange(-1, 1); }), "System.ArgumentOutOfRangeException");
    EXPECT_EQ(Raises([&] { list->Find(nullptr); }), "System.ArgumentNullException");
    // With no match Find returns the element type's default, so a 0 here cannot be told from a
    // found 0; Exists or FindIndex can tell them apart.
    EXPECT_EQ(list->Find(System::Predicate<int32_t>::FromLambda([](int32_t v) { return v > 100; })), 0);
}

// Orders integers from largest to smallest by answering -1 when the first argument is the larger:
// Compare(9, 2) is -1, so 9 comes first. Comparing instead of subtracting keeps the sign right for
// values far apart, where a difference could overflow.
class ReverseOrder : public System::Object, public System::Collections::Generic::IComparer<int32_t>
{
    SCRIPT_CLASS(ReverseOrder)
public:
    int32_t Compare(int32_t a, int32_t b) { return b < a ? -1 : b > a ? 1 : 0; }
};

}

// The interface is declared to the runtime as well as in the C++ base list, and Compare is
// registered under its script name.
SCRIPT_DEFINE_CLASS(ScriptTests::ReverseOrder, System::Object, "Tests", "ReverseOrder", ScriptTests::TestImage)
{
    builder.Implements<System::Collections::Generic::IComparer<int32_t>>();
    builder.Constructor<>();
    builder.Method<&ScriptTests::ReverseOrder::Compare>("Compare");
}

namespace ScriptTests
{

// Sorting by the default order (strings by the invariant culture, NaN first), a comparison delegate and a
// script comparer; a comparer that contradicts itself still sorts within the list, and one that throws comes
// out as System.InvalidOperationException.
TEST_F(CollectionTest, ListSortOrders)
{
    auto* words = New<List<System::String*>>();
    // The accented word shows that the order is not by bytes: its first byte, 0xC3, is greater
    // than 'z', so a byte order would put it after "zebra". A byte order would also put "Apple"
    // ahead of "apple".
    for (const char* word : {"banana", "Apple", "cherry", "apple", "\xC3\xA9lan", "zebra"})
        words->Add(Str(word));
    words->Sort();
    std::vector<std::string> sorted;
    for (System::String* word : *words)
        sorted.push_back(ToUtf8(word));
    EXPECT_EQ(sorted, (std::vector<std::string>{"apple", "Apple", "banana", "cherry", "\xC3\xA9lan", "zebra"}));

    auto* numbers = New<List<double>>();
    for (double value : {3.0, std::nan(""), -1.0, 2.0})
        numbers->Add(value);
    numbers->Sort();
    // NaN is unequal to itself, so EXPECT_EQ could not confirm it; isnan can.
    EXPECT_TRUE(std::isnan((*numbers)[0]));
    EXPECT_EQ((*numbers)[1], -1.0);

    auto* values = New<List<int32_t>>();
    // 37 and 100 share no factor, so the products modulo 100 hit each value from 0 to 99 exactly
    // once in a scrambled order: 0, 37, 74, 11 and so on. That is why the ends of the sorted list
    // are known.
    for (int32_t i = 0; i < 100; ++i)
        values->Add((i * 37) % 100);
    values->Sort(New<ReverseOrder>());
    EXPECT_EQ((*values)[0], 99);
    EXPECT_EQ((*values)[99], 0);
    // The difference is a valid answer here because the values lie between 0 and 99 and cannot
    // overflow.
    values->Sort(System::Comparison<int32_t>::FromLambda([](int32_t a, int32_t b) { return a - b; }));
    EXPECT_EQ((*values)[0], 0);

    // Answers from a counter, not from the values: the order is garbage, but every element stays.
    auto* liar = System::Comparison<int32_t>::FromLambda([counter = 0](int32_t, int32_t) mutable {
        // Successive calls answer -1, 0, 1, -1 and so on whatever the arguments are; the lambda is
        // mutable so that it can keep its count between calls.
        return (counter++ % 3) - 1;
    });
    values->Sort(liar);
    // Sorting a copy by a sound order shows whether the list is still a permutation: if a value
    // had been lost or doubled, some index i would no longer hold i.
    std::vector<int32_t> kept = Items(values);
    std::sort(kept.begin(), kept.end());
    for (int32_t i = 0; i < 100; ++i)
        EXPECT_EQ(kept[size_t(i)], i);

    // The return type is spelled out because the body has no return statement and would otherwise
    // be deduced as void, which is not a comparison's signature.
    auto* thrower = System::Comparison<int32_t>::FromLambda([](int32_t, int32_t) -> int32_t {
        RaiseInvalidCastException("bad comparer");
    });
    // Caught by hand instead of through Raises, because the inner exception has to be examined as
    // well as the outer name. FAIL ends the test if the sort comes back normally.
    try
    {
        values->Sort(thrower);
        FAIL();
    }
    catch (const ScriptException& e)
    {
        EXPECT_STREQ(GetClassFullName(e.GetException()->GetClass()), "System.InvalidOperationException");
        // An ASSERT, so that the test stops here rather than dereference a null inner exception on
        // the next line.
        ASSERT_NE(e.GetException()->get_InnerException(), nullptr);
        EXPECT_STREQ(GetClassFullName(e.GetException()->get_InnerException()->GetClass()), "System.InvalidCastException");
    }
    // Two elements give the sort a pair to compare; Sort is called without a comparer, and the
    // missing order for Animal surfaces as an exception.
    auto* animals = New<List<Animal*>>();
    animals->Add(New<Animal>());
    animals->Add(New<Animal>());
    EXPECT_EQ(Raises([&] { animals->Sort(); }), "System.InvalidOperationException");
}

// Enumeration fails once the collection changed, through the script enumerator and through C++ range loops.
TEST_F(CollectionTest, EnumeratorsFailWhenTheCollectionChanges)
{
    auto* list = New<List<int32_t>>();
    list->Add(1);
    list->Add(2);
    auto* enumerator = list->GetEnumerator();
    ASSERT_TRUE(enumerator->MoveNext());
    // The enumerator is already on the first element. Adding is allowed; it is the enumerator's
    // next step that fails.
    list->Add(3);
    EXPECT_EQ(Raises([&] { enumerator->MoveNext(); }), "System.InvalidOperationException");
    // The list is {1, 2, 3} here. Removing 2 leaves {1, 3}, so a loop that only watched its bounds
    // would carry on to 3 and finish quietly; the exception shows that the change itself is
    // noticed.
    EXPECT_EQ(Raises([&] {
                  for (int32_t value : *list)
                      if (value == 1)
                          list->Remove(2);
              }),
              "System.InvalidOperationException");

    auto* dictionary = New<Dictionary<int32_t, int32_t>>();
    dictionary->Add(1, 1);
    dictionary->Add(2, 2);
    // Removing counts as a change even when the entry removed is the one being visited.
    EXPECT_EQ(Raises([&] { dictionary->ForEach([&](int32_t key, int32_t) { dictionary->Remove(key); }); }),
              "System.InvalidOperationException");
    auto* keys = dictionary->get_Keys()->GetEnumerator();
    // 5 is not a key yet, so this adds an entry. The enumerator belongs to the key view, yet it
    // has to notice a change made to the dictionary behind it.
    dictionary->set_Item(5, 5);
    EXPECT_EQ(Raises([&] { keys->MoveNext(); }), "System.InvalidOperationException");

    // The non-generic view boxes and refuses Current outside the elements.
    auto* walk = reinterpret_cast<System::Collections::IEnumerable*>(list)->GetEnumerator();
    // A new enumerator stands before the first element, so Current has nothing to return until
    // MoveNext has succeeded once.
    EXPECT_EQ(Raises([&] { walk->get_Current(); }), "System.InvalidOperationException");
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(Unbox<int32_t>(walk->get_Current()), 1);
}

// Struct keys equal by their registered fields: two keys with the same fields and different padding bytes are
// the same key (a byte comparison found neither).
TEST_F(CollectionTest, StructKeysCompareByFieldsNotPadding)
{
    PaddedKey stored;
    // The fill has to come before the assignments, since it overwrites the whole struct.
    // Afterwards the padding holds 0xAA in this key and 0x00 in the other, while tag and value
    // agree.
    std::memset(&stored, 0xAA, sizeof stored);
    stored.tag = 7;
    stored.value = 42;
    PaddedKey asked;
    std::memset(&asked, 0x00, sizeof asked);
    asked.tag = 7;
    asked.value = 42;
    // Guards the test itself: if the bytes were equal, the lookups below would succeed under a
    // byte comparison too and prove nothing.
    ASSERT_NE(std::memcmp(&stored, &asked, sizeof stored), 0);
    auto* dictionary = New<Dictionary<PaddedKey, int32_t>>();
    dictionary->Add(stored, 1);
    EXPECT_TRUE(dictionary->ContainsKey(asked));
    // The same duplicate is reported in two ways: the dictionary's Add raises, while the set's Add
    // returns false.
    EXPECT_EQ(Raises([&] { dictionary->Add(asked, 2); }), "System.ArgumentException");
    auto* set = New<HashSet<PaddedKey>>();
    set->Add(stored);
    EXPECT_FALSE(set->Add(asked));
    // Boxed values too.
    EXPECT_TRUE(System::Object::Equals(Box(stored), Box(asked)));
    // Equal values need equal hash codes, or a hashed lookup could miss a key that compares equal.
    EXPECT_EQ(Box(stored)->GetHashCode(), Box(asked)->GetHashCode());
}

// Floating point keys: NaN finds NaN and 0 finds -0, as the default comparer has it.
TEST_F(CollectionTest, FloatingPointKeys)
{
    // Both keys are awkward in IEEE arithmetic: NaN is not equal to itself, while 0.0 and -0.0 are
    // equal but differ in their sign bit. Hashing and equality must both treat each pair as one
    // key for these lookups to work.
    auto* dictionary = New<Dictionary<double, int32_t>>();
    dictionary->Add(std::nan(""), 1);
    dictionary->Add(0.0, 2);
    EXPECT_EQ(dictionary->get_Item(std::nan("")), 1);
    EXPECT_EQ(dictionary->get_Item(-0.0), 2);
    EXPECT_TRUE(dictionary->Remove(std::nan("")));
    EXPECT_EQ(dictionary->get_Count(), 1);
}

// The dictionary: insertion order kept (removed slots reused), the key and value views, pairs, a comparer, and
// the non-generic IDictionary over boxed keys.
TEST_F(CollectionTest, Dictionary)
{
    auto* ages = New<Dictionary<System::String*, int32_t>>(System::StringComparer::get_OrdinalIgnoreCase());
    ages->Add(Str("Grum"), 7);
    ages->Add(Str("Kai"), 9);
    ages->Add(Str("Zed"), 3);
    EXPECT_EQ(ages->get_Item(Str("GRUM")), 7);
    EXPECT_EQ(Raises([&] { ages->Add(Str("kai"), 1); }), "System.ArgumentException");
    EXPECT_TRUE(ages->Remove(Str("kai")));
    // Ann takes the slot that Kai left, so she is listed second, between Grum and Zed, not last.
    // The values then add up to 7 + 5 + 3 = 15.
    ages->set_Item(Str("Ann"), 5);
    std::vector<std::string> keys;
    for (System::String* key : *ages->get_Keys())
        keys.push_back(ToUtf8(key));
    EXPECT_EQ(keys, (std::vector<std::string>{"Grum", "Ann", "Zed"}));
    int32_t total = 0;
    for (int32_t value : *ages->get_Values())
        total += value;
    EXPECT_EQ(total, 15);
    auto* pairs = ages->GetEnumerator();
    ASSERT_TRUE(pairs->MoveNext());
    KeyValuePair<System::String*, int32_t> first = pairs->get_Current();
    EXPECT_EQ(ToUtf8(first.key), "Grum");
    EXPECT_EQ(ToUtf8(Box(first)->ToString()), "[Grum, 7]");
    EXPECT_EQ(ages->get_Keys()->get_Count(), 3);
    EXPECT_EQ(Raises([&] { ages->get_Item(Str("missing")); }), "System.Collections.Generic.KeyNotFoundException");
    EXPECT_EQ(Raises([&] { ages->Add(nullptr, 1); }), "System.ArgumentNullException");

    auto* untyped = static_cast<System::Collections::IDictionary*>(ages);
    // The untyped view goes through the same case-insensitive comparer, so "zed" finds "Zed".
    EXPECT_EQ(Unbox<int32_t>(untyped->get_Item(Str("zed"))), 3);
    EXPECT_EQ(untyped->get_Item(Box(1)), nullptr); // a key of another type is just missing
    // A value of the wrong type raises, unlike a lookup with a key of the wrong type. The failed
    // call adds nothing: the count of 4 below is the three earlier entries and the Bo set next.
    EXPECT_EQ(Raises([&] { untyped->Add(Str("Bo"), Str("not a number")); }), "System.ArgumentException");
    untyped->set_Item(Str("Bo"), Box(1));
    EXPECT_EQ(untyped->get_Count(), 4);
    System::Collections::IDictionaryEnumerator* entries = untyped->GetEnumerator();
    ASSERT_TRUE(entries->MoveNext());
    EXPECT_EQ(ToUtf8(reinterpret_cast<System::String*>(entries->get_Key())), "Grum");
    EXPECT_EQ(Unbox<System::Collections::DictionaryEntry>(entries->get_Current()).Value->GetClass(), ClassOf<int32_t>());
    EXPECT_EQ(untyped->get_Keys()->get_Count(), 4);

    auto* copy = New<Dictionary<System::String*, int32_t>>(ages);
    EXPECT_EQ(copy->get_Count(), 4);
    EXPECT_FALSE(copy->ContainsKey(Str("grum"))); // the copy has the default comparer
    int32_t visited = 0;
    for (const auto& [key, value] : *copy)
        visited += value;
    // The copy has all the entries, 7 + 5 + 3 + 1 = 16, though it did not take over the comparer.
    EXPECT_EQ(visited, 16);
}

// Sets, queues and stacks.
TEST_F(CollectionTest, SetsQueuesAndStacks)
{
    auto* set = New<HashSet<int32_t>>();
    for (int32_t value : {1, 2, 3, 2})
        set->Add(value);
    EXPECT_EQ(set->get_Count(), 3);
    auto* others = New<List<int32_t>>();
    others->Add(3);
    others->Add(4);
    // The set {1, 2, 3} gains only 4 from {3, 4}; the intersection then drops 1 and 2.
    set->UnionWith(others);
    EXPECT_EQ(set->get_Count(), 4);
    set->IntersectWith(others);
    EXPECT_EQ(std::vector<int32_t>(set->begin(), set->end()), (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(set->SetEquals(others));
    // The set is its own argument, so it is read and emptied in the same call; it has to end up
    // empty rather than trip over its own changes.
    set->ExceptWith(set);
    EXPECT_EQ(set->get_Count(), 0);

    auto* queue = New<Queue<System::String*>>();
    for (int32_t i = 0; i < 10; ++i)
        queue->Enqueue(Str(std::to_string(i).c_str()));
    // Seven of ten leave, so 7, 8 and 9 remain and the front of the storage is free for the items
    // added next. Enumeration must follow queue order, 7 to 14, not storage order.
    for (int32_t i = 0; i < 7; ++i)
        queue->Dequeue();
    for (int32_t i = 10; i < 15; ++i)
        queue->Enqueue(Str(std::to_string(i).c_str())); // wraps around the ring
    std::string order;
    for (System::String* item : *queue)
        order += ToUtf8(item) + " ";
    EXPECT_EQ(order, "7 8 9 10 11 12 13 14 ");
    EXPECT_EQ(ToUtf8(queue->Peek()), "7");
    queue->Clear();
    EXPECT_EQ(Raises([&] { queue->Dequeue(); }), "System.InvalidOperationException");

    auto* stack = New<Stack<int32_t>>();
    for (int32_t i = 1; i <= 5; ++i)
        stack->Push(i);
    EXPECT_EQ(stack->Pop(), 5);
    // A stack enumerates from the top down, so the last value pushed comes first; ToArray keeps
    // the same order.
    EXPECT_EQ(std::vector<int32_t>(stack->begin(), stack->end()), (std::vector<int32_t>{4, 3, 2, 1}));
    EXPECT_EQ(stack->ToArray()->Data()[0], 4);
    EXPECT_TRUE(stack->Contains(2));
}

// Arrays are collections like the others: a script can pass one where an IList, ICollection or IEnumerable is
// expected (counted, indexed, enumerated, of fixed size).
TEST_F(CollectionTest, ArraysAreLists)
{
    auto* array = ArrayOf<int32_t>::New(3);
    (*array)[0] = 10;
    (*array)[1] = 20;
    (*array)[2] = 30;
    Class* klass = array->GetClass();
    EXPECT_TRUE(IsSubclassOf(klass, ClassOf<System::Collections::IList>()));
    EXPECT_TRUE(IsSubclassOf(klass, ClassOf<System::Collections::ICollection>()));
    EXPECT_TRUE(IsSubclassOf(klass, ClassOf<System::Collections::IEnumerable>()));
    System::Collections::IList* list = array;
    EXPECT_EQ(list->get_Count(), 3);
    EXPECT_EQ(Unbox<int32_t>(list->get_Item(1)), 20);
    // The boxed value is written into the array's own storage, so the typed read on the next line
    // sees 21.
    list->set_Item(1, Box(21));
    EXPECT_EQ((*array)[1], 21);
    // The box is a new object, so the search has to compare the values inside, not the references.
    EXPECT_EQ(list->IndexOf(Box(30)), 2);
    EXPECT_TRUE(list->Contains(Box(10)));
    EXPECT_FALSE(list->Contains(Str("10")));
    EXPECT_TRUE(list->get_IsFixedSize());
    // Fixed size forbids growing, not writing: set_Item worked above while Add is refused.
    EXPECT_EQ(Raises([&] { list->Add(Box(1)); }), "System.NotSupportedException");
    EXPECT_EQ(Raises([&] { list->get_Item(3); }), "System.IndexOutOfRangeException");
    int32_t sum = 0;
    System::Collections::IEnumerator* walk = list->GetEnumerator();
    while (walk->MoveNext())
        sum += Unbox<int32_t>(walk->get_Current());
    // 10 + 21 + 30, with the 21 written through the interface.
    EXPECT_EQ(sum, 61);
    // The invoke path sees the interfaces too.
    const MethodInfo* count = GetInterfaceMethod(ClassOf<System::Collections::ICollection>(), "get_Count", 0);
    System::Exception* exception = nullptr;
    // The method comes from the interface and the target is the array, so Invoke has to find the
    // array's own implementation; the count comes back boxed.
    EXPECT_EQ(Unbox<int32_t>(Invoke(count, array, nullptr, 0, &exception)), 3);
    auto* strings = ArrayOf<System::String*>::New(2);
    (*strings)[0] = Str("a");
    EXPECT_EQ(static_cast<System::Collections::IList*>(strings)->IndexOf(Str("a")), 0);
}

// One-dimensional arrays are IEnumerable<T> as the generic collections are: casts, interface calls, the
// collections' constructors and reflective calls that take an IEnumerable<T> accept them, whichever of the array
// class and the interface was made first.
TEST_F(CollectionTest, ArraysAreGenericEnumerables)
{
    using System::Collections::Generic::IEnumerable;
    using System::Collections::Generic::IEnumerator;
    // The array is made before the interface class is asked for, the less usual order. Two steps
    // reach the second element, and the third finds the end, after which Current raises again.
    auto* readings = ArrayOf<Reading>::New(2);
    (*readings)[1].level = 5;
    EXPECT_TRUE(IsSubclassOf(readings->GetClass(), ClassOf<IEnumerable<Reading>>()));
    IEnumerator<Reading>* walk = readings->AsEnumerable()->GetEnumerator();
    EXPECT_EQ(Raises([&] { walk->get_Current(); }), "System.InvalidOperationException");
    ASSERT_TRUE(walk->MoveNext());
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(walk->get_Current().level, 5);
    EXPECT_FALSE(walk->MoveNext());
    EXPECT_EQ(Raises([&] { walk->get_Current(); }), "System.InvalidOperationException");

    auto* numbers = ArrayOf<int32_t>::New(3);
    (*numbers)[0] = 3;
    (*numbers)[1] = 1;
    (*numbers)[2] = 3;
    // The same source {3, 1, 3} gives two elements in a set, which drops the repeated 3, and three
    // in a list, which keeps order and duplicates.
    auto* set = New<HashSet<int32_t>>(numbers->AsEnumerable());
    EXPECT_EQ(set->get_Count(), 2);
    auto* list = New<List<int32_t>>(numbers->AsEnumerable());
    EXPECT_EQ(Items(list), (std::vector<int32_t>{3, 1, 3}));
    System::Collections::IEnumerator* plain =
        reinterpret_cast<System::Collections::IEnumerator*>(numbers->AsEnumerable()->GetEnumerator());
    ASSERT_TRUE(plain->MoveNext());
    EXPECT_EQ(Unbox<int32_t>(plain->get_Current()), 3);

    // The reflective path checks the argument against IEnumerable<int>.
    MethodInfo* addRange = FindMethod(list->GetClass(), "AddRange", 1, kFindInstanceOnly);
    ASSERT_NE(addRange, nullptr);
    // The array is a reference, so its pointer is the argument itself, not the address of a
    // variable holding it.
    void* arguments[] = {numbers};
    System::Exception* exception = nullptr;
    Invoke(addRange, list, arguments, 1, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(list->get_Count(), 6);

    // Reference arrays are enumerables of their elements' bases too; value arrays only of their own type.
    auto* words = ArrayOf<System::String*>::New(1);
    EXPECT_TRUE(IsSubclassOf(words->GetClass(), ClassOf<IEnumerable<System::Object*>>()));
    EXPECT_FALSE(IsSubclassOf(numbers->GetClass(), ClassOf<IEnumerable<int64_t>>()));
    // Even with a single element, a two-dimensional array is not an enumerable of its element
    // type.
    EXPECT_FALSE(IsSubclassOf(ArrayOfRank<int32_t, 2>::New(1, 1)->GetClass(), ClassOf<IEnumerable<int32_t>>()));
}

// The static helpers of System.Array.
TEST_F(CollectionTest, ArrayHelpers)
{
    auto* array = ArrayOf<int32_t>::New(5);
    const int32_t values[] = {4, 1, 5, 2, 3};
    std::copy(values, values + 5, array->Data());
    System::Array::Sort(array);
    EXPECT_EQ(std::vector<int32_t>(array->begin(), array->end()), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // The search relies on the sort above it and would mean nothing after the Reverse below.
    EXPECT_EQ(System::Array::BinarySearch(array, 4), 3);
    EXPECT_EQ(System::Array::IndexOf(array, 5), 4);
    System::Array::Reverse(array);
    EXPECT_EQ((*array)[0], 5);
    // Resize replaces the caller's pointer, so array refers to the seven-element result from here
    // on: 5, 4, 3, 2, 1 and two zeros. A null array is accepted as well and becomes a new one, as
    // the next call shows.
    System::Array::Resize(array, 7);
    EXPECT_EQ(array->get_Length(), 7);
    EXPECT_EQ((*array)[6], 0);
    ArrayOf<int32_t>* none = nullptr;
    System::Array::Resize(none, 2);
    EXPECT_EQ(none->get_Length(), 2);
    System::Array::Sort(array, System::Comparison<int32_t>::FromLambda([](int32_t a, int32_t b) { return b - a; }));
    EXPECT_EQ((*array)[0], 5);

    // The object forms sort any element class by the default comparer.
    auto* words = ArrayOf<System::String*>::New(3);
    (*words)[0] = Str("b");
    (*words)[1] = Str("c");
    (*words)[2] = Str("a");
    System::Array::Sort(words);
    EXPECT_EQ(ToUtf8((*words)[0]), "a");
    EXPECT_EQ(System::Array::IndexOf(words, static_cast<System::Object*>(Str("c"))), 2);
    auto* moods = ArrayOf<Mood>::New(2);
    (*moods)[0] = Mood::Angry;
    // The cast picks the form that takes any System.Array. The second slot was never assigned, and
    // Angry moves from the first place to behind it.
    System::Array::Sort(static_cast<System::Array*>(moods));
    EXPECT_EQ((*moods)[1], Mood::Angry);
}

}
