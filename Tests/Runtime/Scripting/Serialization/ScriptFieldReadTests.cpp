#include "Tests/Runtime/Scripting/Serialization/ScriptFieldTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace FieldGame;
using FieldEngine::Texture;
using ScriptRuntime::Str;

namespace
{

// The bytes of an AllKinds with every field empty.
std::vector<uint8_t> EmptyAllKinds()
{
    return WriteScriptObject(NewScriptObject<AllKinds>());
}

class ScriptFieldReadTest : public ScriptFieldTest
{
};

}

// A bool reads as 0 or 1 whatever byte was stored, single and in arrays, so the runtime never sees a bool
// outside its two values.
TEST_F(ScriptFieldReadTest, BoolsReadAsZeroOrOne)
{
    struct Case
    {
        uint8_t stored;
        bool expected;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{0xFF, true}})
    {
        SCOPED_TRACE(int(c.stored));
        AllKinds* source = NewScriptObject<AllKinds>();
        source->flags = MakeArray<bool>({false, false});
        std::vector<uint8_t> bytes = WriteScriptObject(source);
        bytes[0] = c.stored; // "flag" comes first
        // "flags" follows the fixed fields: find its count (2) followed by two zero bytes.
        AllKinds* marker = NewScriptObject<AllKinds>();
        marker->flags = MakeArray<bool>({true, true});
        const std::vector<uint8_t> markerBytes = WriteScriptObject(marker);
        size_t at = 0;
        for (size_t i = 0; i < bytes.size(); ++i)
            if (markerBytes[i] != bytes[i] && i > 0)
            {
                at = i;
                break;
            }
        ASSERT_NE(at, 0u);
        bytes[at] = c.stored;
        bytes[at + 1] = c.stored;

        AllKinds* copy = NewScriptObject<AllKinds>();
        ReadScriptObject(bytes, copy);
        EXPECT_EQ(*reinterpret_cast<uint8_t*>(&copy->flag), uint8_t(c.expected));
        EXPECT_EQ(reinterpret_cast<uint8_t*>(copy->flags->Data())[0], uint8_t(c.expected));
        EXPECT_EQ(reinterpret_cast<uint8_t*>(copy->flags->Data())[1], uint8_t(c.expected));
    }
}

// An element count from the stream that cannot fit in the bytes left of the object is refused before anything
// is sized for it: no huge or negative allocation, the field gets an empty array and the error is logged.
TEST_F(ScriptFieldReadTest, StoredCountsAreBoundedByTheBytesLeft)
{
    struct Case
    {
        const char* name;
        int32_t count;
    };
    for (Case c : {Case{"huge", 0x7FFFFFFF}, Case{"negative", -5}, Case{"just too many", 0}})
    {
        SCOPED_TRACE(c.name);
        // Only the int[] holds something, so its count is the first 2 in the stream after the fixed part.
        AllKinds* source = NewScriptObject<AllKinds>();
        source->ints = MakeArray<int32_t>({11, 12});
        std::vector<uint8_t> bytes = WriteScriptObject(source);
        AllKinds* other = NewScriptObject<AllKinds>();
        other->ints = MakeArray<int32_t>({11, 12, 13});
        const std::vector<uint8_t> longer = WriteScriptObject(other);
        size_t at = 0;
        while (at + 4 <= bytes.size() && bytes[at] == longer[at])
            ++at;
        ASSERT_LT(at + 4, bytes.size());
        int32_t count = c.count;
        if (count == 0)
            count = int32_t((bytes.size() - at - 4) / 4) + 1; // one element more than the bytes left hold
        std::memcpy(&bytes[at], &count, 4);

        LogCapture errors;
        AllKinds* copy = NewScriptObject<AllKinds>();
        ReadScriptObject(bytes, copy);
        ASSERT_NE(copy->ints, nullptr);
        EXPECT_EQ(copy->ints->get_Length(), 0);
        EXPECT_GE(errors.Count("does not fit in the"), 1);
    }
}

