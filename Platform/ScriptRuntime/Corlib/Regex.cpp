/*
 * Regular expressions for the script runtime, run by the 16-bit PCRE2 library directly on the
 * strings' UTF-16 text. A Regex takes a counted reference to a compiled pattern from a small
 * shared cache and gives it back in its finaliser. Matching goes through Run, which turns PCRE2's
 * result into a Match holding the input and an array of start and end positions, two per group.
 * Groups, replacement and splitting read that array, and NextMatch goes on from where a match
 * ended. The static methods build a Regex for the call, and the tables at the end register the
 * classes with the runtime.
 */
#include "Platform/ScriptRuntime/Corlib/Regex.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/System/PlatformSanitizer.h"

// This must come before pcre2.h, which maps its generic names to the functions of this width. With
// 16 the strings' characters are passed without conversion, and PCRE2's offsets are string
// indices.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <atomic>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#if PLATFORM_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

using namespace ScriptRuntime;

namespace System::Text::RegularExpressions
{

namespace
{

// Beyond these the match stops with RegexMatchTimeoutException, so a pattern that backtracks catastrophically
// cannot stall the frame.
constexpr uint32_t kMatchLimit = 10000000;
constexpr uint32_t kDepthLimit = 250000;
// pcre2_set_heap_limit counts in kibibytes, so this is 64 MiB.
constexpr uint32_t kHeapLimitKibibytes = 64 * 1024;

// A compiled pattern with its match limits, shared by the cache and the Regex objects that use it.
// Apart from the reference count it is not changed once Compile has returned it. It comes from
// new, and Release deletes it.
struct CompiledPattern
{
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    uint32_t groups = 0; // group 0 included
    // Group names with their numbers, in the order of PCRE2's name table. A name can occur more
    // than once, because patterns are compiled with PCRE2_DUPNAMES.
    std::vector<std::pair<std::u16string, int32_t>> names;
    // Starts at one for the caller of Compile; the cache and further Regex objects add their own.
    std::atomic<int32_t> references{1};

