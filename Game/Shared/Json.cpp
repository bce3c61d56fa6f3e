/*
 * Turns JSON text into a tree of script objects, and such a tree back into compact text. A read
 * makes one Parser that moves a single position forward over the characters: NextToken names what
 * comes next, and ParseByToken hands it to the routine that reads it, recursing for objects and
 * arrays. The dialect passed in decides how exponents, out-of-range numbers and an early end are
 * treated. A write makes one Serializer, which picks a form by the value's runtime class and
 * appends to one buffer. Both live for a single call and keep nothing between calls.
 */
#include "Game/Shared/Json.h"

#include "Game/Shared/JsonDialect.h"
#include "Game/Shared/JsonTypes.h"
#include "Platform/ScriptRuntime/Corlib/Char.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/NumberFormat.h"
#include "Platform/ScriptRuntime/Corlib/NumberParse.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Game
{

namespace
{

using ScriptRuntime::ClassOf;
using System::Object;
using System::String;

bool IsJsonWhiteSpace(char16_t c)
{
    // The range from tab to carriage return also takes in vertical tab and form feed, which strict
    // JSON does not count as white space.
    if (c == u' ' || (c >= u'\t' && c <= u'\r'))
        return true;
    // Only characters from 0x80 up reach the runtime's test; ASCII is settled by the comparison
    // above.
    return c >= 0x80 && ScriptRuntime::IsWhiteSpace(c);
}

// The characters that end a bare word (a number, true, false, null) besides white space.
constexpr std::u16string_view WORD_BREAK = u"{}[],:\"";

bool IsWordBreak(char16_t c)
{
    return WORD_BREAK.find(c) != std::u16string_view::npos || IsJsonWhiteSpace(c);
}

// One read over one text. Whatever makes the text unreadable (a bad escape, a colon where an element belongs,
// nesting beyond the cap) sets m_Failed, and every level then unwinds to a null result.
class Parser
{
public:
    // The text must not be null, because the constructor reads its characters at once; ReadJson
    // tests for that first.
    static Object* Parse(String* json, const JsonDialect& dialect)
    {
        Parser parser(json, dialect);
        Object* value = parser.ParseValue();
        return parser.m_Failed ? nullptr : value;
    }

private:
    Parser(String* json, const JsonDialect& dialect)
        : m_Chars(json->GetChars()), m_Length(json->get_Length()), m_Dialect(dialect)
    {
    }

    [[noreturn]] static void RaiseEnd() { ScriptRuntime::RaiseFormatException("The JSON text ends too early."); }

    // The result is wider than a character so that -1 can mean the end: a char16_t widens to 0 to
    // 65535 and cannot collide with it.
    int32_t PeekChar() const { return m_Position < m_Length ? m_Chars[m_Position] : -1; }

    void EatWhitespace()
    {
        if (m_Dialect.endRaises && m_Position >= m_Length)
            RaiseEnd();
        while (m_Position < m_Length && IsJsonWhiteSpace(m_Chars[m_Position]))
            ++m_Position;
    }

    // Consumes up to the next break character or the end and returns a view into the text, not a
    // copy. The view is empty when the position already stands on a break.
    std::u16string_view NextWord()
    {
        const int32_t start = m_Position;
        while (m_Position < m_Length && !IsWordBreak(m_Chars[m_Position]))
            ++m_Position;
        return {m_Chars + start, size_t(m_Position - start)};
    }

    // Tells what comes next, but consumes only part of it. Closing brackets, commas and bare words
    // are stepped over here. An opening bracket, a quote, a colon and the first character of a
    // number stay in place, and the routine that handles the token must step over them. Changing
    // this for one token means changing its reader too.
    TOKEN NextToken()
    {
        EatWhitespace();
        const int32_t c = PeekChar();
        switch (c)
        {
        case -1:
            return TOKEN::NONE;
        case u'{':
            return TOKEN::CURLY_OPEN;
        case u'}':
            ++m_Position;
            return TOKEN::CURLY_CLOSE;
        case u'[':
            return TOKEN::SQUARED_OPEN;
        case u']':
            ++m_Position;
            return TOKEN::SQUARED_CLOSE;
        case u',':
            ++m_Position;
            return TOKEN::COMMA;
        case u'"':
            return TOKEN::STRING;
        case u':':
            return TOKEN::COLON;
        default:
            break;
        }
        if (c == u'-' || (c >= u'0' && c <= u'9'))
            return TOKEN::NUMBER;
        // No break character gets this far, so the word holds at least one character and the
        // position moves on even for an unknown word. The comparison is case-sensitive: "True"
        // gives NONE.
        const std::u16string_view word = NextWord();
        if (word == u"false")
            return TOKEN::FALSE;
        if (word == u"true")
            return TOKEN::TRUE;
        if (word == u"null")
            return TOKEN::NULL_;
        return TOKEN::NONE;
    }

    Object* ParseValue() { return ParseByToken(NextToken()); }

    Object* ParseByToken(TOKEN token)
    {
        switch (token)
        {
        case TOKEN::STRING:
            return ParseString();
        case TOKEN::NUMBER:
            return ParseNumber();
        case TOKEN::CURLY_OPEN:
            return Nested(&Parser::ParseObject);
        case TOKEN::SQUARED_OPEN:
            return Nested(&Parser::ParseArray);
        case TOKEN::TRUE:
            return ScriptRuntime::Box(true);
        case TOKEN::FALSE:
            return ScriptRuntime::Box(false);
        // Covers the word null as well as tokens that start no value. In {"a":,"b":1} the comma is
        // taken as the value of "a", which is stored as null, and the read goes on with "b".
        default:
            return nullptr;
        }
    }

    // Counts the open containers around the call of either container reader. With a cap of 512,
    // the 512th level enters at depth 511 and is read; the 513th finds 512 and fails the whole
    // read. This bounds the native stack the recursion can use.
    Object* Nested(Object* (Parser::*parse)())
    {
        if (m_Depth >= Json::kMaxDepth)
        {
            m_Failed = true;
            return nullptr;
        }
        ++m_Depth;
        Object* value = (this->*parse)();
        --m_Depth;
        return value;
    }

    Object* ParseObject()
    {
        JsonObject* table = ScriptRuntime::New<JsonObject>();
        // Steps over the opening brace, which NextToken left in place.
        ++m_Position;
        for (;;)
        {
            switch (NextToken())
            {
            case TOKEN::NONE:
                return nullptr;
            case TOKEN::COMMA:
                continue;
            case TOKEN::CURLY_CLOSE:
                return table;
            default:
                break;
            }
            String* name = ParseString();
            // ParseString must run before this NextToken call, since the colon is looked for right
            // behind the name. The failure test comes first so that no more text is read after a
            // bad name.
            if (m_Failed || NextToken() != TOKEN::COLON)
                return nullptr;
            // The colon was only reported, so it is consumed here before the value is read.
            ++m_Position;
            Object* value = ParseValue();
            // A null value is legal in an object, so failure has to be told from it by the flag
            // and not by the pointer.
            if (m_Failed)
                return nullptr;
            // Storing through set_Item lets a repeated key replace its earlier value:
            // {"a":1,"a":2} gives 2 for "a".
            table->set_Item(name, value);
        }
    }

    Object* ParseArray()
    {
        JsonArray* array = ScriptRuntime::New<JsonArray>();
        ++m_Position;
        for (;;)
        {
            const TOKEN token = NextToken();
            switch (token)
            {
            case TOKEN::NONE:
                return nullptr;
            case TOKEN::COMMA:
                continue;
            case TOKEN::SQUARED_CLOSE:
                return array;
            case TOKEN::COLON:
                // Nothing would consume it: the read stops here.
                m_Failed = true;
                return nullptr;
            default:
                break;
            }
            // The token is passed on instead of calling ParseValue, which would fetch another one:
            // in [true] the word is already consumed, and a second fetch would take the closing
            // bracket.
            Object* value = ParseByToken(token);
            if (m_Failed)
                return nullptr;
            array->Add(value);
        }
    }

    // Reads a string from its opening quote to just past the closing one. It makes a first pass
    // that copies nothing and turns to m_Buffer only at the first backslash. Raw line breaks and
    // other control characters inside the quotes are kept as they are.
    String* ParseString()
    {
        // An object's key can be asked for when a bare word has just used up the text, as in
        // "{true". The test keeps m_Position from passing m_Length.
        if (m_Position < m_Length)
            ++m_Position;
        // The common case, a string without escapes, is made straight from the text.
        int32_t start = m_Position;
        while (m_Position < m_Length && m_Chars[m_Position] != u'"' && m_Chars[m_Position] != u'\\')
            ++m_Position;
        if (m_Position >= m_Length)
        {
            // CutOff builds its result from m_Buffer, so the characters scanned so far must be put
            // there first.
            m_Buffer.assign(m_Chars + start, m_Chars + m_Position);
            return CutOff();
        }
        if (m_Chars[m_Position] == u'"')
        {
            String* plain = String::NewUtf16(m_Chars + start, m_Position - start);
            ++m_Position;
            return plain;
        }
        // The position stands on the first backslash. What came before it is copied in one go, and
        // the assignment also drops what an earlier string left in the buffer.
        m_Buffer.assign(m_Chars + start, m_Chars + m_Position);
        for (;;)
        {
            if (m_Position >= m_Length)
                return CutOff();
            const char16_t c = m_Chars[m_Position++];
            if (c == u'"')
                break;
            if (c != u'\\')
            {
                m_Buffer.push_back(c);
                continue;
            }
            if (m_Position >= m_Length)
                return CutOff();
            const char16_t escape = m_Chars[m_Position++];
            switch (escape)
            {
            case u'"':
            case u'\\':
            case u'/':
                m_Buffer.push_back(escape);
                break;
            case u'b':
                m_Buffer.push_back(u'\b');
                break;
            case u'f':
                m_Buffer.push_back(u'\f');
                break;
            case u'n':
                m_Buffer.push_back(u'\n');
                break;
            case u'r':
                m_Buffer.push_back(u'\r');
                break;
            case u't':
                m_Buffer.push_back(u'\t');
                break;
            case u'u':
                if (!ReadHexUnit())
                {
                    // ReadHexUnit does not move the position when it fails, so the remaining
                    // length still tells the two causes apart: fewer than four characters is an
                    // early end, otherwise one of the four is not a hex digit.
                    if (m_Dialect.endRaises)
                        m_Length - m_Position < 4 ? RaiseEnd()
                                                  : ScriptRuntime::RaiseFormatException("A \\u escape of the JSON text is not hexadecimal.");
                    m_Failed = true;
                    return nullptr;
                }
                break;
            // An unknown escape adds nothing: both the backslash and the character behind it are
            // dropped, so "a\qb" reads as "ab".
            default:
                break;
            }
        }
        return String::NewUtf16(m_Buffer.data(), int32_t(m_Buffer.size()));
    }

    // A text that ends inside a string is cut off, at the top level as inside a container; where the end
    // raises, the string ends there instead and whatever token is due next raises.
    String* CutOff()
    {
        if (m_Dialect.endRaises)
            return String::NewUtf16(m_Buffer.data(), int32_t(m_Buffer.size()));
        m_Failed = true;
        return nullptr;
    }

    bool ReadHexUnit()
    {
        if (m_Length - m_Position < 4)
            return false;
        int32_t unit = 0;
        for (int32_t i = 0; i < 4; ++i)
        {
            const int32_t digit = ScriptRuntime::HexDigitValue(m_Chars[m_Position + i]);
            if (digit < 0)
                return false;
            unit = unit * 16 + digit;
        }
        // The position moves only after all four digits have proved good; the caller's error
        // choice relies on that.
        m_Position += 4;
        m_Buffer.push_back(char16_t(unit));
        return true;
    }

    // The game's integers are the words without a "." or an exponent: "1e3" is as much a double as "1.0e3". A
    // number beyond its kind's range fails the game's read: as 0 it would pass for a value the sender never meant.
    Object* ParseNumber()
    {
        // Takes the whole word, not just its leading digits, so "12abc" is one malformed number
        // that reads as 0 and not 12 followed by a stray word.
        const std::u16string_view word = NextWord();
        bool outOfRange = false;
        Object* value = word.find_first_of(m_Dialect.exponentMakesDouble ? u".eE" : u".") == std::u16string_view::npos
                            ? ScriptRuntime::Box(ParseInteger(word, outOfRange))
                            : ScriptRuntime::Box(ParseDouble(word, outOfRange));
        // Without this rule the 0 that the parse functions return for an out-of-range number
        // stands as the value.
        if (!m_Dialect.outOfRangeFails)
            return value;
        m_Failed = m_Failed || outOfRange;
        return outOfRange ? nullptr : value;
    }

    // An optional minus sign and decimal digits; anything else is 0, and a value outside the range sets outOfRange.
    static int64_t ParseInteger(std::u16string_view word, bool& outOfRange)
    {
        size_t i = 0;
        const bool negative = !word.empty() && word[0] == u'-';
        if (negative)
            ++i;
        // A lone minus sign, or an empty word, has no digits.
        if (i == word.size())
            return 0;
        // Accumulated negatively so that the most negative value fits.
        int64_t value = 0;
        for (; i < word.size(); ++i)
        {
            const char16_t c = word[i];
            if (c < u'0' || c > u'9')
                return 0;
            const int64_t digit = c - u'0';
            // Tests before multiplying, since signed overflow is undefined. Division rounds toward
            // zero, which gives the exact limit for negative numbers. With -922337203685477580 so
            // far, a digit 8 has the limit -922337203685477580 and passes, giving INT64_MIN; a
            // digit 9 has the limit -922337203685477579 and is refused.
            if (value < (INT64_MIN + digit) / 10)
            {
                // The rest of the word is checked so that only a true number counts as out of
                // range: twenty nines do, but twenty nines followed by "x" are a malformed word
                // and simply read as 0.
                outOfRange =
                    std::all_of(word.begin() + i, word.end(), [](char16_t d) { return d >= u'0' && d <= u'9'; });
                return 0;
            }
            value = value * 10 - digit;
        }
        // 9223372036854775808 without a sign passes the loop as INT64_MIN, but its positive form
        // does not fit and negating it would overflow.
        if (!negative && value == INT64_MIN)
        {
            outOfRange = true;
            return 0;
        }
        return negative ? value : -value;
    }

    // Sign, digits, an optional "." and fraction, an optional exponent; anything else is 0.0, and a value beyond
    // the doubles (too large, or too small to be told from 0) sets outOfRange.
    static double ParseDouble(std::u16string_view word, bool& outOfRange)
    {
        // Words of up to 63 characters are converted on the stack; longer ones go to
        // ParseLongDouble, which does the same with a heap string. No terminator is needed,
        // because the end is passed as a pointer.
        char text[64];
        if (word.size() >= sizeof(text))
            return ParseLongDouble(word, outOfRange);
        for (size_t i = 0; i < word.size(); ++i)
        {
            if (!IsDoubleChar(word[i]))
                return 0.0;
            text[i] = char(word[i]);
        }
        return ParseAsciiDouble(text, text + word.size(), outOfRange);
    }

    static double ParseLongDouble(std::u16string_view word, bool& outOfRange)
    {
        std::string text(word.size(), '\0');
        for (size_t i = 0; i < word.size(); ++i)
        {
            if (!IsDoubleChar(word[i]))
                return 0.0;
            text[i] = char(word[i]);
        }
        return ParseAsciiDouble(text.data(), text.data() + text.size(), outOfRange);
    }

    // Admitting only these characters makes the narrowing to char lossless. It also keeps out the
    // "inf" and "nan" spellings that from_chars would accept.
    static bool IsDoubleChar(char16_t c)
    {
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
    }

    static double ParseAsciiDouble(const char* begin, const char* end, bool& outOfRange)
    {
        // from_chars takes no leading "+" and knows no "+" of its own before digits: only exponents carry one.
        if (begin != end && *begin == '+')
            return 0.0;
        double value = 0.0;
        const std::from_chars_result result = std::from_chars(begin, end, value, std::chars_format::general);
        // An out-of-range result counts only if the number pattern covers the whole word: "1e999"
        // sets the flag, while "1e999-2" stops at the second minus and is just malformed.
        if (result.ec == std::errc::result_out_of_range && result.ptr == end)
            outOfRange = true;
        // from_chars accepts a valid beginning, so the end pointer must be tested: "1.2.3" would
        // otherwise read as 1.2.
        if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
            return 0.0;
        return value;
    }

    // Borrowed from the source string, which must stay alive while the parser runs.
    const char16_t* m_Chars;
    int32_t m_Length;
    // Held by reference, so the dialect must outlive the parser.
    const JsonDialect& m_Dialect;
    // Stays between 0 and m_Length and only moves forward.
    int32_t m_Position = 0;
    int32_t m_Depth = 0;
    // Once set it stays set, so an outer level can test it after any inner call.
    bool m_Failed = false;
    // Scratch space reused from string to string. ParseString finishes one string before another
    // starts, so nested values do not disturb it.
    std::u16string m_Buffer;
};

class Serializer
{
public:
    static String* Serialize(Object* obj)
    {
        Serializer serializer;
        serializer.SerializeValue(obj);
        return String::NewUtf16(serializer.m_Builder.data(), int32_t(serializer.m_Builder.size()));
    }

private:
    void Append(std::u16string_view text) { m_Builder.append(text); }
    // Widens each byte to one UTF-16 unit, which is right for ASCII only.
    void AppendAscii(std::string_view text) { m_Builder.append(text.begin(), text.end()); }

    // Tests run from exact classes to interfaces. The two container types that the reader builds
    // are matched first and walked directly; other lists and dictionaries go through their
    // interfaces. What matches nothing here is left to SerializeOther.
    void SerializeValue(Object* value)
    {
        if (!value)
        {
            Append(u"null");
            return;
        }
        ScriptRuntime::Class* klass = value->GetClass();
        if (klass == ClassOf<String>())
            SerializeString(reinterpret_cast<String*>(value)->View());
        else if (klass == ClassOf<bool>())
            Append(ScriptRuntime::Unbox<bool>(value) ? u"true" : u"false");
        else if (klass == ClassOf<JsonArray>())
            SerializeList(reinterpret_cast<JsonArray*>(value));
        else if (klass == ClassOf<JsonObject>())
            SerializeTable(reinterpret_cast<JsonObject*>(value));
        else if (ScriptRuntime::IsInstanceOf(value, ClassOf<System::Collections::IList>()))
            SerializeArray(reinterpret_cast<System::Collections::IList*>(value));
        else if (ScriptRuntime::IsInstanceOf(value, ClassOf<System::Collections::IDictionary>()))
            SerializeObject(reinterpret_cast<System::Collections::IDictionary*>(value));
        else if (klass == ClassOf<char16_t>())
        {
            // A character is written as a one-character text, not as its number.
            const char16_t c = ScriptRuntime::Unbox<char16_t>(value);
            SerializeString({&c, 1});
        }
        else
            SerializeOther(value);
    }

    void SerializeList(JsonArray* list)
    {
        m_Builder.push_back(u'[');
        const int32_t count = list->get_Count();
        for (int32_t i = 0; i < count; ++i)
        {
            if (i > 0)
                m_Builder.push_back(u',');
            SerializeValue((*list)[i]);
        }
        m_Builder.push_back(u']');
    }

    void SerializeArray(System::Collections::IList* list)
    {
        m_Builder.push_back(u'[');
        const int32_t count = list->get_Count();
        for (int32_t i = 0; i < count; ++i)
        {
            if (i > 0)
                m_Builder.push_back(u',');
            SerializeValue(list->get_Item(i));
        }
        m_Builder.push_back(u']');
    }

    void SerializeTable(JsonObject* table)
    {
        m_Builder.push_back(u'{');
        // ForEach hands over no index, so this flag places the commas: one before each entry
        // except the first.
        bool first = true;
        table->ForEach(
            [&](String* key, Object* value)
            {
                if (!first)
                    m_Builder.push_back(u',');
                first = false;
                SerializeString(key->View());
                m_Builder.push_back(u':');
                SerializeValue(value);
            });
        m_Builder.push_back(u'}');
    }

    void SerializeObject(System::Collections::IDictionary* table)
    {
        m_Builder.push_back(u'{');
        System::Collections::IDictionaryEnumerator* entries = table->GetEnumerator();
        bool first = true;
        while (entries->MoveNext())
        {
            if (!first)
                m_Builder.push_back(u',');
            first = false;
            SerializeKey(entries->get_Key());
            m_Builder.push_back(u':');
            SerializeValue(entries->get_Value());
        }
        m_Builder.push_back(u'}');
    }

    // JSON names must be strings, so a key of another type is written by its text: the integer key
    // 5 becomes "5". A null key or null text gives an empty name.
    void SerializeKey(Object* key)
    {
        String* text = key ? key->ToString() : nullptr;
        SerializeString(text ? text->View() : std::u16string_view());
    }

    void SerializeString(std::u16string_view text) { AppendJsonString(m_Builder, text); }

    template <class T>
    static bool IsBoxed(ScriptRuntime::Class* klass)
    {
        return klass == ClassOf<T>();
    }

    // Unboxing must use the exact type that was boxed, hence one branch per number type. A class
    // not listed ends up as quoted text, so a new number type needs its own branch to be written
    // as a number.
    void SerializeOther(Object* value)
    {
        ScriptRuntime::Class* klass = value->GetClass();
        if (IsBoxed<float>(klass))
            AppendReal(ScriptRuntime::Unbox<float>(value));
        else if (IsBoxed<int64_t>(klass))
            AppendInteger(ScriptRuntime::Unbox<int64_t>(value));
        else if (IsBoxed<int32_t>(klass))
            AppendInteger(ScriptRuntime::Unbox<int32_t>(value));
        else if (IsBoxed<int16_t>(klass))
            AppendInteger(ScriptRuntime::Unbox<int16_t>(value));
        else if (IsBoxed<int8_t>(klass))
            AppendInteger(ScriptRuntime::Unbox<int8_t>(value));
        else if (IsBoxed<uint64_t>(klass))
            AppendInteger(ScriptRuntime::Unbox<uint64_t>(value));
        else if (IsBoxed<uint32_t>(klass))
            AppendInteger(ScriptRuntime::Unbox<uint32_t>(value));
        else if (IsBoxed<uint16_t>(klass))
            AppendInteger(ScriptRuntime::Unbox<uint16_t>(value));
        else if (IsBoxed<uint8_t>(klass))
            AppendInteger(ScriptRuntime::Unbox<uint8_t>(value));
        else if (IsBoxed<double>(klass))
            AppendReal(ScriptRuntime::Unbox<double>(value));
        else
        {
            String* text = value->ToString();
            SerializeString(text ? text->View() : std::u16string_view());
        }
    }

    template <class I>
    void AppendInteger(I value)
    {
        // The longest results, INT64_MIN with its sign and the largest uint64_t, take 20
        // characters, so the conversion cannot run out of room.
        char digits[24];
        const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
        AppendAscii({digits, size_t(result.ptr - digits)});
    }

    // Not-a-number and the infinities have no JSON form; they are written as null.
    template <class F>
    void AppendReal(F value)
    {
        if (!std::isfinite(value))
            Append(u"null");
        else
            AppendAscii(ScriptRuntime::RoundTripText(value));
    }

    std::u16string m_Builder;
};

} // namespace

// Adds to what the buffer already holds, so callers can build a larger text around it. In the
// switch, "continue" moves on to the next character, and only characters without a short escape
// reach the code below it.
void AppendJsonString(std::u16string& out, std::u16string_view text)
{
    static const char16_t kHex[] = u"0123456789abcdef";
    out.push_back(u'"');
    for (char16_t c : text)
    {
        switch (c)
        {
        case u'"':
            out.append(u"\\\"");
            continue;
        case u'\\':
            out.append(u"\\\\");
            continue;
        case u'\b':
            out.append(u"\\b");
            continue;
        case u'\f':
            out.append(u"\\f");
            continue;
        case u'\n':
            out.append(u"\\n");
            continue;
        case u'\r':
            out.append(u"\\r");
            continue;
        case u'\t':
            out.append(u"\\t");
            continue;
        default:
            break;
        }
        if (c >= 0x20 && c <= 0x7e)
        {
            out.push_back(c);
            continue;
        }
        const char16_t escape[] = {u'\\',       u'u', kHex[(c >> 12) & 15], kHex[(c >> 8) & 15], kHex[(c >> 4) & 15],
                                   kHex[c & 15]};
        out.append(escape, 6);
    }
    out.push_back(u'"');
}

System::Object* ReadJson(System::String* json, const JsonDialect& dialect)
{
    if (!json)
        return nullptr;
    return Parser::Parse(json, dialect);
}

System::String* WriteJson(System::Object* value)
{
    return Serializer::Serialize(value);
}

System::Object* Json::Deserialize(System::String* json)
{
    // With these settings [1,99999999999999999999] reads as null as a whole; were outOfRangeFails
    // false, it would give a list of 1 and 0.
    static constexpr JsonDialect kGame{.exponentMakesDouble = true, .outOfRangeFails = true, .endRaises = false};
    return ReadJson(json, kGame);
}

System::String* Json::Serialize(System::Object* obj)
{
    return WriteJson(obj);
}

} // namespace Game