// The same bound holds for the byte count of a string.
TEST_F(ScriptFieldReadTest, StringLengthsAreBounded)
{
    const std::vector<uint8_t> empty = EmptyAllKinds();
    std::vector<uint8_t> bytes = empty;
    // "text" follows flag, byteValue, sbyteValue (4 bytes each), intValue, floatValue (4) and doubleValue (8).
    const int32_t huge = 1 << 30;
    std::memcpy(&bytes[28], &huge, 4);
    LogCapture errors;
    AllKinds* copy = NewScriptObject<AllKinds>();
    ReadScriptObject(bytes, copy);
    EXPECT_EQ(Utf8(copy->text), "");
    EXPECT_GE(errors.Count("does not fit in the"), 1);
}

// A string ends at its first zero byte; an empty one reads as an empty string, never null.
TEST_F(ScriptFieldReadTest, StringsEndAtZeroBytes)
{
    std::vector<uint8_t> bytes = EmptyAllKinds();
    AllKinds* source = NewScriptObject<AllKinds>();
    source->text = Str("abcd");
    std::vector<uint8_t> withText = WriteScriptObject(source);
    withText[32 + 2] = 0; // "ab\0d"
    AllKinds* copy = NewScriptObject<AllKinds>();
    ReadScriptObject(withText, copy);
    EXPECT_EQ(Utf8(copy->text), "ab");
    ReadScriptObject(bytes, copy);
    ASSERT_NE(copy->text, nullptr);
    EXPECT_EQ(Utf8(copy->text), "");
}

// Arrays of the stored length are reused, others replaced; a list keeps its items array when its size
// already matches, also when the items array is longer.
TEST_F(ScriptFieldReadTest, ArraysAndListsAreReusedOnlyAtTheirLength)
{
    AllKinds* source = NewScriptObject<AllKinds>();
    source->ints = MakeArray<int32_t>({1, 2, 3});
    source->intList = ScriptRuntime::New<List<int32_t>>();
    for (int32_t v : {4, 5, 6})
        source->intList->Add(v);
    const std::vector<uint8_t> bytes = WriteScriptObject(source);

    AllKinds* sameLength = NewScriptObject<AllKinds>();
    auto* ints = MakeArray<int32_t>({0, 0, 0});
    auto* list = ScriptRuntime::New<List<int32_t>>(8);
    for (int32_t v : {0, 0, 0})
        list->Add(v);
    sameLength->ints = ints;
    sameLength->intList = list;
    ReadScriptObject(bytes, sameLength);
    EXPECT_EQ(sameLength->ints, ints);
    EXPECT_EQ(ints->Data()[2], 3);
    EXPECT_EQ(sameLength->intList, list);
    EXPECT_EQ(list->get_Capacity(), 8);
    EXPECT_EQ(list->get_Item(2), 6);

    AllKinds* otherLength = NewScriptObject<AllKinds>();
    auto* shorter = MakeArray<int32_t>({0, 0});
    otherLength->ints = shorter;
    ReadScriptObject(bytes, otherLength);
    EXPECT_NE(otherLength->ints, shorter);
    EXPECT_EQ(otherLength->ints->get_Length(), 3);
    ASSERT_NE(otherLength->intList, nullptr);
    EXPECT_EQ(otherLength->intList->get_Count(), 3);
    EXPECT_EQ(otherLength->intList->get_Capacity(), 3);
}