    ~CompiledPattern()
    {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

// Drops one reference. fetch_sub returns the count before the subtraction, so the caller that sees
// 1 held the last one and deletes the pattern. Null is ignored, which lets a finaliser run twice.
void Release(CompiledPattern* pattern)
{
    if (pattern && pattern->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete pattern;
}

// Translates the script options into PCRE2 flags, raising for values that cannot be honoured.
// Accepted bits that are not tested below have no effect on the flags.
uint32_t CompileOptions(RegexOptions options)
{
    const int32_t bits = int32_t(options);
    // The mask admits bits 0 to 6, 8 and 9. A value of 128, or anything from 1024 up, is refused,
    // and so is a negative value, since its top bit is set.
    if (bits & ~0x37F)
        RaiseArgumentOutOfRangeException("options", "The options are not valid RegexOptions.");
    if (bits & int32_t(RegexOptions::RightToLeft))
        RaiseNotSupportedException("RightToLeft regular expressions are not supported.");
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX | PCRE2_DUPNAMES;
    // PCRE2_UCP makes \d, \w and \b follow Unicode properties. ECMAScript mode leaves it out, so
    // they cover ASCII only.
    if (!(bits & int32_t(RegexOptions::ECMAScript)))
        flags |= PCRE2_UCP;
    if (bits & int32_t(RegexOptions::IgnoreCase))
        flags |= PCRE2_CASELESS;
    if (bits & int32_t(RegexOptions::Multiline))
        flags |= PCRE2_MULTILINE;
    if (bits & int32_t(RegexOptions::Singleline))
        flags |= PCRE2_DOTALL;
    if (bits & int32_t(RegexOptions::IgnorePatternWhitespace))
        flags |= PCRE2_EXTENDED;
    if (bits & int32_t(RegexOptions::ExplicitCapture))
        flags |= PCRE2_NO_AUTO_CAPTURE;
    return flags;
}

// Compiles without looking at the cache and returns a pattern with one reference, which the caller
// owns. A syntax error raises an argument exception that quotes the pattern, PCRE2's message and
// the offset.
CompiledPattern* Compile(String* pattern, RegexOptions options)
{
    if (!pattern)
        RaiseArgumentNullException("pattern");
    const uint32_t flags = CompileOptions(options);
    int error = 0;
    PCRE2_SIZE offset = 0;
    // The length is passed explicitly, so a zero character inside the pattern does not end it.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern->GetChars()), PCRE2_SIZE(pattern->get_Length()),
                                     flags, &error, &offset, nullptr);
    if (!code)
    {
        PCRE2_UCHAR text[256];
        const int length = pcre2_get_error_message(error, text, 256);
        std::u16string message = u"parsing \"";
        message += pattern->View();
        message += u"\" - ";
        // A negative length means PCRE2 had no complete message to give; the exception then
        // carries just the pattern and the offset.
        message.append(reinterpret_cast<const char16_t*>(text), length > 0 ? size_t(length) : 0);
        message += u" at offset " + std::u16string(String::New(std::to_string(offset))->View()) + u".";
        RaiseArgumentException(String::NewUtf16(message)->ToUtf8().c_str());
    }
    auto* compiled = new CompiledPattern;
    compiled->code = code;
    compiled->context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(compiled->context, kMatchLimit);
    pcre2_set_depth_limit(compiled->context, kDepthLimit);
    pcre2_set_heap_limit(compiled->context, kHeapLimitKibibytes);
    uint32_t captures = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
    // PCRE2 counts the capturing groups without the whole match, so (a)(b) reports 2 and groups
    // becomes 3.
    compiled->groups = captures + 1;
    uint32_t nameCount = 0;
    uint32_t entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &nameCount);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    for (uint32_t i = 0; i < nameCount; ++i)
    {
        // Entries have a fixed size, given in 16-bit units. In the 16-bit library the first unit
        // is the group number and the zero-terminated name follows it.
        const PCRE2_SPTR entry = table + size_t(i) * entrySize;
        compiled->names.push_back({std::u16string(reinterpret_cast<const char16_t*>(entry + 1)), int32_t(entry[0])});
    }
    return compiled;
}

// The static methods' cache of recent patterns, most recent first.
struct PatternCache
{
    struct Entry
    {
        std::u16string pattern;
        RegexOptions options;
        CompiledPattern* compiled;
    };
    // Guards entries. It is not held while a pattern is compiled.
    std::mutex mutex;
    std::list<Entry> entries;
    static constexpr size_t kCapacity = 16;
};

// Created on first use and never destroyed, so finalisers or static destructors that run late in
// the process still find it.
PatternCache& Cache()
{
    static PatternCache* s_Cache = new PatternCache;
    return *s_Cache;
}

// Returns the compiled pattern with a reference for the caller, from the cache when the same text
// and options are there. Both Regex constructors below come through here, so instances share
// patterns as the static methods do.
CompiledPattern* Acquire(String* pattern, RegexOptions options)
{
    if (!pattern)
        RaiseArgumentNullException("pattern");
    PatternCache& cache = Cache();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it)
            if (it->options == options && it->pattern == pattern->View())
            {
                // splice relinks the node without copying it, so the iterator stays valid for the
                // lines below.
                cache.entries.splice(cache.entries.begin(), cache.entries, it);
                // Taken under the lock, while the cache's own reference still keeps the pattern
                // alive. After unlocking, another thread could evict the entry and release it.
                it->compiled->references.fetch_add(1, std::memory_order_relaxed);
                return it->compiled;
            }
    }
    // Compiled outside the lock, so a slow pattern does not hold up other threads. Two threads
    // missing on the same pattern each compile and insert one; both entries work, and the unused
    // one drifts to the back and is evicted.
    CompiledPattern* compiled = Compile(pattern, options);
    std::lock_guard<std::mutex> lock(cache.mutex);
    // The second reference belongs to the new cache entry; the first one, from Compile, goes to
    // the caller.
    compiled->references.fetch_add(1, std::memory_order_relaxed);
    cache.entries.push_front({std::u16string(pattern->View()), options, compiled});
    // A 17th entry pushes out the one unused for longest. Release drops just the cache's
    // reference, so a Regex still using that pattern keeps it alive.
    if (cache.entries.size() > PatternCache::kCapacity)
    {
        Release(cache.entries.back().compiled);
        cache.entries.pop_back();
    }
    return compiled;
}

CompiledPattern* Of(void* compiled)
{
    return static_cast<CompiledPattern*>(compiled);
}

// Positions after an empty match move by one character, never into a surrogate pair.
int32_t Advance(String* input, int32_t position)
{
    const char16_t* chars = input->GetChars();
    // The bound is tested first, so a high surrogate at the very end is stepped over alone. At the
    // end of the input the result is one past the length, which NextMatch takes as the end of the
    // search.
    if (position + 1 < input->get_Length() && chars[position] >= 0xD800 && chars[position] <= 0xDBFF &&
        chars[position + 1] >= 0xDC00 && chars[position + 1] <= 0xDFFF)
        return position + 2;
    return position + 1;
}

String* RequireInput(String* input)
{
    if (!input)
        RaiseArgumentNullException("input");
    return input;
}

// A start equal to the length is valid, because a pattern can match the empty string there. The
// input must already be known not to be null.
void CheckStart(String* input, int32_t startat)
{
    if (startat < 0 || startat > input->get_Length())
        RaiseArgumentOutOfRangeException("startat", "Start index cannot be less than 0 or greater than input length.");
}

Regex* Temporary(String* pattern, RegexOptions options)
{
    return ScriptRuntime::New<Regex>(pattern, options);
}
}

// The text is cut out on each call; the capture keeps just the input, an index and a length. A
// failed or empty capture gives the empty string.
String* Capture::get_Value()
{
    if (!m_Text || m_Length == 0)
        return String::GetEmpty();
    return m_Text->Substring(m_Index, m_Length);
}

Match* Match::s_Empty = nullptr;

