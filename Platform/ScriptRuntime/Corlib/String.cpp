/*
 * Implements the script runtime's immutable UTF-16 string and binds it to the script class
 * System.String. New text goes through Allocate, which makes one block holding the header, the
 * length and the characters; the makers then fill it before returning it. Searching, comparing and
 * splitting work on views of those characters and share the helpers at the top, so most public
 * overloads only check arguments and forward. Methods may return an existing object when the text
 * does not change. The intern table is shared state behind a mutex, and Define at the end lists
 * what scripts can call.
 */
#include "Platform/ScriptRuntime/Corlib/String.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Char.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Formatting.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/PermanentList.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Utf.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

using namespace ScriptRuntime;

namespace System
{

namespace
{
// Filled by the first GetEmpty call and bound as the script field Empty in Define, so native code
// and scripts share one object.
String* s_Empty = nullptr; // a root: static data is scanned

// Turns npos into the -1 that scripts expect. An empty value is found at start itself as long as
// start is within the text, so searching "abc" for "" from 3 gives 3.
int32_t Find(std::u16string_view text, std::u16string_view value, size_t start)
{
    size_t found = text.find(value, start);
    return found == std::u16string_view::npos ? -1 : int32_t(found);
}

// Callers dereference the value right after this, so they count on the raise call not returning.
// The name is the parameter name as the script sees it.
String* RequireNotNull(String* value, const char* name)
{
    if (!value)
        RaiseArgumentNullException(name);
    return value;
}

bool IgnoresCase(StringComparison comparison)
{
    return comparison == StringComparison::CurrentCultureIgnoreCase ||
           comparison == StringComparison::InvariantCultureIgnoreCase ||
           comparison == StringComparison::OrdinalIgnoreCase;
}

// A script can cast any integer to the enum. Without this check CompareViews would send an unknown
// value to its default branch and quietly compare by culture with case.
void CheckComparison(StringComparison comparison)
{
    if (int32_t(comparison) < 0 || int32_t(comparison) > 5)
        RaiseArgumentException("The string comparison type passed in is currently not supported.\nParameter name: comparisonType");
}

// Maps one code unit to one code unit, so the length stays the same and an index found in folded
// text is also valid in the original.
std::u16string Folded(std::u16string_view text)
{
    std::u16string folded(text);
    for (char16_t& c : folded)
        c = ToUpperInvariant(c);
    return folded;
}

// Library comparisons promise only the sign of their result; this narrows it to -1, 0 or 1.
int32_t Sign(int32_t value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// Folds to upper case, not lower, which matters for characters that lie between the two alphabets:
// "a" against "_" compares 0x41 with 0x5F and gives -1, while lower case would give 1. If one text
// is a prefix of the other, the shorter comes first.
int32_t OrdinalIgnoreCaseCompare(std::u16string_view a, std::u16string_view b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
    {
        const char16_t x = ToUpperInvariant(a[i]);
        const char16_t y = ToUpperInvariant(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// The invariant culture's order in three levels: base letters (case folded), then diacritics, then case with
// lower before upper.
int32_t CultureCompare(std::u16string_view a, std::u16string_view b, bool ignoreCase)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
    {
        // First level: accents and case are ignored, so "a" sorts before "B" although the code of
        // 'B' is smaller.
        const char16_t x = ToLowerInvariant(BaseLetter(a[i]));
        const char16_t y = ToLowerInvariant(BaseLetter(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Length counts as part of the first level and outranks accents and case, so "côte" comes
    // before "cotes". Past this point both texts have n characters, and the loops below cover them
    // completely.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Second level: the base letters are known to match, so a difference that remains after
    // lowering the case is one of diacritics.
    for (size_t i = 0; i < n; ++i)
    {
        const char16_t x = ToLowerInvariant(a[i]);
        const char16_t y = ToLowerInvariant(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (ignoreCase)
        return 0;
    // Third level: the texts now differ at most in case. The first differing position decides, and
    // the side with the lower-case letter comes first, so "a" against "A" gives -1.
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return IsLower(a[i]) ? -1 : 1;
    return 0;
}

// Callers have validated the comparison already. The current-culture and invariant-culture values
// share the default branch and so give the same order.
int32_t CompareViews(std::u16string_view a, std::u16string_view b, StringComparison comparison)
{
    switch (comparison)
    {
    case StringComparison::Ordinal:
        return Sign(a.compare(b));
    case StringComparison::OrdinalIgnoreCase:
        return OrdinalIgnoreCaseCompare(a, b);
    default:
        return CultureCompare(a, b, IgnoresCase(comparison));
    }
}

// Equality is the same under the culture and ordinally for case-sensitive comparisons.
bool ViewsEqual(std::u16string_view a, std::u16string_view b, StringComparison comparison)
{
    // Folding keeps the length, so texts of different length cannot be equal even when case is
    // ignored.
    if (a.size() != b.size())
        return false;
    if (!IgnoresCase(comparison))
        return a == b;
    return OrdinalIgnoreCaseCompare(a, b) == 0;
}

// A case-sensitive search compares plain code units, for the culture values too. Ignoring case
// copies and folds both texts on each call; the temporaries live until the call ends, and only an
// index leaves it.
int32_t FindWith(std::u16string_view text, std::u16string_view value, size_t start, StringComparison comparison)
{
    if (!IgnoresCase(comparison))
        return Find(text, value, start);
    return Find(Folded(text), Folded(value), start);
}

// A null or empty set stands for white space. Trim and the character-based Split both get that
// default from here.
bool IsTrimmed(char16_t c, ArrayOf<char16_t>* trimChars)
{
    if (!trimChars || trimChars->get_Length() == 0)
        return IsWhiteSpace(c);
    for (char16_t t : *trimChars)
        if (t == c)
            return true;
    return false;
}

// The first < last tests stop the two ends from crossing: for three spaces, first reaches 3, the
// second loop does not run, and Substring(3, 0) gives an empty string. When nothing is trimmed,
// Substring returns the same object.
String* TrimWith(String* text, ArrayOf<char16_t>* trimChars, bool start, bool end)
{
    const char16_t* chars = text->GetChars();
    int32_t first = 0;
    int32_t last = text->get_Length();
    while (start && first < last && IsTrimmed(chars[first], trimChars))
        ++first;
    while (end && last > first && IsTrimmed(chars[last - 1], trimChars))
        --last;
    return text->Substring(first, last - first);
}

// A width no larger than the text returns the text itself; nothing is ever cut off. Padding "7" on
// the left to width 3 with '0' gives padding = 2: the text is copied to index 2 and indexes 0 and
// 1 are filled, which makes "007".
String* Pad(String* text, int32_t totalWidth, char16_t paddingChar, bool left)
{
    if (totalWidth < 0)
        RaiseArgumentOutOfRangeException("totalWidth", "Non-negative number required.");
    const int32_t length = text->get_Length();
    if (totalWidth <= length)
        return text;
    String* result = String::Allocate(totalWidth);
    char16_t* chars = result->GetMutableChars();
    const int32_t padding = totalWidth - length;
    std::memcpy(chars + (left ? padding : 0), text->GetChars(), size_t(length) * sizeof(char16_t));
    for (int32_t i = 0; i < padding; ++i)
        chars[(left ? 0 : length) + i] = paddingChar;
    return result;
}

// The parts between separators, as the core library splits: count limits the parts, the last one keeping the
// rest; with omitEmpty, empty parts are dropped and do not count.
ArrayOf<String*>* SplitAt(String* text, const std::vector<std::pair<int32_t, int32_t>>& separators, int32_t count, bool omitEmpty)
{
    // The separators are (start, length) pairs that must be in ascending order and must not
    // overlap, because each part runs from the end of one pair to the start of the next.
    const int32_t length = text->get_Length();
    if (count < 0)
        RaiseArgumentOutOfRangeException("count", "Count cannot be less than zero.");
    // Dropping empty parts leaves nothing of an empty text, so the array is empty. Without
    // omitEmpty an empty text yields one part, the text itself.
    if (count == 0 || (omitEmpty && length == 0))
        return ArrayOf<String*>::New(0);
    std::vector<String*> parts;
    // The text goes in as the same object, uncopied. With a count of 1 it stays whole, including
    // separators at its ends, even when omitEmpty is set.
    if (count == 1 || separators.empty())
        parts.push_back(text);
    else if (!omitEmpty)
    {
        // Stops at count - 1 parts to leave room for the rest. For "a,b,c" with a count of 2 the
        // loop adds "a" and sets current to 2, and the line after it adds "b,c".
        int32_t current = 0;
        for (size_t i = 0; i < separators.size() && int32_t(parts.size()) < count - 1; ++i)
        {
            parts.push_back(text->Substring(current, separators[i].first - current));
            current = separators[i].first + separators[i].second;
        }
        // Runs even when current equals the length, so "a," ends with an empty second part.
        parts.push_back(text->Substring(current));
    }
    else
    {
        int32_t current = 0;
        for (size_t i = 0; i < separators.size() && current < length; ++i)
        {
            // A separator at the very start or directly after another one begins at current, which
            // would make an empty part, so none is added.
            if (separators[i].first > current)
                parts.push_back(text->Substring(current, separators[i].first - current));
            current = separators[i].first + separators[i].second;
            // For ",a,,b" with a count of 2, "a" is added and current becomes 3. The separator at
            // 3 is skipped as well, so the rest is "b" and not ",b".
            if (int32_t(parts.size()) == count - 1)
            {
                // Separators right after the last counted part are skipped before the rest.
                while (i + 1 < separators.size() && current == separators[i + 1].first)
                    current += separators[++i].second;
                break;
            }
        }
        // After a trailing separator current equals the length, and no empty last part is added.
        if (current < length)
            parts.push_back(text->Substring(current));
    }
    auto* result = ArrayOf<String*>::New(int32_t(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i)
        result->Data()[i] = parts[i];
    return result;
}

// Scans from left to right, which gives SplitAt the ascending order it needs. A null or empty set
// splits at white space, through IsTrimmed.
std::vector<std::pair<int32_t, int32_t>> CharSeparators(String* text, ArrayOf<char16_t>* separator)
{
    std::vector<std::pair<int32_t, int32_t>> found;
    const char16_t* chars = text->GetChars();
    for (int32_t i = 0; i < text->get_Length(); ++i)
        if (IsTrimmed(chars[i], separator))
            found.push_back({i, 1});
    return found;
}

// The keys are views into the characters of the stored strings themselves. An interned string must
// therefore stay alive and unchanged, or its entry would point to freed memory or hash
// differently. The mutex guards both the map and the roots.
struct InternTable
{
    std::mutex mutex;
    std::unordered_map<std::u16string_view, String*> strings;
    // The strings stay reachable from here: the map lives in memory the collector does not scan.
    PermanentList<String> roots;
};

// The table is created on first use, which C++ makes thread-safe for a local static. It is not
// destroyed, so it can still be used while other static objects are torn down at exit.
InternTable& Interned()
{
    static InternTable* s_Table = new InternTable;
    return *s_Table;
}

// Returns the one shared object for the text. If there is none yet, existing takes that role, or a
// new string is made when existing is null. An equal string passed in later is left out of the
// table.
String* InternView(std::u16string_view text, String* existing)
{
    InternTable& table = Interned();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.strings.find(text);
    if (found != table.strings.end())
        return found->second;
    String* string = existing ? existing : String::NewUtf16(text);
    // Rooted before it is entered in the map, so the map does not hold a string that nothing keeps
    // alive.
    table.roots.Add(string, 256);
    // Keyed by the string's own characters, not by text, whose storage belongs to the caller and
    // may be gone later.
    table.strings.emplace(string->View(), string);
    return string;
}
}

// The base of all string creation here. It sets the class pointer and the length but does not
// write the characters: the caller must do so before the string is shared, since strings count as
// immutable from then on.
String* String::Allocate(int32_t length)
{
    if (length < 0)
        RaiseArgumentOutOfRangeException("length");
    Class* klass = GetScriptClass();
    klass->EnsureReady();
    // Reserves one code unit more than the length. A length of 3 takes kStringCharsOffset plus 4 *
    // 2 = 8 bytes.
    const size_t bytes = size_t(kStringCharsOffset) + (size_t(length) + 1) * sizeof(char16_t);
    void* memory = AllocateMemory(bytes, true);
    *static_cast<Class**>(memory) = klass;
    String* string = static_cast<String*>(memory);
    string->m_Length = length;
    return string;
}

// Created on first use, because the string class has to be ready before an instance can exist.
String* String::GetEmpty()
{
    if (!s_Empty)
        s_Empty = Allocate(0);
    return s_Empty;
}

// Null stays null, whereas "" gives an empty string, so the two remain distinct for scripts.
String* String::New(const char* utf8)
{
    if (!utf8)
        return nullptr;
    return New(utf8, std::strlen(utf8));
}

// Works in two passes: the first validates the bytes and counts the UTF-16 units, the second
// decodes into a string of exactly that size. Invalid input raises before anything is allocated.
String* String::New(const char* utf8, size_t byteCount)
{
    if (!utf8)
        return nullptr;
    size_t badOffset = 0;
    const size_t length = Utf16LengthOfUtf8(utf8, byteCount, false, &badOffset);
    if (length == kUtfInvalid)
    {
        std::string message = "The text is not valid UTF-8: invalid byte sequence at offset " +
                              std::to_string(badOffset) + ".";
        RaiseArgumentException(message.c_str());
    }
    // The limit lies 15 below the largest int32_t, so the cast in the next step cannot turn
    // negative.
    if (length > 0x7FFFFFF0u)
        RaiseArgumentOutOfRangeException("byteCount", "The text is too long for a string.");
    String* string = Allocate(int32_t(length));
    DecodeUtf8(utf8, byteCount, string->m_Chars);
    return string;
}

// As New, but invalid or overlong text gives null in place of an exception. Null input gives null
// too, so the caller cannot tell these cases apart.
String* String::TryNew(const char* utf8, size_t byteCount)
{
    if (!utf8)
        return nullptr;
    const size_t length = Utf16LengthOfUtf8(utf8, byteCount, false);
    if (length == kUtfInvalid || length > 0x7FFFFFF0u)
        return nullptr;
    String* string = Allocate(int32_t(length));
    DecodeUtf8(utf8, byteCount, string->m_Chars);
    return string;
}

// Measures with the lenient flag set, so it has no separate branch for invalid text as New does.
// Text over the length limit still raises.
String* String::NewLenient(const char* utf8, size_t byteCount)
{
    if (!utf8)
        return nullptr;
    const size_t length = Utf16LengthOfUtf8(utf8, byteCount, true);
    if (length > 0x7FFFFFF0u)
        RaiseArgumentOutOfRangeException("byteCount", "The text is too long for a string.");
    String* string = Allocate(int32_t(length));
    DecodeUtf8(utf8, byteCount, string->m_Chars);
    return string;
}

// A negative length is rejected by Allocate. With a length of 0 the characters are not read and
// may be null. The result is a new object even when it is empty, not the shared one from GetEmpty.
String* String::NewUtf16(const char16_t* characters, int32_t length)
{
    String* string = Allocate(length);
    if (length > 0)
        std::memcpy(string->m_Chars, characters, size_t(length) * sizeof(char16_t));
    return string;
}

String* String::NewRepeated(char16_t character, int32_t count)
{
    if (count < 0)
        RaiseArgumentOutOfRangeException("count", "Non-negative number required.");
    String* string = Allocate(count);
    for (int32_t i = 0; i < count; ++i)
        string->m_Chars[i] = character;
    return string;
}

// A null array gives the empty string here, while the overload with a range raises for it.
String* String::FromChars(ArrayOf<char16_t>* characters)
{
    if (!characters)
        return GetEmpty();
    return NewUtf16(characters->Data(), characters->get_Length());
}

String* String::FromChars(ArrayOf<char16_t>* characters, int32_t startIndex, int32_t length)
{
    if (!characters)
        RaiseArgumentNullException("value");
    // Written as a subtraction because startIndex + length could overflow. For 5 characters, start
    // 1 and length 2147483647, the right side is negative and the call raises. The test for a
    // negative length comes first, so the subtraction itself cannot overflow.
    if (startIndex < 0 || length < 0 || startIndex > characters->get_Length() - length)
        RaiseArgumentOutOfRangeException("startIndex", "Index was out of range.");
    return NewUtf16(characters->Data() + startIndex, length);
}

// The first string interned for a text becomes the shared object; later calls with equal text
// return that one and not their argument.
String* String::Intern(String* value)
{
    RequireNotNull(value, "str");
    return InternView(value->View(), value);
}

// Looks up without adding. The result may be a different object with the same text, or null if
// there is none.
String* String::IsInterned(String* value)
{
    RequireNotNull(value, "str");
    InternTable& table = Interned();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.strings.find(value->View());
    return found == table.strings.end() ? nullptr : found->second;
}

std::string String::ToUtf8() const
{
    return Utf16ToUtf8(m_Chars, size_t(m_Length));
}

char16_t String::get_Chars(int32_t index)
{
    // The unsigned cast covers both ends in one test: an index of -1 becomes 4294967295, which is
    // above any length.
    if (uint32_t(index) >= uint32_t(m_Length))
        RaiseIndexOutOfRangeException();
    return m_Chars[index];
}

bool String::IsNullOrWhiteSpace(String* value)
{
    if (!value)
        return true;
    // An empty string does not enter the loop and counts as white space.
    for (char16_t c : value->View())
        if (!IsWhiteSpace(c))
            return false;
    return true;
}

// Compares code units exactly. The identity test also handles two nulls, and the length test keeps
// memcmp within both strings.
bool String::Equals(String* a, String* b)
{
    if (a == b)
        return true;
    if (!a || !b || a->m_Length != b->m_Length)
        return false;
    return std::memcmp(a->m_Chars, b->m_Chars, size_t(a->m_Length) * sizeof(char16_t)) == 0;
}

bool String::Equals(String* a, String* b, StringComparison comparison)
{
    // Checked before the identity shortcut, so a bad comparison value raises even when both
    // arguments are the same object.
    CheckComparison(comparison);
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return ViewsEqual(a->View(), b->View(), comparison);
}

// Ordering uses the culture rules by default, unlike IndexOf, which defaults to ordinal.
// Compare("a", "B") is negative, while CompareOrdinal gives a positive result for the same pair.
int32_t String::Compare(String* a, String* b)
{
    return Compare(a, b, StringComparison::CurrentCulture);
}

int32_t String::Compare(String* a, String* b, bool ignoreCase)
{
    return Compare(a, b, ignoreCase ? StringComparison::CurrentCultureIgnoreCase : StringComparison::CurrentCulture);
}

int32_t String::Compare(String* a, String* b, StringComparison comparison)
{
    CheckComparison(comparison);
    // This has to settle every pair that contains a null, because both strings are dereferenced
    // below.
    if (int32_t order; OrderByIdentity(a, b, order))
        return order;
    return CompareViews(a->View(), b->View(), comparison);
}

// The result is not narrowed by Sign as it is in CompareViews, so callers should test only whether
// it is negative, zero or positive.
int32_t String::CompareOrdinal(String* a, String* b)
{
    if (int32_t order; OrderByIdentity(a, b, order))
        return order;
    return a->View().compare(b->View());
}

// Any string sorts after null. An object of another class raises and is not converted.
int32_t String::CompareTo(Object* other)
{
    if (!other)
        return 1;
    String* string = ScriptRuntime::As<String>(other);
    if (!string)
        RaiseArgumentException("Object must be of type String.");
    return Compare(this, string);
}

String* String::Concat(Object* a)
{
    // ToString may itself return null, which counts as empty text, so the result is never null.
    String* text = a ? a->ToString() : nullptr;
    return text ? text : GetEmpty();
}

// If one side is null or empty, the other is returned as it is without a copy. When both are, the
// result is an empty string and not null.
String* String::Concat(String* a, String* b)
{
    if (IsNullOrEmpty(a))
        return b ? b : GetEmpty();
    if (IsNullOrEmpty(b))
        return a;
    String* result = Allocate(a->m_Length + b->m_Length);
    std::memcpy(result->m_Chars, a->m_Chars, size_t(a->m_Length) * 2);
    std::memcpy(result->m_Chars + a->m_Length, b->m_Chars, size_t(b->m_Length) * 2);
    return result;
}

// Collects the parts in a script array so that the array overload can size the result once;
// joining in pairs would allocate an intermediate string.
String* String::Concat(String* a, String* b, String* c)
{
    String* parts[] = {a, b, c};
    auto* array = ArrayOf<String*>::New(3);
    std::memcpy(array->Data(), parts, sizeof parts);
    return Concat(array);
}

String* String::Concat(String* a, String* b, String* c, String* d)
{
    String* parts[] = {a, b, c, d};
    auto* array = ArrayOf<String*>::New(4);
    std::memcpy(array->Data(), parts, sizeof parts);
    return Concat(array);
}

String* String::Concat(Object* a, Object* b)
{
    return Concat(a ? a->ToString() : nullptr, b ? b->ToString() : nullptr);
}

String* String::Concat(Object* a, Object* b, Object* c)
{
    return Concat(a ? a->ToString() : nullptr, b ? b->ToString() : nullptr, c ? c->ToString() : nullptr);
}

// The first pass adds up the lengths and the second copies into a string of exactly that size.
// Null parts add nothing.
String* String::Concat(ArrayOf<String*>* values)
{
    if (!values)
        RaiseArgumentNullException("values");
    // Summed in 64 bits because a few long strings can exceed an int32_t: two of 1.5 billion units
    // make 3 billion. The limit is tested before the total is cast.
    int64_t total = 0;
    for (String* part : *values)
        total += part ? part->m_Length : 0;
    if (total > 0x7FFFFFF0)
        Throw(ScriptRuntime::New<OutOfMemoryException>());
    String* result = Allocate(int32_t(total));
    int32_t at = 0;
    for (String* part : *values)
        if (part)
        {
            std::memcpy(result->m_Chars + at, part->m_Chars, size_t(part->m_Length) * 2);
            at += part->m_Length;
        }
    return result;
}

// Repeats the null check so that the exception names "args", the parameter of this method;
// JoinObjects would report "values".
String* String::ConcatObjects(ArrayOf<Object*>* values)
{
    if (!values)
        RaiseArgumentNullException("args");
    return JoinObjects(nullptr, values);
}

String* String::Join(String* separator, Array* values)
{
    if (!values)
        RaiseArgumentNullException("value");
    // Any other element class is written by ToString, never read as strings.
    if (values->GetElementClass() != String::GetScriptClass() || values->get_Rank() != 1)
    {
        // Elements of a value type are stored inline, so their bytes must not be read as object
        // pointers. Arrays of reference types hold pointers and can be read as an array of Object.
        // Arrays with more than one dimension are refused, string arrays included.
        if (values->GetElementClass()->IsValueType() || values->get_Rank() != 1)
            RaiseArgumentException("The array must hold strings or objects.");
        return JoinObjects(separator, static_cast<ArrayOf<Object*>*>(values));
    }
    auto* strings = static_cast<ArrayOf<String*>*>(values);
    return Join(separator, strings, 0, strings->get_Length());
}

// A null element writes no text but keeps its separators: "a", null, "b" joined with "," gives
// "a,,b". A null separator writes nothing.
String* String::Join(String* separator, ArrayOf<String*>* values, int32_t startIndex, int32_t count)
{
    if (!values)
        RaiseArgumentNullException("value");
    // The subtraction avoids overflow, and it also proves that startIndex + count in the loop
    // stays within the array.
    if (startIndex < 0 || count < 0 || startIndex > values->get_Length() - count)
        RaiseArgumentOutOfRangeException("startIndex", "Index and count must refer to a location within the buffer.");
    std::u16string text;
    for (int32_t i = startIndex; i < startIndex + count; ++i)
    {
        if (i > startIndex && separator)
            text += separator->View();
        if (String* part = values->Data()[i])
            text += part->View();
    }
    return NewUtf16(text);
}

// Also serves ConcatObjects, which passes a null separator. A null element, or one whose ToString
// returns null, contributes no text.
String* String::JoinObjects(String* separator, ArrayOf<Object*>* values)
{
    if (!values)
        RaiseArgumentNullException("values");
    std::u16string text;
    for (int32_t i = 0; i < values->get_Length(); ++i)
    {
        if (i && separator)
            text += separator->View();
        if (Object* part = values->Data()[i])
            if (String* partText = part->ToString())
                text += partText->View();
    }
    return NewUtf16(text);
}

String* String::JoinEnumerable(String* separator, Collections::IEnumerable* values)
{
    if (!values)
        RaiseArgumentNullException("values");
    std::u16string text;
    Collections::IEnumerator* enumerator = values->GetEnumerator();
    // Tracks the first element with a flag, not by testing whether text is empty, because an empty
    // first element must still be followed by a separator.
    for (bool first = true; enumerator->MoveNext(); first = false)
    {
        if (!first && separator)
            text += separator->View();
        if (Object* part = enumerator->get_Current())
            if (String* partText = part->ToString())
                text += partText->View();
    }
    return NewUtf16(text);
}

// The fixed-size overloads pass their arguments as a small local array, so all four forms end in
// FormatComposite with a pointer and a count.
String* String::Format(String* format, Object* argument)
{
    return FormatComposite(format, &argument, 1);
}

String* String::Format(String* format, Object* argument0, Object* argument1)
{
    Object* arguments[] = {argument0, argument1};
    return FormatComposite(format, arguments, 2);
}

String* String::Format(String* format, Object* argument0, Object* argument1, Object* argument2)
{
    Object* arguments[] = {argument0, argument1, argument2};
    return FormatComposite(format, arguments, 3);
}

// Only the argument array is checked for null here; the format string goes on to FormatComposite
// as it came.
String* String::Format(String* format, ArrayOf<Object*>* arguments)
{
    if (!arguments)
        RaiseArgumentNullException("args");
    return FormatComposite(format, arguments->Data(), arguments->get_Length());
}

// No length test is needed: substr cuts its count to what is there, so "ab" against "abc" compares
// "ab" with "abc" and fails.
bool String::StartsWith(String* value)
{
    RequireNotNull(value, "value");
    return View().substr(0, size_t(value->m_Length)) == value->View();
}

bool String::StartsWith(String* value, StringComparison comparison)
{
    RequireNotNull(value, "value");
    CheckComparison(comparison);
    return value->m_Length <= m_Length && ViewsEqual(View().substr(0, size_t(value->m_Length)), value->View(), comparison);
}

bool String::EndsWith(String* value)
{
    RequireNotNull(value, "value");
    // The length test must come first. For a longer value the difference would be negative, become
    // a huge size_t, and make substr throw a C++ exception.
    return value->m_Length <= m_Length && View().substr(size_t(m_Length - value->m_Length)) == value->View();
}

bool String::EndsWith(String* value, StringComparison comparison)
{
    RequireNotNull(value, "value");
    CheckComparison(comparison);
    return value->m_Length <= m_Length &&
           ViewsEqual(View().substr(size_t(m_Length - value->m_Length)), value->View(), comparison);
}

bool String::Contains(String* value)
{
    return IndexOf(value) >= 0;
}

// The string overloads of IndexOf all lead to the one with a start and a comparison, and search
// ordinally unless told otherwise.
int32_t String::IndexOf(String* value)
{
    return IndexOf(value, 0);
}

int32_t String::IndexOf(String* value, int32_t startIndex)
{
    return IndexOf(value, startIndex, StringComparison::Ordinal);
}

int32_t String::IndexOf(String* value, StringComparison comparison)
{
    return IndexOf(value, 0, comparison);
}

int32_t String::IndexOf(String* value, int32_t startIndex, StringComparison comparison)
{
    RequireNotNull(value, "value");
    CheckComparison(comparison);
    // A start equal to the length is allowed: an empty value is found there, and any other gives
    // -1.
    if (startIndex < 0 || startIndex > m_Length)
        RaiseArgumentOutOfRangeException("startIndex");
    return FindWith(View(), value->View(), size_t(startIndex), comparison);
}

int32_t String::IndexOf(char16_t value)
{
    size_t found = View().find(value);
    return found == std::u16string_view::npos ? -1 : int32_t(found);
}

// A start past the end makes the derived count negative, but the callee tests the start first, so
// the exception still names startIndex.
int32_t String::IndexOf(char16_t value, int32_t startIndex)
{
    return IndexOf(value, startIndex, m_Length - startIndex);
}

int32_t String::IndexOf(char16_t value, int32_t startIndex, int32_t count)
{
    if (startIndex < 0 || startIndex > m_Length)
        RaiseArgumentOutOfRangeException("startIndex");
    // Together with the test above this keeps startIndex + count at or below the length, so the
    // loop needs no further bound.
    if (count < 0 || startIndex > m_Length - count)
        RaiseArgumentOutOfRangeException("count");
    for (int32_t i = startIndex; i < startIndex + count; ++i)
        if (m_Chars[i] == value)
            return i;
    return -1;
}

int32_t String::IndexOfAny(ArrayOf<char16_t>* anyOf)
{
    return IndexOfAny(anyOf, 0);
}

// The outer loop runs over positions, so the earliest matching position wins whatever the order of
// anyOf. An empty set gives -1.
int32_t String::IndexOfAny(ArrayOf<char16_t>* anyOf, int32_t startIndex)
{
    if (!anyOf)
        RaiseArgumentNullException("anyOf");
    if (startIndex < 0 || startIndex > m_Length)
        RaiseArgumentOutOfRangeException("startIndex");
    for (int32_t i = startIndex; i < m_Length; ++i)
        for (char16_t c : *anyOf)
            if (m_Chars[i] == c)
                return i;
    return -1;
}

int32_t String::LastIndexOf(String* value)
{
    return LastIndexOf(value, StringComparison::Ordinal);
}

int32_t String::LastIndexOf(String* value, StringComparison comparison)
{
    RequireNotNull(value, "value");
    CheckComparison(comparison);
    // The folded copies last until the end of this statement, which is enough because only the
    // index is kept, and folding leaves indexes unchanged. An empty value is found at the length
    // of the text.
    const size_t found =
        IgnoresCase(comparison) ? std::u16string_view(Folded(View())).rfind(Folded(value->View())) : View().rfind(value->View());
    return found == std::u16string_view::npos ? -1 : int32_t(found);
}

int32_t String::LastIndexOf(char16_t value)
{
    size_t found = View().rfind(value);
    return found == std::u16string_view::npos ? -1 : int32_t(found);
}

int32_t String::LastIndexOfAny(ArrayOf<char16_t>* anyOf)
{
    if (!anyOf)
        RaiseArgumentNullException("anyOf");
    // Walks back from the end, so the first hit is the last occurrence. An empty string starts at
    // -1 and skips the loop.
    for (int32_t i = m_Length - 1; i >= 0; --i)
        for (char16_t c : *anyOf)
            if (m_Chars[i] == c)
                return i;
    return -1;
}

// For a start past the end the computed length is negative, but the start is tested first and is
// what gets reported.
String* String::Substring(int32_t startIndex)
{
    return Substring(startIndex, m_Length - startIndex);
}

String* String::Substring(int32_t startIndex, int32_t length)
{
    if (startIndex < 0 || startIndex > m_Length)
        RaiseArgumentOutOfRangeException("startIndex");
    if (length < 0 || startIndex > m_Length - length)
        RaiseArgumentOutOfRangeException("length");
    // Sharing the object is possible because strings are not changed after creation. Native code
    // must not write into a result of Substring, since it may be the source itself.
    if (startIndex == 0 && length == m_Length)
        return this;
    return NewUtf16(m_Chars + startIndex, length);
}

// Keeps the first startIndex characters. A start equal to the length removes nothing and returns
// the same object.
String* String::Remove(int32_t startIndex)
{
    if (startIndex < 0 || startIndex > m_Length)
        RaiseArgumentOutOfRangeException("startIndex", "startIndex must be less than length of string.");
    return Substring(0, startIndex);
}

// Edits a native copy and builds the result from it. Removing 0 characters still returns a new
// object.
String* String::Remove(int32_t startIndex, int32_t count)
{
    if (startIndex < 0 || count < 0 || startIndex > m_Length - count)
        RaiseArgumentOutOfRangeException("startIndex");
    std::u16string text(View());
    text.erase(size_t(startIndex), size_t(count));
    return NewUtf16(text);
}

String* String::Insert(int32_t startIndex, String* value)
{
    RequireNotNull(value, "value");
    // A start equal to the length is valid and appends the value.
    if (startIndex < 0 || startIndex > m_Length)
        RaiseArgumentOutOfRangeException("startIndex");
    std::u16string text(View());
    text.insert(size_t(startIndex), value->View());
    return NewUtf16(text);
}

String* String::Trim()
{
    return TrimWith(this, nullptr, true, true);
}

String* String::Trim(ArrayOf<char16_t>* trimChars)
{
    return TrimWith(this, trimChars, true, true);
}

String* String::TrimStart(ArrayOf<char16_t>* trimChars)
{
    return TrimWith(this, trimChars, true, false);
}

String* String::TrimEnd(ArrayOf<char16_t>* trimChars)
{
    return TrimWith(this, trimChars, false, true);
}

String* String::PadLeft(int32_t totalWidth)
{
    return Pad(this, totalWidth, u' ', true);
}

String* String::PadLeft(int32_t totalWidth, char16_t paddingChar)
{
    return Pad(this, totalWidth, paddingChar, true);
}

String* String::PadRight(int32_t totalWidth)
{
    return Pad(this, totalWidth, u' ', false);
}

String* String::PadRight(int32_t totalWidth, char16_t paddingChar)
{
    return Pad(this, totalWidth, paddingChar, false);
}

// Scans the source once from left to right and does not look at replaced text again: "aaa" with
// "aa" replaced by "b" gives "ba". A null newValue deletes the matches.
String* String::Replace(String* oldValue, String* newValue)
{
    RequireNotNull(oldValue, "oldValue");
    // An empty search text would match at position 0 and advance by 0, so the loop below would not
    // end.
    if (oldValue->m_Length == 0)
        RaiseArgumentException("String cannot be of zero length.\nParameter name: oldValue");
    std::u16string_view from = oldValue->View();
    std::u16string_view to = newValue ? newValue->View() : std::u16string_view();
    std::u16string text;
    size_t position = 0;
    std::u16string_view source = View();
    for (size_t found = source.find(from); found != std::u16string_view::npos; found = source.find(from, position))
    {
        text.append(source.substr(position, found - position));
        text.append(to);
        position = found + from.size();
    }
    // Each match moves position forward by at least one, so 0 here means that nothing matched and
    // the original can be returned.
    if (position == 0)
        return this;
    text.append(source.substr(position));
    return NewUtf16(text);
}

// Edits a fresh copy, so this string stays as it was. Unlike the string overload it returns a new
// object even when nothing matches.
String* String::Replace(char16_t oldChar, char16_t newChar)
{
    String* result = NewUtf16(m_Chars, m_Length);
    for (int32_t i = 0; i < m_Length; ++i)
        if (result->m_Chars[i] == oldChar)
            result->m_Chars[i] = newChar;
    return result;
}

String* String::ToLowerInvariant()
{
    String* result = NewUtf16(m_Chars, m_Length);
    // The namespace is spelled out because the member function of the same name hides the
    // per-character one. Each unit maps to one unit, so the length does not change.
    for (int32_t i = 0; i < m_Length; ++i)
        result->m_Chars[i] = ScriptRuntime::ToLowerInvariant(result->m_Chars[i]);
    return result;
}

String* String::ToUpperInvariant()
{
    String* result = NewUtf16(m_Chars, m_Length);
    for (int32_t i = 0; i < m_Length; ++i)
        result->m_Chars[i] = ScriptRuntime::ToUpperInvariant(result->m_Chars[i]);
    return result;
}

ArrayOf<char16_t>* String::ToCharArray()
{
    return ToCharArray(0, m_Length);
}

// The array is a copy, so writing to it does not affect the string.
ArrayOf<char16_t>* String::ToCharArray(int32_t startIndex, int32_t length)
{
    if (startIndex < 0 || length < 0 || startIndex > m_Length - length)
        RaiseArgumentOutOfRangeException("startIndex");
    auto* array = ArrayOf<char16_t>::New(length);
    if (length > 0)
        std::memcpy(array->Data(), m_Chars + startIndex, size_t(length) * sizeof(char16_t));
    return array;
}

// Counts the separators first so that the array can be made in its final size: n separators give n
// + 1 parts, empty ones included. "a,,b" gives "a", "" and "b".
ArrayOf<String*>* String::Split(char16_t separator)
{
    int32_t parts = 1;
    for (int32_t i = 0; i < m_Length; ++i)
        if (m_Chars[i] == separator)
            ++parts;
    auto* result = ArrayOf<String*>::New(parts);
    int32_t start = 0;
    int32_t part = 0;
    // Goes one step past the last character to close the final part. The end test stands first, so
    // the character at m_Length is not compared.
    for (int32_t i = 0; i <= m_Length; ++i)
    {
        if (i == m_Length || m_Chars[i] == separator)
        {
            result->Data()[part++] = NewUtf16(m_Chars + start, i - start);
            start = i + 1;
        }
    }
    return result;
}

ArrayOf<String*>* String::Split(ArrayOf<char16_t>* separator)
{
    return Split(separator, INT32_MAX, StringSplitOptions::None);
}

ArrayOf<String*>* String::Split(ArrayOf<char16_t>* separator, int32_t count)
{
    return Split(separator, count, StringSplitOptions::None);
}

ArrayOf<String*>* String::Split(ArrayOf<char16_t>* separator, StringSplitOptions options)
{
    return Split(separator, INT32_MAX, options);
}

// The other character-based overloads with an array end here; INT32_MAX as the count means no
// limit in practice.
ArrayOf<String*>* String::Split(ArrayOf<char16_t>* separator, int32_t count, StringSplitOptions options)
{
    if (options != StringSplitOptions::None && options != StringSplitOptions::RemoveEmptyEntries)
        RaiseArgumentException("Illegal enum value.");
    return SplitAt(this, CharSeparators(this, separator), count, options == StringSplitOptions::RemoveEmptyEntries);
}

ArrayOf<String*>* String::Split(ArrayOf<String*>* separator, StringSplitOptions options)
{
    return Split(separator, INT32_MAX, options);
}

ArrayOf<String*>* String::Split(ArrayOf<String*>* separator, int32_t count, StringSplitOptions options)
{
    if (options != StringSplitOptions::None && options != StringSplitOptions::RemoveEmptyEntries)
        RaiseArgumentException("Illegal enum value.");
    const bool omitEmpty = options == StringSplitOptions::RemoveEmptyEntries;
    // An array that is null, empty or holds only null and empty strings means white space, the
    // same default as for characters.
    bool any = false;
    if (separator)
        for (String* part : *separator)
            any = any || !IsNullOrEmpty(part);
    if (!any)
        return SplitAt(this, CharSeparators(this, nullptr), count, omitEmpty);
    std::vector<std::pair<int32_t, int32_t>> found;
    const std::u16string_view text = View();
    // At each position the first array entry that matches wins, not the longest. With "a" and "ab"
    // as separators, "xaby" is split at "a" into "x" and "by".
    for (int32_t i = 0; i < m_Length; ++i)
    {
        for (String* part : *separator)
        {
            // Skips entries that would reach past the end. Empty entries must be skipped too: one
            // would match everywhere and step i back by one, so the scan would stand still.
            if (IsNullOrEmpty(part) || part->m_Length > m_Length - i)
                continue;
            if (text.substr(size_t(i), size_t(part->m_Length)) == part->View())
            {
                found.push_back({i, part->m_Length});
                // Leaves i on the last character of the match, and the loop's own increment steps
                // past it. Matches therefore do not overlap, as SplitAt requires.
                i += part->m_Length - 1;
                break;
            }
        }
    }
    return SplitAt(this, found, count, omitEmpty);
}

// Null and objects of other classes compare unequal and do not raise. The comparison is exact,
// which keeps it in line with StringGetHashCode.
bool String::StringEquals(Object* other)
{
    String* string = ScriptRuntime::As<String>(other);
    return string && Equals(this, string);
}

// Mixes in each code unit by xor and multiplication, so order matters and equal texts get equal
// hashes. The arithmetic is unsigned because it is meant to wrap, which would be undefined for a
// signed type.
int32_t String::StringGetHashCode()
{
    uint32_t hash = 2166136261u;
    for (int32_t i = 0; i < m_Length; ++i)
        hash = (hash ^ m_Chars[i]) * 16777619u;
    return int32_t(hash);
}

}

namespace ScriptRuntime
{
// Null becomes an empty std::string, so the caller cannot tell it from an empty script string.
std::string ToUtf8(System::String* string)
{
    return string ? string->ToUtf8() : std::string();
}

// Builds the string first and then looks it up; if the text is already interned, the new object is
// dropped. The bytes must not be null, because New would return null and its View is taken next.
// Invalid UTF-8 raises in New.
System::String* InternUtf8(const char* utf8, size_t byteCount)
{
    System::String* text = System::String::New(utf8, byteCount);
    return System::InternView(text->View(), text);
}
}

::ScriptRuntime::Class* System::String::GetScriptClass()
{
    // The lambda runs once, on the first call, and C++ makes other threads wait for it. The traits
    // are therefore set before anyone can see the class.
    static Class* const s_Class = [] {
        Class* klass = DeclareReferenceClass<System::String, System::Object>(
            "System", "String", &GetCorlibImage, kTypePublic | kTypeSealed | kTypeSerializable, TypeKind::String);
        // A string block holds a length and characters but no references to other objects, which
        // is what the pointer-free trait states.
        klass->traits |= kClassString | kClassPointerFree;
        return klass;
    }();
    return s_Class;
}

SCRIPT_DEFINE_ENUM_TABLE(System, StringComparison, "System", "StringComparison", ScriptRuntime::GetCorlibImage,
                         ORRIN_ENUM_StringComparison)

SCRIPT_DEFINE_ENUM_TABLE(System, StringSplitOptions, "System", "StringSplitOptions", ScriptRuntime::GetCorlibImage,
                         ORRIN_ENUM_StringSplitOptions)

template <>
void ScriptRuntime::ClassDefinition<System::String>::Define(ScriptRuntime::ClassBuilder<System::String>& builder)
{
    using System::Array;
    using System::Object;
    using System::String;
    using System::StringComparison;
    using System::StringSplitOptions;
    using Chars = ArrayOf<char16_t>*;
    using Strings = ArrayOf<String*>*;
    builder.Implements<System::IComparable>();
    // Binds the variable itself and not a copy, so scripts read whatever s_Empty holds at that
    // moment.
    builder.StaticField<&System::s_Empty>("Empty", kFieldPublic | kFieldInitOnly);
    // The overrides of Object have their own C++ names, such as StringEquals, and are bound under
    // the script names. This keeps them apart from the other Equals overloads.
    builder.Override<&String::StringToString>("ToString");
    builder.Override<&String::StringEquals>("Equals");
    builder.Override<&String::StringGetHashCode>("GetHashCode");
    builder.Method<&String::get_Length>("get_Length");
    builder.Method<&String::get_Chars>("get_Chars");
    builder.Method<&String::IsNullOrEmpty>("IsNullOrEmpty");
    builder.Method<&String::IsNullOrWhiteSpace>("IsNullOrWhiteSpace");
    builder.Method<&String::Intern>("Intern");
    builder.Method<&String::IsInterned>("IsInterned");
    builder.Method<&String::op_Equality>("op_Equality");
    builder.Method<&String::op_Inequality>("op_Inequality");
    // Overloaded C++ functions need the cast to pick one of them. Adding an overload takes a line
    // here with its exact signature, or scripts cannot call it.
    builder.Method<static_cast<bool (*)(String*, String*)>(&String::Equals)>("Equals");
    builder.Method<static_cast<bool (*)(String*, String*, StringComparison)>(&String::Equals)>("Equals");
    builder.Method<static_cast<bool (String::*)(String*, StringComparison)>(&String::Equals)>("Equals");
    builder.Method<static_cast<int32_t (*)(String*, String*)>(&String::Compare)>("Compare");
    builder.Method<static_cast<int32_t (*)(String*, String*, bool)>(&String::Compare)>("Compare");
    builder.Method<static_cast<int32_t (*)(String*, String*, StringComparison)>(&String::Compare)>("Compare");
    builder.Method<&String::CompareOrdinal>("CompareOrdinal");
    builder.Method<&String::CompareTo>("CompareTo");
    builder.Method<static_cast<String* (*)(Object*)>(&String::Concat)>("Concat");
    builder.Method<static_cast<String* (*)(String*, String*)>(&String::Concat)>("Concat");
    builder.Method<static_cast<String* (*)(String*, String*, String*)>(&String::Concat)>("Concat");
    builder.Method<static_cast<String* (*)(String*, String*, String*, String*)>(&String::Concat)>("Concat");
    builder.Method<static_cast<String* (*)(Object*, Object*)>(&String::Concat)>("Concat");
    builder.Method<static_cast<String* (*)(Object*, Object*, Object*)>(&String::Concat)>("Concat");
    builder.Method<static_cast<String* (*)(Strings)>(&String::Concat)>("Concat");
    // ConcatObjects has a separate C++ name but joins the Concat overloads for scripts;
    // JoinEnumerable does the same for Join.
    builder.Method<&String::ConcatObjects>("Concat");
    builder.Method<static_cast<String* (*)(String*, Array*)>(&String::Join)>("Join");
    builder.Method<static_cast<String* (*)(String*, Strings, int32_t, int32_t)>(&String::Join)>("Join");
    builder.Method<&String::JoinEnumerable>("Join");
    builder.Method<static_cast<String* (*)(String*, Object*)>(&String::Format)>("Format");
    builder.Method<static_cast<String* (*)(String*, Object*, Object*)>(&String::Format)>("Format");
    builder.Method<static_cast<String* (*)(String*, Object*, Object*, Object*)>(&String::Format)>("Format");
    builder.Method<static_cast<String* (*)(String*, ArrayOf<Object*>*)>(&String::Format)>("Format");
    builder.Method<static_cast<bool (String::*)(String*)>(&String::StartsWith)>("StartsWith");
    builder.Method<static_cast<bool (String::*)(String*, StringComparison)>(&String::StartsWith)>("StartsWith");
    builder.Method<static_cast<bool (String::*)(String*)>(&String::EndsWith)>("EndsWith");
    builder.Method<static_cast<bool (String::*)(String*, StringComparison)>(&String::EndsWith)>("EndsWith");
    builder.Method<&String::Contains>("Contains");
    builder.Method<static_cast<int32_t (String::*)(String*)>(&String::IndexOf)>("IndexOf");
    builder.Method<static_cast<int32_t (String::*)(char16_t)>(&String::IndexOf)>("IndexOf");
    builder.Method<static_cast<int32_t (String::*)(String*, int32_t)>(&String::IndexOf)>("IndexOf");
    builder.Method<static_cast<int32_t (String::*)(String*, StringComparison)>(&String::IndexOf)>("IndexOf");
    builder.Method<static_cast<int32_t (String::*)(char16_t, int32_t)>(&String::IndexOf)>("IndexOf");
    builder.Method<static_cast<int32_t (String::*)(String*, int32_t, StringComparison)>(&String::IndexOf)>("IndexOf");
    builder.Method<static_cast<int32_t (String::*)(char16_t, int32_t, int32_t)>(&String::IndexOf)>("IndexOf");
    builder.Method<static_cast<int32_t (String::*)(Chars)>(&String::IndexOfAny)>("IndexOfAny");
    builder.Method<static_cast<int32_t (String::*)(Chars, int32_t)>(&String::IndexOfAny)>("IndexOfAny");
    builder.Method<static_cast<int32_t (String::*)(String*)>(&String::LastIndexOf)>("LastIndexOf");
    builder.Method<static_cast<int32_t (String::*)(char16_t)>(&String::LastIndexOf)>("LastIndexOf");
    builder.Method<static_cast<int32_t (String::*)(String*, StringComparison)>(&String::LastIndexOf)>("LastIndexOf");
    builder.Method<&String::LastIndexOfAny>("LastIndexOfAny");
    builder.Method<static_cast<String* (String::*)(int32_t)>(&String::Substring)>("Substring");
    builder.Method<static_cast<String* (String::*)(int32_t, int32_t)>(&String::Substring)>("Substring");
    builder.Method<static_cast<String* (String::*)(int32_t)>(&String::Remove)>("Remove");
    builder.Method<static_cast<String* (String::*)(int32_t, int32_t)>(&String::Remove)>("Remove");
    builder.Method<&String::Insert>("Insert");
    builder.Method<static_cast<String* (String::*)()>(&String::Trim)>("Trim");
    builder.Method<static_cast<String* (String::*)(Chars)>(&String::Trim)>("Trim");
    builder.Method<&String::TrimStart>("TrimStart");
    builder.Method<&String::TrimEnd>("TrimEnd");
    builder.Method<static_cast<String* (String::*)(int32_t)>(&String::PadLeft)>("PadLeft");
    builder.Method<static_cast<String* (String::*)(int32_t, char16_t)>(&String::PadLeft)>("PadLeft");
    builder.Method<static_cast<String* (String::*)(int32_t)>(&String::PadRight)>("PadRight");
    builder.Method<static_cast<String* (String::*)(int32_t, char16_t)>(&String::PadRight)>("PadRight");
    builder.Method<static_cast<String* (String::*)(String*, String*)>(&String::Replace)>("Replace");
    builder.Method<static_cast<String* (String::*)(char16_t, char16_t)>(&String::Replace)>("Replace");
    builder.Method<&String::ToLower>("ToLower");
    builder.Method<&String::ToUpper>("ToUpper");
    builder.Method<&String::ToLowerInvariant>("ToLowerInvariant");
    builder.Method<&String::ToUpperInvariant>("ToUpperInvariant");
    builder.Method<static_cast<Chars (String::*)()>(&String::ToCharArray)>("ToCharArray");
    builder.Method<static_cast<Chars (String::*)(int32_t, int32_t)>(&String::ToCharArray)>("ToCharArray");
    builder.Method<static_cast<Strings (String::*)(Chars)>(&String::Split)>("Split");
    builder.Method<static_cast<Strings (String::*)(Chars, int32_t)>(&String::Split)>("Split");
    builder.Method<static_cast<Strings (String::*)(Chars, StringSplitOptions)>(&String::Split)>("Split");
    builder.Method<static_cast<Strings (String::*)(Chars, int32_t, StringSplitOptions)>(&String::Split)>("Split");
    builder.Method<static_cast<Strings (String::*)(Strings, StringSplitOptions)>(&String::Split)>("Split");
    builder.Method<static_cast<Strings (String::*)(Strings, int32_t, StringSplitOptions)>(&String::Split)>("Split");
    // These three return the finished object instead of filling one made beforehand, because the
    // size of the block depends on the text's length, as in Allocate.
    builder.Method<&String::NewRepeated>("CreateString");
    builder.Method<static_cast<String* (*)(Chars)>(&String::FromChars)>("CreateString");
    builder.Method<static_cast<String* (*)(Chars, int32_t, int32_t)>(&String::FromChars)>("CreateString");
}