// Nested objects are filled in place: a non-null nested class and class elements keep their identity, null
// ones get constructed objects first.
TEST_F(ScriptFieldReadTest, NestedObjectsAreFilledInPlace)
{
    AllKinds* source = NewScriptObject<AllKinds>();
    source->nestedClasses = MakeArray<NestedClass*>({nullptr, nullptr});
    const std::vector<uint8_t> bytes = WriteScriptObject(source);

    AllKinds* target = NewScriptObject<AllKinds>();
    auto* nested = ScriptRuntime::New<NestedClass>();
    nested->value = 1;
    auto* element = ScriptRuntime::New<NestedClass>();
    target->nestedClass = nested;
    target->nestedClasses = MakeArray<NestedClass*>({element, nullptr});
    ReadScriptObject(bytes, target);
    EXPECT_EQ(target->nestedClass, nested);
    EXPECT_EQ(nested->value, 7);
    EXPECT_EQ(target->nestedClasses->Data()[0], element);
    ASSERT_NE(target->nestedClasses->Data()[1], nullptr);
    EXPECT_EQ(target->nestedClasses->Data()[1]->value, 7);
}

// References: an ID that names no object, or an object of another class than the field's, reads as null; the
// previous value is never kept.
TEST_F(ScriptFieldReadTest, ReferencesResolveOrReadNull)
{
    Texture* texture = MakeEngineObject<Texture>(42);
    MakeEngineObject<FieldEngine::Mesh>(44);
    AllKinds* source = NewScriptObject<AllKinds>();
    source->texture = texture;
    source->textures = MakeArray<Texture*>({texture, texture});
    const std::vector<uint8_t> bytes = WriteScriptObject(source);

    struct Case
    {
        const char* name;
        int32_t storedID;
        bool resolves;
    };
    for (Case c : {Case{"live", 42, true}, Case{"unknown", 46, false}, Case{"other class", 44, false},
                   Case{"null", 0, false}})
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> patched = bytes;
        for (size_t i = 0; i + 4 <= patched.size(); i += 4)
        {
            int32_t word;
            std::memcpy(&word, &patched[i], 4);
            if (word == 42)
                std::memcpy(&patched[i], &c.storedID, 4);
        }
        AllKinds* copy = NewScriptObject<AllKinds>();
        copy->texture = texture;
        ReadScriptObject(patched, copy);
        EXPECT_EQ(copy->texture, c.resolves ? texture : nullptr);
        EXPECT_EQ(copy->textures->Data()[1], c.resolves ? texture : nullptr);
    }
}

// Data that ends early reads the rest as zeros and the read still runs to the end of the list.
TEST_F(ScriptFieldReadTest, TruncatedDataReadsAsZeros)
{
    AllKinds* source = NewScriptObject<AllKinds>();
    source->intValue = 5;
    source->privateSerialized = 99;
    std::vector<uint8_t> bytes = WriteScriptObject(source);
    bytes.resize(16);
    AllKinds* copy = NewScriptObject<AllKinds>();
    copy->privateSerialized = 3;
    ReadScriptObject(bytes, copy);
    EXPECT_EQ(copy->intValue, 5);
    EXPECT_EQ(copy->privateSerialized, 0);
}

// Serialization callbacks: OnBeforeSerialize before an object's fields are written, OnAfterDeserialize once its
// own fields are read (a nested object's before the enclosing one's); neither while remapping without writing
// back (after) or building a type tree.
TEST_F(ScriptFieldReadTest, SerializationCallbacksBracketEachObject)
{
    auto* holder = NewScriptObject<CallbackHolder>();
    holder->nested = ScriptRuntime::New<CallbackClass>();
    holder->nested->tag = 1;
    auto* element = ScriptRuntime::New<CallbackClass>();
    element->tag = 2;
    holder->elements = MakeArray<CallbackClass*>({element});
    const std::vector<uint8_t> bytes = WriteScriptObject(holder);
    EXPECT_EQ(CallbackClass::s_Calls, (std::vector<std::string>{"holder before", "1 before", "2 before"}));

    CallbackClass::s_Calls.clear();
    ReadScriptObject(bytes, holder);
    EXPECT_EQ(CallbackClass::s_Calls, (std::vector<std::string>{"1 after", "2 after", "holder after"}));
}