// The one shared result of every failed search. It has no regex and no spans, so the methods of
// Match and GroupCollection test for those before using them.
Match* Match::get_Empty()
{
    if (!s_Empty)
        s_Empty = ScriptRuntime::New<RegularExpressions::Match>();
    return s_Empty;
}

GroupCollection* Match::get_Groups()
{
    if (!m_Groups)
        m_Groups = ScriptRuntime::New<GroupCollection>(this);
    return m_Groups;
}

// Searches the same input again from the end of this match. After an empty match it starts one
// character further on, as the same empty match would otherwise be found forever. On a failed
// match it returns the empty match, which ends the loops in Matches, ReplaceWith and Split.
Match* Match::NextMatch()
{
    if (!m_Regex || !m_Success)
        return get_Empty();
    const int32_t next = m_Length == 0 ? Advance(m_Text, m_Index) : m_Index + m_Length;
    // Reached after an empty match at the end: for an input of length 3 matched at 3, next is 4. A
    // next equal to the length is still searched, since an empty match may be found there.
    if (next > m_Text->get_Length())
        return get_Empty();
    return m_Regex->Run(m_Text, next);
}

String* Match::Result(String* replacement)
{
    if (!replacement)
        RaiseArgumentNullException("replacement");
    if (!m_Regex)
        RaiseNotSupportedException("Result cannot be called on a failed Match.");
    return m_Regex->Expand(this, replacement);
}

// The spans hold two numbers per group. A failed match has no spans and counts as one group, the
// match itself.
int32_t GroupCollection::get_Count()
{
    return m_Match->m_Spans ? m_Match->m_Spans->get_Length() / 2 : 1;
}

// Group objects are made when first asked for and then kept, so asking again gives the same
// object. A number outside the range gives a new unsuccessful group instead of an exception.
Group* GroupCollection::get_Item(int32_t groupNumber)
{
    const int32_t count = get_Count();
    if (!m_Groups)
        m_Groups = ArrayOf<Group*>::New(count);
    if (groupNumber < 0 || groupNumber >= count)
        return ScriptRuntime::New<Group>();
    // Match derives from Group, so group 0 is the match itself. A failed match has a count of 1,
    // so it returns here or above and its missing spans are never read.
    if (groupNumber == 0)
        return m_Match;
    Group*& slot = m_Groups->Data()[groupNumber];
    if (!slot)
    {
        Group* group = ScriptRuntime::New<Group>();
        const int32_t start = m_Match->m_Spans->Data()[2 * groupNumber];
        const int32_t end = m_Match->m_Spans->Data()[2 * groupNumber + 1];
        group->m_Text = m_Match->m_Text;
        // A start of -1 marks a group that took no part in the match; its index and length are
        // then reported as 0.
        group->m_Success = start >= 0;
        group->m_Index = start >= 0 ? start : 0;
        group->m_Length = start >= 0 ? end - start : 0;
        // The number serves as the name unless the pattern named the group.
        group->m_Name = String::New(std::to_string(groupNumber));
        if (m_Match->m_Regex)
            for (const auto& [name, number] : Of(m_Match->m_Regex->m_Compiled)->names)
                if (number == groupNumber)
                    group->m_Name = String::NewUtf16(name);
        slot = group;
    }
    return slot;
}

// Finds a group by name, or by a number written as text, through Regex::GroupNumber. An unknown
// name gives an unsuccessful group.
Group* GroupCollection::get_Item(String* groupName)
{
    if (!groupName)
        RaiseArgumentNullException("groupname");
    if (!m_Match->m_Regex)
        return ScriptRuntime::New<Group>();
    const int32_t number = m_Match->m_Regex->GroupNumber(groupName);
    if (number < 0)
        return ScriptRuntime::New<Group>();
    // Of groups sharing a name, the one that took part.
    for (const auto& [name, other] : Of(m_Match->m_Regex->m_Compiled)->names)
        if (name == groupName->View() && m_Match->m_Spans->Data()[2 * other] >= 0)
            return get_Item(other);
    // Reached for a number given as text, or when no group of that name took part; in the second
    // case the result is an unsuccessful group.
    return get_Item(number);
}

Collections::IEnumerator* GroupCollection::GetEnumerator()
{
    auto* groups = ArrayOf<Object*>::New(get_Count());
    for (int32_t i = 0; i < groups->get_Length(); ++i)
        groups->Data()[i] = reinterpret_cast<Object*>(get_Item(i));
    return groups->GetEnumerator();
}

void GroupCollection::CopyTo(Array* array, int32_t index)
{
    if (!array)
        RaiseArgumentNullException("array");
    for (int32_t i = 0; i < get_Count(); ++i)
        array->SetValue(reinterpret_cast<Object*>(get_Item(i)), index + i);
}

Match* MatchCollection::get_Item(int32_t index)
{
    // As an unsigned value a negative index becomes very large, so one comparison covers both ends
    // of the range.
    if (uint32_t(index) >= uint32_t(get_Count()))
        RaiseArgumentOutOfRangeException("i", "Index was out of range.");
    return m_Matches->Data()[index];
}

