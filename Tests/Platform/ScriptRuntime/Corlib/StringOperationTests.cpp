/*
 * Checks the script runtime's string operations against the core library's rules: splitting,
 * trimming, padding, case mapping, comparing, joining and concatenating. Chars builds the
 * character arrays that Split and Trim take, and Parts turns split results back into std::string
 * lists for comparison. Text outside ASCII is mostly written as escaped UTF-8 bytes, while the
 * operations themselves work on UTF-16 script strings. Invalid arguments are expected to surface
 * as ScriptException.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/StringComparer.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <string>
#include <vector>

using namespace ScriptRuntime;
using System::String;
using System::StringComparison;
using System::StringSplitOptions;

namespace ScriptTests
{

class StringOperationTest : public ScriptRuntimeTest
{
};

// The array is exactly as long as the text, without a terminator, since a trailing zero would
// count as one more separator or trim character.
ArrayOf<char16_t>* Chars(const std::u16string& characters)
{
    auto* array = ArrayOf<char16_t>::New(int32_t(characters.size()));
    std::copy(characters.begin(), characters.end(), array->Data());
    return array;
}

std::vector<std::string> Parts(ArrayOf<String*>* parts)
{
    std::vector<std::string> texts;
    for (String* part : *parts)
        texts.push_back(ToUtf8(part));
    return texts;
}

// Splitting by characters and by strings, with a part count and with empty parts removed, as the core library
// splits (the last part keeps the rest).
TEST_F(StringOperationTest, Split)
{
    String* text = Str("a,b,,c,");
    using V = std::vector<std::string>;
    // Two adjacent separators enclose an empty part, and a separator at the end leaves one after
    // it.
    EXPECT_EQ(Parts(text->Split(Chars(u","))), (V{"a", "b", "", "c", ""}));
    EXPECT_EQ(Parts(text->Split(Chars(u","), StringSplitOptions::RemoveEmptyEntries)), (V{"a", "b", "c"}));
    EXPECT_EQ(Parts(text->Split(Chars(u","), 2)), (V{"a", "b,,c,"}));
    // Skipped empty parts do not use up the count: "a" and "b" are taken, the empty part is passed
    // over, and the third part is the unsplit rest "c,", its trailing separator included.
    EXPECT_EQ(Parts(text->Split(Chars(u","), 3, StringSplitOptions::RemoveEmptyEntries)), (V{"a", "b", "c,"}));
    EXPECT_EQ(Parts(text->Split(Chars(u","), 1)), (V{"a,b,,c,"}));
    // A count of zero answers an empty array, not null.
    EXPECT_EQ(Parts(text->Split(Chars(u","), 0)), (V{}));
    // A null separator array means white space. The cast is needed to pick the overload, as a bare
    // nullptr could also mean other pointer types.
    EXPECT_EQ(Parts(Str("one two\tthree")->Split(static_cast<ArrayOf<char16_t>*>(nullptr))), (V{"one", "two", "three"}));
    EXPECT_EQ(Parts(Str("")->Split(Chars(u","), StringSplitOptions::RemoveEmptyEntries)), (V{}));
    // The earliest position wins: in "xabyb", "ab" matches at 1 before "b" could at 2, so the
    // first part is "x" and not "xa". The "b" at the end then leaves an empty last part.
    auto* separators = ArrayOf<String*>::New(2);
    (*separators)[0] = Str("ab");
    (*separators)[1] = Str("b");
    EXPECT_EQ(Parts(Str("xabyb")->Split(separators, StringSplitOptions::None)), (V{"x", "y", ""}));
    EXPECT_THROW(text->Split(Chars(u","), -1), ScriptException);
    // Preset lists are split at ")" and then at ";", empty parts skipped.
    EXPECT_EQ(Parts(Str("(a;b;1;2)(c;d;3;4)")->Split(Chars(u")"), StringSplitOptions::RemoveEmptyEntries)),
              (V{"(a;b;1;2", "(c;d;3;4"}));
}

// Trimming given characters or white space, padding, case mapping beyond ASCII.
TEST_F(StringOperationTest, TrimPadAndCase)
{
    EXPECT_EQ(ToUtf8(Str("xxhixx")->Trim(Chars(u"x"))), "hi");
    EXPECT_EQ(ToUtf8(Str("--hi")->TrimStart(Chars(u"-"))), "hi");
    // Null trims white space here too, including the no-break space U+00A0, and the leading space
    // stays because just the end is trimmed.
    EXPECT_EQ(ToUtf8(Str(" hi \xC2\xA0")->TrimEnd(nullptr)), " hi");
    EXPECT_EQ(ToUtf8(Str("7")->PadLeft(3, u'0')), "007");
    EXPECT_EQ(ToUtf8(Str("ab")->PadRight(4)), "ab  ");
    // A width below the current length returns the text whole; padding does not cut.
    EXPECT_EQ(ToUtf8(Str("abc")->PadLeft(2)), "abc");
    EXPECT_THROW(Str("a")->PadLeft(-1), ScriptException);
    // Case mapping goes character by character, so ß stays as it is instead of growing into "SS".
    EXPECT_EQ(ToUtf8(Str("\xC3\xA9t\xC3\xA9 \xC3\x9F \xD0\xB4")->ToUpper()), "\xC3\x89T\xC3\x89 \xC3\x9F \xD0\x94");
    EXPECT_EQ(ToUtf8(Str("\xC3\x89L\xC3\x89ON")->ToLowerInvariant()), "\xC3\xA9l\xC3\xA9on");
    // Blocks whose upper case letters sit at odd code points: Ž/ž (U+017D/E), Ĺ/ĺ (U+0139/A), Ӂ/ӂ (U+04C1/2).
    EXPECT_EQ(ToUtf8(Str("\xC5\xBE\xC4\xBA\xD3\x82")->ToUpperInvariant()), "\xC5\xBD\xC4\xB9\xD3\x81");
    EXPECT_EQ(ToUtf8(Str("\xC5\xBD\xC4\xB9\xD3\x81")->ToLowerInvariant()), "\xC5\xBE\xC4\xBA\xD3\x82");
    EXPECT_TRUE(String::IsNullOrWhiteSpace(Str(" \t\n")));
    EXPECT_FALSE(String::IsNullOrWhiteSpace(Str(" x ")));
}

// Comparison kinds: ordinal by code units, ignoring case, and the invariant culture's order.
TEST_F(StringOperationTest, Comparisons)
{
    // Ordinal order follows code units, so "a" (97) sorts after "A" (65) and "Banana" before
    // "apple". Culture order looks at letters first and uses accents and case to break ties:
    // "élan" comes before "zebra" but after "elan", and "apple" before "Apple".
    const struct
    {
        const char* a;
        const char* b;
        StringComparison comparison;
        int32_t expected;
    } cases[] = {
        {"apple", "Apple", StringComparison::Ordinal, 1},
        {"apple", "Apple", StringComparison::OrdinalIgnoreCase, 0},
        {"apple", "Apple", StringComparison::InvariantCulture, -1},
        {"apple", "Apple", StringComparison::InvariantCultureIgnoreCase, 0},
        {"Banana", "apple", StringComparison::Ordinal, -1},
        {"Banana", "apple", StringComparison::CurrentCulture, 1},
        {"\xC3\xA9lan", "zebra", StringComparison::InvariantCulture, -1},
        {"\xC3\xA9lan", "elan", StringComparison::InvariantCulture, 1},
        {"abc", "abcd", StringComparison::Ordinal, -1},
    };
    for (const auto& c : cases)
    {
        // Compare promises a sign and not a particular size, so the result is reduced to -1, 0 or
        // 1 before it is checked.
        const int32_t order = String::Compare(Str(c.a), Str(c.b), c.comparison);
        EXPECT_EQ(order < 0 ? -1 : order > 0 ? 1 : 0, c.expected) << c.a << " " << c.b << " " << int(c.comparison);
    }
    // Null sorts before every string, even the empty one.
    EXPECT_LT(String::Compare(nullptr, Str("")), 0);
    EXPECT_TRUE(Str("HELLO world")->StartsWith(Str("hello"), StringComparison::OrdinalIgnoreCase));
    EXPECT_FALSE(Str("HELLO world")->StartsWith(Str("hello")));
    EXPECT_TRUE(Str("file.PNG")->EndsWith(Str(".png"), StringComparison::InvariantCultureIgnoreCase));
    EXPECT_EQ(Str("aXbxc")->IndexOf(Str("x"), StringComparison::OrdinalIgnoreCase), 1);
    EXPECT_EQ(Str("aXbxc")->LastIndexOf(Str("X"), StringComparison::OrdinalIgnoreCase), 3);
    EXPECT_TRUE(String::Equals(Str("Straße"), Str("STRASSE"), StringComparison::InvariantCultureIgnoreCase) == false);
    // A value outside the enumeration is refused instead of falling back to some default
    // comparison.
    EXPECT_THROW(String::Compare(Str("a"), Str("b"), StringComparison(9)), ScriptException);
    auto* comparer = System::StringComparer::get_OrdinalIgnoreCase();
    EXPECT_TRUE(comparer->Equals(Str("Kelnet"), Str("KELNET")));
    // Strings that the comparer calls equal must share a hash code, or a hash table using it would
    // miss keys that differ in case.
    EXPECT_EQ(comparer->GetHashCode(Str("Kelnet")), comparer->GetHashCode(Str("kelnet")));
}

// Joining and concatenating: null parts are empty, objects are written by ToString, any enumerable joins.
TEST_F(StringOperationTest, JoinAndConcat)
{
    // The middle element is left unset to serve as the null part: it adds no text, but its
    // separators remain.
    auto* words = ArrayOf<String*>::New(3);
    (*words)[0] = Str("a");
    (*words)[2] = Str("c");
    EXPECT_EQ(ToUtf8(String::Join(Str(", "), words)), "a, , c");
    // Start index 1 and count 2 select the null and "c", hence "-c".
    EXPECT_EQ(ToUtf8(String::Join(Str("-"), words, 1, 2)), "-c");
    auto* objects = ArrayOf<System::Object*>::New(3);
    (*objects)[0] = Box(1);
    (*objects)[1] = Box(2.5f);
    (*objects)[2] = Str("x");
    EXPECT_EQ(ToUtf8(String::Join(Str("|"), objects)), "1|2.5|x");
    EXPECT_EQ(ToUtf8(String::ConcatObjects(objects)), "12.5x");
    auto* list = New<System::Collections::Generic::List<int32_t>>();
    list->Add(4);
    list->Add(5);
    EXPECT_EQ(ToUtf8(String::JoinEnumerable(Str("+"), list)), "4+5");
    EXPECT_EQ(ToUtf8(String::Concat(Str("a"), nullptr, Str("b"), Str("c"))), "abc");
    EXPECT_EQ(ToUtf8(String::NewRepeated(u'-', 3)), "---");
    // Any string sorts after null, while an argument that is not a string raises an exception.
    EXPECT_EQ(Str("ab")->CompareTo(nullptr), 1);
    EXPECT_THROW(Str("ab")->CompareTo(Box(1)), ScriptException);
}

}
