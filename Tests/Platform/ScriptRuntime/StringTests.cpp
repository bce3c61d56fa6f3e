/*
 * Checks script strings against UTF-8 and UTF-16 text, going in through the String factories and
 * coming back through View and ToUtf8. Valid text must survive both directions unchanged, while
 * malformed input has three outcomes: New raises, TryNew returns null and NewLenient substitutes
 * U+FFFD. The later tests cover trimming, searching, replacing and splitting, then the same strict
 * and lenient choice made through the encoding objects. Most cases sit in tables whose loops use
 * non-fatal checks, so one bad row does not hide the next.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Corlib/Encoding.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <string>

using namespace ScriptRuntime;

namespace ScriptTests
{

class StringTest : public ScriptRuntimeTest
{
};

struct ConversionCase
{
    // Printed when a check fails, to tell which row it was.
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Guards the UTF-8 <-> UTF-16 conversion in both directions for the cases that break naive converters.
TEST_F(StringTest, ValidTextRoundTrips)
{
    // The embedded NUL row gives its length of 3, because building from a bare literal would stop
    // at the NUL and leave just "a".
    const ConversionCase cases[] = {
        {"empty", "", u""},
        {"ascii", "Grum", u"Grum"},
        {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
        {"surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
    };
    for (const ConversionCase& c : cases)
    {
        System::String* string = System::String::New(c.utf8);
        ASSERT_NE(string, nullptr) << c.name;
        EXPECT_EQ(std::u16string(string->View()), c.utf16) << c.name;
        EXPECT_EQ(string->get_Length(), int32_t(c.utf16.size())) << c.name;
        // Reads one unit past the counted length: the terminator is stored but is not part of
        // get_Length.
        EXPECT_EQ(string->GetChars()[string->get_Length()], u'\0') << c.name; // terminated
        EXPECT_EQ(string->ToUtf8(), c.utf8) << c.name;
    }
}

// An unpaired surrogate is not an error: it comes out as the three-byte form of its own value.
TEST_F(StringTest, UnpairedSurrogatesBecomeTheirThreeByteForm)
{
    const struct
    {
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {u"\xDC00", "\xED\xB0\x80"},
        {u"x\xD800", "x\xED\xA0\x80"},
        {std::u16string(u"\xD83Dz"), "\xED\xA0\xBDz"},
        {std::u16string(u"\xDE00\xD83D"), "\xED\xB8\x80\xED\xA0\xBD"}, // low before high is no pair
    };
    for (const auto& c : cases)
        EXPECT_EQ(System::String::NewUtf16(c.utf16)->ToUtf8(), c.utf8);
}

// Invalid UTF-8 raises a clear script exception (strict) or becomes U+FFFD (lenient), never a crash.
TEST_F(StringTest, InvalidUtf8IsRefusedOrReplaced)
{
    const struct
    {
        const char* name;
        std::string bytes;
        // Offset of the first byte of the bad sequence, not of the byte that exposes it: 2 for the
        // E2 in "ab\xE2\x82".
        size_t badOffset;
        // One U+FFFD stands for the whole bad sequence, so the four bytes F4 90 80 80 also yield a
        // single one.
        std::u16string lenient;
    } cases[] = {
        {"stray continuation", "a\x80" "b", 1, u"a\uFFFDb"},
        {"truncated sequence", "ab\xE2\x82", 2, u"ab\uFFFD"},
        {"overlong slash", "\xC0\xAF", 0, u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", 0, u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, u"\uFFFD"},
        {"invalid lead", "\xFFok", 0, u"\uFFFDok"},
    };
    for (const auto& c : cases)
    {
        try
        {
            System::String::New(c.bytes);
            ADD_FAILURE() << c.name << ": no exception";
        }
        catch (const ScriptException& e)
        {
            EXPECT_TRUE(e.Is<System::ArgumentException>()) << c.name;
            EXPECT_NE(std::string(e.what()).find("not valid UTF-8"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("offset " + std::to_string(c.badOffset)), std::string::npos)
                << c.name << ": " << e.what();
        }
        EXPECT_EQ(System::String::TryNew(c.bytes.data(), c.bytes.size()), nullptr) << c.name;
        EXPECT_EQ(std::u16string(System::String::NewLenient(c.bytes.data(), c.bytes.size())->View()), c.lenient)
            << c.name;
    }
}

// Guards the string operations the stack-trace code relies on, including the empty-pattern refusal.
TEST_F(StringTest, Operations)
{
    System::String* text = Str("  at Game.Player:Jump()  in /p/F.cs:42 ");
    EXPECT_EQ(ToUtf8(text->Trim()), "at Game.Player:Jump()  in /p/F.cs:42");
    // Counted in the untrimmed text: two leading spaces and the 21 characters of "at
    // Game.Player:Jump()" come first.
    EXPECT_EQ(text->LastIndexOf(Str("  in ")), 23);
    EXPECT_EQ(ToUtf8(Str("a\\b\\c")->Replace(u'\\', u'/')), "a/b/c");
    EXPECT_EQ(ToUtf8(Str("xaxbx")->Replace(Str("x"), Str("yy"))), "yyayybyy");
    EXPECT_THROW(Str("abc")->Replace(System::String::GetEmpty(), Str("q")), ScriptException);
    auto* parts = static_cast<ArrayOf<System::String*>*>(Str("a\n\nb")->Split(u'\n'));
    // The empty piece between the two newlines is kept. This check is fatal because the next line
    // indexes the array.
    ASSERT_EQ(parts->get_Length(), 3);
    EXPECT_EQ(ToUtf8((*parts)[1]), "");
    EXPECT_TRUE(System::String::Equals(Str("same"), Str("same")));
    EXPECT_EQ(Str("same")->GetHashCode(), Str("same")->GetHashCode());
    EXPECT_THROW(Str("abc")->Substring(2, 5), ScriptException);
}

// The encoding's strict decoder raises on bad input while the default one replaces it.
TEST_F(StringTest, Utf8EncodingDecodes)
{
    auto* bytes = ArrayOf<uint8_t>::New(3);
    bytes->Data()[0] = 'o';
    // C3 opens a two-byte sequence and 'k' cannot continue it, so C3 alone is replaced and 'k'
    // survives.
    bytes->Data()[1] = 0xC3;
    bytes->Data()[2] = 'k';
    EXPECT_EQ(std::u16string(System::Text::Encoding::get_UTF8()->GetString(bytes)->View()), u"o\uFFFDk");
    // The second argument asks for an exception on invalid bytes.
    auto* strict = New<System::Text::UTF8Encoding>(false, true);
    EXPECT_THROW(strict->GetString(bytes), ScriptException);
    auto* encoded = System::Text::Encoding::get_UTF8()->GetBytes(Str("\xE2\x82\xAC"));
    // Three bytes are the euro sign alone, with no byte-order mark before it.
    EXPECT_EQ(encoded->get_Length(), 3);
}

}