Collections::IEnumerator* MatchCollection::GetEnumerator()
{
    return (m_Matches ? m_Matches : ArrayOf<Match*>::New(0))->GetEnumerator();
}

void MatchCollection::CopyTo(Array* array, int32_t index)
{
    if (!array)
        RaiseArgumentNullException("array");
    for (int32_t i = 0; i < get_Count(); ++i)
        array->SetValue(reinterpret_cast<Object*>(m_Matches->Data()[i]), index + i);
}

Regex::Regex(String* pattern) : Regex(pattern, RegexOptions::None)
{
}

// Acquire raises for a null or invalid pattern. The reference it returns belongs to this object
// until FinalizeOverride.
Regex::Regex(String* pattern, RegexOptions options)
    : m_Pattern(pattern), m_Options(options), m_Compiled(Acquire(pattern, options))
{
#if PLATFORM_ADDRESS_SANITIZER
    // The object's finaliser releases the pattern; the leak checker cannot see the object in the collector's
    // heap, and finalisers do not run at exit.
    __lsan_ignore_object(m_Compiled);
#endif
}

void Regex::FinalizeOverride()
{
    Release(Of(m_Compiled));
    // Cleared so that a second call releases nothing.
    m_Compiled = nullptr;
}

// Does one search from start and returns a new Match, or the shared empty one. PCRE2 gets the
// whole input and an offset, not a shortened string, so lookbehind and \b see the text before
// start and positions count from the beginning of the input. Callers have already checked the
// input and the range.
RegularExpressions::Match* Regex::Run(String* input, int32_t start)
{
    CompiledPattern* pattern = Of(m_Compiled);
    // Sized from the pattern, so there is room for the positions of all its groups. It has to be
    // freed on every way out below, before an exception is thrown.
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(pattern->code, nullptr);
    if (!data)
        Throw(ScriptRuntime::New<OutOfMemoryException>());
    const int result = pcre2_match(pattern->code, reinterpret_cast<PCRE2_SPTR>(input->GetChars()),
                                   PCRE2_SIZE(input->get_Length()), PCRE2_SIZE(start), 0, data, pattern->context);
    if (result == PCRE2_ERROR_NOMATCH || result == PCRE2_ERROR_PARTIAL)
    {
        pcre2_match_data_free(data);
        return RegularExpressions::Match::get_Empty();
    }
    if (result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT || result == PCRE2_ERROR_HEAPLIMIT)
    {
        pcre2_match_data_free(data);
        Throw(ScriptRuntime::New<RegexMatchTimeoutException>());
    }
    // Any other PCRE2 failure is raised as an argument exception with the library's message.
    if (result < 0)
    {
        pcre2_match_data_free(data);
        PCRE2_UCHAR text[256];
        const int length = pcre2_get_error_message(result, text, 256);
        const std::u16string message(reinterpret_cast<const char16_t*>(text), length > 0 ? size_t(length) : 0);
        RaiseArgumentException(String::NewUtf16(message)->ToUtf8().c_str());
    }
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
    auto* spans = ArrayOf<int32_t>::New(int32_t(pattern->groups) * 2);
    for (uint32_t g = 0; g < pattern->groups; ++g)
    {
        // A successful result is the highest group that matched, plus one. For (a)|(b) on "a" it
        // is 2 while groups is 3, so the spans become 0, 1, 0, 1, -1, -1.
        const bool set = g < uint32_t(result) && vector[2 * g] != PCRE2_UNSET;
        spans->Data()[2 * g] = set ? int32_t(vector[2 * g]) : -1;
        spans->Data()[2 * g + 1] = set ? int32_t(vector[2 * g + 1]) : -1;
    }
    pcre2_match_data_free(data);
    // Inside Regex the plain name Match finds the methods, so the class is named through its
    // namespace.
    auto* match = ScriptRuntime::New<RegularExpressions::Match>();
    match->m_Regex = this;
    match->m_Spans = spans;
    match->m_Text = input;
    match->m_Success = true;
    match->m_Index = spans->Data()[0];
    match->m_Length = spans->Data()[1] - spans->Data()[0];
    match->m_Name = String::New("0");
    return match;
}

bool Regex::IsMatch(String* input)
{
    return Match(input)->get_Success();
}

bool Regex::IsMatch(String* input, int32_t startat)
{
    return Match(input, startat)->get_Success();
}

RegularExpressions::Match* Regex::Match(String* input)
{
    return Match(input, 0);
}

// The null check has to come first, because CheckStart reads the length.
RegularExpressions::Match* Regex::Match(String* input, int32_t startat)
{
    RequireInput(input);
    CheckStart(input, startat);
    return Run(input, startat);
}

// Finds all matches at once. For a* on "baa" that is an empty match at 0, "aa" at 1 and an empty
// match at 3. The loop ends because each search starts further on than the one before.
MatchCollection* Regex::Matches(String* input)
{
    RequireInput(input);
    std::vector<RegularExpressions::Match*> found;
    for (RegularExpressions::Match* match = Run(input, 0); match->get_Success(); match = match->NextMatch())
        found.push_back(match);
    auto* collection = ScriptRuntime::New<MatchCollection>();
    collection->m_Matches = ArrayOf<RegularExpressions::Match*>::New(int32_t(found.size()));
    std::copy(found.begin(), found.end(), collection->m_Matches->Data());
    return collection;
}

// Names are tried before digits. With a shared name this gives the first entry of the table; the
// result is -1 when nothing fits.
int32_t Regex::GroupNumber(String* name)
{
    CompiledPattern* pattern = Of(m_Compiled);
    for (const auto& [groupName, number] : pattern->names)
        if (groupName == name->View())
            return number;
    int32_t number = 0;
    // Nine digits reach at most 999999999, which fits an int32_t, so the sum below cannot
    // overflow.
    if (name->get_Length() == 0 || name->get_Length() > 9)
        return -1;
    for (char16_t c : name->View())
    {
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number < int32_t(pattern->groups) ? number : -1;
}

// Builds the replacement text for one match. A $ that starts no known form is copied as it stands,
// and the characters after it are then read as ordinary text. The match must be a successful one,
// since its spans and text are read directly.
String* Regex::Expand(RegularExpressions::Match* match, String* replacement)
{
    const std::u16string_view text = replacement->View();
    const std::u16string_view input = match->m_Text->View();
    const int32_t groups = match->m_Spans->get_Length() / 2;
    // A group that took no part expands to nothing.
    auto group = [&](int32_t number) {
        const int32_t start = match->m_Spans->Data()[2 * number];
        return start < 0 ? std::u16string_view() : input.substr(size_t(start), size_t(match->m_Spans->Data()[2 * number + 1] - start));
    };
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        if (c != u'$' || i + 1 >= text.size())
        {
            out += c;
            continue;
        }
        const char16_t next = text[i + 1];
        if (next == u'$')
            out += u'$';
        else if (next == u'&')
            out += group(0);
        else if (next == u'`')
            out += input.substr(0, size_t(match->m_Index));
        else if (next == u'\'')
            out += input.substr(size_t(match->m_Index + match->m_Length));
        else if (next == u'_')
            out += input;
        else if (next == u'+')
            out += group(groups - 1);
        else if (next == u'{')
        {
            const size_t close = text.find(u'}', i + 2);
            // With no closing brace or an unknown name the number is -1. Just the $ is written
            // then, and the following passes copy the rest from the brace on.
            const int32_t number =
                close == std::u16string_view::npos ? -1 : GroupNumber(String::NewUtf16(text.substr(i + 2, close - i - 2)));
            if (number < 0)
            {
                out += c;
                continue;
            }
            out += group(number);
            // The loop's own increment then steps past the brace.
            i = close;
            continue;
        }
        else if (next >= u'0' && next <= u'9')
        {
            // The longest run of digits that names a group.
            size_t end = i + 1;
            // Stops after nine digits, which keeps the value below within an int32_t.
            while (end < text.size() && text[end] >= u'0' && text[end] <= u'9' && end - i <= 9)
                ++end;
            int32_t number = -1;
            // Digits are dropped from the right until the number fits. With one capturing group,
            // $12 tries 12, then 1, and writes group 1 followed by a literal 2.
            for (; end > i + 1; --end)
            {
                int32_t value = 0;
                for (size_t k = i + 1; k < end; ++k)
                    value = value * 10 + (text[k] - u'0');
                if (value < groups)
                {
                    number = value;
                    break;
                }
            }
            if (number < 0)
            {
                out += c;
                continue;
            }
            out += group(number);
            i = end - 1;
            continue;
        }
        else
        {
            out += c;
            continue;
        }
        // The two-character forms end here, and this steps over their second character.
        ++i;
    }
    return String::NewUtf16(out);
}

// Shared by the Replace overloads. The evaluator is used when there is one, otherwise the
// replacement, so one of them must be given. A count of -1 means no limit. Replacing \d+ with # in
// "a1b22" appends "a#", then "b#", then the empty rest.
String* Regex::ReplaceWith(String* input, int32_t count, String* replacement, MatchEvaluator* evaluator)
{
    RequireInput(input);
    if (count < -1)
        RaiseArgumentOutOfRangeException("count", "Count cannot be less than -1.");
    std::u16string out;
    int32_t previous = 0;
    int32_t done = 0;
    for (RegularExpressions::Match* match = Run(input, 0); match->get_Success() && (count < 0 || done < count);
         match = match->NextMatch(), ++done)
    {
        out += input->View().substr(size_t(previous), size_t(match->m_Index - previous));
        String* text = evaluator ? evaluator->Invoke(match) : Expand(match, replacement);
        // An evaluator that returns null removes the match.
        if (text)
            out += text->View();
        previous = match->m_Index + match->m_Length;
    }
    // With no match, or a count of 0, the caller gets the same string object back and not a copy.
    if (done == 0)
        return input;
    out += input->View().substr(size_t(previous));
    return String::NewUtf16(out);
}

String* Regex::Replace(String* input, String* replacement)
{
    return Replace(input, replacement, -1);
}

String* Regex::Replace(String* input, String* replacement, int32_t count)
{
    if (!replacement)
        RaiseArgumentNullException("replacement");
    return ReplaceWith(input, count, replacement, nullptr);
}

String* Regex::Replace(String* input, MatchEvaluator* evaluator)
{
    if (!evaluator)
        RaiseArgumentNullException("evaluator");
    return ReplaceWith(input, -1, nullptr, evaluator);
}

ArrayOf<String*>* Regex::Split(String* input)
{
    return Split(input, 0);
}

// The count limits the pieces, with 0 for no limit, and captured groups are not counted. Splitting
// "a-b-c" on (-) with a count of 2 gives "a", "-" and "b-c".
ArrayOf<String*>* Regex::Split(String* input, int32_t count)
{
    RequireInput(input);
    if (count < 0)
        RaiseArgumentOutOfRangeException("count", "Count cannot be less than zero.");
    std::vector<String*> parts;
    int32_t previous = 0;
    // Starts at one for the tail that is added after the loop, so a count of 1 returns the whole
    // input as one piece.
    int32_t pieces = 1;
    for (RegularExpressions::Match* match = Run(input, 0); match->get_Success() && (count == 0 || pieces < count);
         match = match->NextMatch(), ++pieces)
    {
        parts.push_back(input->Substring(previous, match->m_Index - previous));
        // Captured groups are part of the result, as the core library splits.
        for (int32_t g = 1; g < match->m_Spans->get_Length() / 2; ++g)
        {
            const int32_t start = match->m_Spans->Data()[2 * g];
            if (start >= 0)
                parts.push_back(input->Substring(start, match->m_Spans->Data()[2 * g + 1] - start));
        }
        previous = match->m_Index + match->m_Length;
    }
    // Added even when empty: splitting "ab" on an empty pattern gives "", "a", "b" and "".
    parts.push_back(input->Substring(previous));
    auto* result = ArrayOf<String*>::New(int32_t(parts.size()));
    std::copy(parts.begin(), parts.end(), result->Data());
    return result;
}

// Unnamed groups come first, by number, then the names in table order, so positions in the result
// are not group numbers. For (?<y>a)(b) the result is "0", "2", "y".
ArrayOf<String*>* Regex::GetGroupNames()
{
    CompiledPattern* pattern = Of(m_Compiled);
    std::vector<String*> names;
    for (uint32_t g = 0; g < pattern->groups; ++g)
    {
        bool named = false;
        for (const auto& entry : pattern->names)
            named = named || entry.second == int32_t(g);
        if (!named)
            names.push_back(String::New(std::to_string(g)));
    }
    for (const auto& entry : pattern->names)
        names.push_back(String::NewUtf16(entry.first));
    auto* result = ArrayOf<String*>::New(int32_t(names.size()));
    std::copy(names.begin(), names.end(), result->Data());
    return result;
}

bool Regex::IsMatch(String* input, String* pattern)
{
    return IsMatch(input, pattern, RegexOptions::None);
}

// As in the other static methods, the input is checked before the Regex is made, so a null input
// is reported ahead of a bad pattern. Repeated calls make a new Regex each time but find the
// compiled pattern in the cache.
bool Regex::IsMatch(String* input, String* pattern, RegexOptions options)
{
    RequireInput(input);
    return Temporary(pattern, options)->IsMatch(input);
}

RegularExpressions::Match* Regex::Match(String* input, String* pattern)
{
    return Match(input, pattern, RegexOptions::None);
}

RegularExpressions::Match* Regex::Match(String* input, String* pattern, RegexOptions options)
{
    RequireInput(input);
    return Temporary(pattern, options)->Match(input);
}

MatchCollection* Regex::Matches(String* input, String* pattern)
{
    return Matches(input, pattern, RegexOptions::None);
}

MatchCollection* Regex::Matches(String* input, String* pattern, RegexOptions options)
{
    RequireInput(input);
    return Temporary(pattern, options)->Matches(input);
}

String* Regex::Replace(String* input, String* pattern, String* replacement)
{
    return Replace(input, pattern, replacement, RegexOptions::None);
}

// A null replacement is caught by the instance method, after the pattern has been compiled.
String* Regex::Replace(String* input, String* pattern, String* replacement, RegexOptions options)
{
    RequireInput(input);
    return Temporary(pattern, options)->Replace(input, replacement);
}

String* Regex::Replace(String* input, String* pattern, MatchEvaluator* evaluator)
{
    RequireInput(input);
    return Temporary(pattern, RegexOptions::None)->Replace(input, evaluator);
}

ArrayOf<String*>* Regex::Split(String* input, String* pattern)
{
    return Split(input, pattern, RegexOptions::None);
}

ArrayOf<String*>* Regex::Split(String* input, String* pattern, RegexOptions options)
{
    RequireInput(input);
    return Temporary(pattern, options)->Split(input);
}

String* Regex::Escape(String* text)
{
    if (!text)
        RaiseArgumentNullException("str");
    std::u16string out;
    for (char16_t c : text->View())
    {
        switch (c)
        {
        case u'\\': case u'*': case u'+': case u'?': case u'|': case u'{': case u'[': case u'(': case u')':
        case u'^': case u'$': case u'.': case u'#': case u' ':
            out += u'\\';
            out += c;
            break;
        case u'\t': out += u"\\t"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': out += u"\\r"; break;
        case u'\f': out += u"\\f"; break;
        default: out += c;
        }
    }
    return String::NewUtf16(out);
}

// Undoes Escape. Apart from t, n, r and f, a character after a backslash stands for itself, and a
// lone backslash at the end is kept.
String* Regex::Unescape(String* text)
{
    if (!text)
        RaiseArgumentNullException("str");
    const std::u16string_view view = text->View();
    std::u16string out;
    for (size_t i = 0; i < view.size(); ++i)
    {
        if (view[i] != u'\\' || i + 1 >= view.size())
        {
            out += view[i];
            continue;
        }
        // Moves past the backslash, so in a doubled backslash the second one is taken as text and
        // does not start another escape.
        const char16_t c = view[++i];
        out += c == u't' ? u'\t' : c == u'n' ? u'\n' : c == u'r' ? u'\r' : c == u'f' ? u'\f' : c;
    }
    return String::NewUtf16(out);
}

}

using namespace System::Text::RegularExpressions;

SCRIPT_DEFINE_FLAGS_ENUM_TABLE(System::Text::RegularExpressions, RegexOptions, "System.Text.RegularExpressions",
                               "RegexOptions", ScriptRuntime::GetCorlibImage, ORRIN_ENUM_RegexOptions)

SCRIPT_DEFINE_CLASS(System::Text::RegularExpressions::Capture, System::Object, "System.Text.RegularExpressions",
                    "Capture", ScriptRuntime::GetCorlibImage)
{
    builder.Field<&Capture::m_Text>("_text", kFieldPrivate);
    builder.Field<&Capture::m_Index>("_index", kFieldPrivate);
    builder.Field<&Capture::m_Length>("_length", kFieldPrivate);
    builder.Method<&Capture::get_Index>("get_Index");
    builder.Method<&Capture::get_Length>("get_Length");
    builder.Method<&Capture::get_Value>("get_Value");
    builder.Override<&Capture::CaptureToString>("ToString");
}

SCRIPT_DEFINE_CLASS(System::Text::RegularExpressions::Group, System::Text::RegularExpressions::Capture,
                    "System.Text.RegularExpressions", "Group", ScriptRuntime::GetCorlibImage)
{
    builder.Field<&Group::m_Success>("_success", kFieldPrivate);
    builder.Field<&Group::m_Name>("_name", kFieldPrivate);
    builder.Method<&Group::get_Success>("get_Success");
    builder.Method<&Group::get_Name>("get_Name");
}

SCRIPT_DEFINE_CLASS(System::Text::RegularExpressions::GroupCollection, System::Object,
                    "System.Text.RegularExpressions", "GroupCollection", ScriptRuntime::GetCorlibImage)
{
    builder.Implements<System::Collections::ICollection>();
    builder.Field<&GroupCollection::m_Match>("_match", kFieldPrivate);
    builder.Field<&GroupCollection::m_Groups>("_groups", kFieldPrivate);
    builder.Method<&GroupCollection::get_Count>("get_Count");
    // The casts pick one overload each, as the name alone does not say which get_Item is meant.
    builder.Method<static_cast<Group* (GroupCollection::*)(int32_t)>(&GroupCollection::get_Item)>("get_Item");
    builder.Method<static_cast<Group* (GroupCollection::*)(System::String*)>(&GroupCollection::get_Item)>("get_Item");
    builder.Method<&GroupCollection::GetEnumerator>("GetEnumerator");
    builder.Method<&GroupCollection::CopyTo>("CopyTo");
}

SCRIPT_DEFINE_CLASS(System::Text::RegularExpressions::Match, System::Text::RegularExpressions::Group,
                    "System.Text.RegularExpressions", "Match", ScriptRuntime::GetCorlibImage)
{
    using MatchClass = System::Text::RegularExpressions::Match;
    builder.Field<&MatchClass::m_Regex>("_regex", kFieldPrivate);
    builder.Field<&MatchClass::m_Spans>("_spans", kFieldPrivate);
    builder.Field<&MatchClass::m_Groups>("_groupcoll", kFieldPrivate);
    builder.StaticField<&MatchClass::s_Empty>("empty", kFieldPrivate);
    builder.Method<&MatchClass::get_Empty>("get_Empty");
    builder.Method<&MatchClass::get_Groups>("get_Groups");
    builder.Method<&MatchClass::NextMatch>("NextMatch");
    builder.Method<&MatchClass::Result>("Result");
}

SCRIPT_DEFINE_CLASS(System::Text::RegularExpressions::MatchCollection, System::Object,
                    "System.Text.RegularExpressions", "MatchCollection", ScriptRuntime::GetCorlibImage)
{
    builder.Implements<System::Collections::ICollection>();
    builder.Field<&MatchCollection::m_Matches>("_matches", kFieldPrivate);
    builder.Method<&MatchCollection::get_Count>("get_Count");
    builder.Method<&MatchCollection::get_Item>("get_Item");
    builder.Method<&MatchCollection::GetEnumerator>("GetEnumerator");
    builder.Method<&MatchCollection::CopyTo>("CopyTo");
}

SCRIPT_DEFINE_CLASS_FLAGS(System::Text::RegularExpressions::MatchEvaluator, System::MulticastDelegate,
                          "System.Text.RegularExpressions", "MatchEvaluator", ScriptRuntime::GetCorlibImage,
                          kTypePublic | kTypeSealed)
{
    // The signature must agree with the way ReplaceWith calls the evaluator: a Match in, a String
    // out.
    ScriptRuntime::DelegateOf<System::String*(System::Text::RegularExpressions::Match*)>::DefineInvoke<MatchEvaluator>(
        builder.GetClass());
}

SCRIPT_DEFINE_CLASS(System::Text::RegularExpressions::Regex, System::Object, "System.Text.RegularExpressions", "Regex",
                    ScriptRuntime::GetCorlibImage)
{
    using System::String;
    using MatchClass = System::Text::RegularExpressions::Match;
    using Strings = ArrayOf<String*>*;
    // m_Compiled has no entry here. It points to memory from new, whose lifetime follows the
    // reference count.
    builder.Field<&Regex::m_Pattern>("pattern", kFieldPrivate);
    builder.Field<&Regex::m_Options>("roptions", kFieldPrivate);
    builder.Constructor<String*>();
    builder.Constructor<String*, RegexOptions>();
    builder.Override<&Regex::RegexToString>("ToString");
    // This registration gives the runtime the finaliser that returns the pattern's reference.
    builder.Override<&Regex::FinalizeOverride>("Finalize", kMethodFamily);
    builder.Method<static_cast<bool (Regex::*)(String*)>(&Regex::IsMatch)>("IsMatch");
    builder.Method<static_cast<bool (Regex::*)(String*, int32_t)>(&Regex::IsMatch)>("IsMatch");
    builder.Method<static_cast<MatchClass* (Regex::*)(String*)>(&Regex::Match)>("Match");
    builder.Method<static_cast<MatchClass* (Regex::*)(String*, int32_t)>(&Regex::Match)>("Match");
    builder.Method<static_cast<MatchCollection* (Regex::*)(String*)>(&Regex::Matches)>("Matches");
    builder.Method<static_cast<String* (Regex::*)(String*, String*)>(&Regex::Replace)>("Replace");
    builder.Method<static_cast<String* (Regex::*)(String*, String*, int32_t)>(&Regex::Replace)>("Replace");
    builder.Method<static_cast<String* (Regex::*)(String*, MatchEvaluator*)>(&Regex::Replace)>("Replace");
    builder.Method<static_cast<Strings (Regex::*)(String*)>(&Regex::Split)>("Split");
    builder.Method<static_cast<Strings (Regex::*)(String*, int32_t)>(&Regex::Split)>("Split");
    builder.Method<&Regex::get_Options>("get_Options");
    builder.Method<&Regex::GetGroupNames>("GetGroupNames");
    // From here on the overloads are static, so the casts name plain function pointers instead of
    // member pointers.
    builder.Method<static_cast<bool (*)(String*, String*)>(&Regex::IsMatch)>("IsMatch");
    builder.Method<static_cast<bool (*)(String*, String*, RegexOptions)>(&Regex::IsMatch)>("IsMatch");
    builder.Method<static_cast<MatchClass* (*)(String*, String*)>(&Regex::Match)>("Match");
    builder.Method<static_cast<MatchClass* (*)(String*, String*, RegexOptions)>(&Regex::Match)>("Match");
    builder.Method<static_cast<MatchCollection* (*)(String*, String*)>(&Regex::Matches)>("Matches");
    builder.Method<static_cast<MatchCollection* (*)(String*, String*, RegexOptions)>(&Regex::Matches)>("Matches");
    builder.Method<static_cast<String* (*)(String*, String*, String*)>(&Regex::Replace)>("Replace");
    builder.Method<static_cast<String* (*)(String*, String*, String*, RegexOptions)>(&Regex::Replace)>("Replace");
    builder.Method<static_cast<String* (*)(String*, String*, MatchEvaluator*)>(&Regex::Replace)>("Replace");
    builder.Method<static_cast<Strings (*)(String*, String*)>(&Regex::Split)>("Split");
    builder.Method<static_cast<Strings (*)(String*, String*, RegexOptions)>(&Regex::Split)>("Split");
    builder.Method<&Regex::Escape>("Escape");
    builder.Method<&Regex::Unescape>("Unescape");
}
