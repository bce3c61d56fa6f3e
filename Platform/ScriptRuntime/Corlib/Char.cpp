/*
 * Classifies single UTF-16 code units and maps their case by range tests and small tables, with no
 * locale and no changing state. The two case functions share InPairBlock for alphabets that
 * alternate upper and lower case, and treat other letters by their fixed distance from the
 * counterpart. IsUpper and IsLower are derived from the mappings, so a change to a mapping changes
 * them too. Each half of a surrogate pair is judged alone, maps to itself and belongs to no class
 * but IsSurrogate.
 */
#include "Platform/ScriptRuntime/Corlib/Char.h"

namespace ScriptRuntime
{

namespace
{
bool Between(char16_t c, char16_t first, char16_t last)
{
    return c >= first && c <= last;
}

// Blocks where upper and lower case letters alternate: the upper one at even code points (evenUpper) or odd,
// its lower case letter always the next one.
bool InPairBlock(char16_t c, bool& evenUpper)
{
    struct Block
    {
        char16_t first, last;
        bool evenUpper;
    };
    static const Block kBlocks[] = {
        {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
        {0x0179, 0x017E, false}, {0x0460, 0x0481, true},  {0x048A, 0x04BF, true},  {0x04C1, 0x04CE, false},
        {0x04D0, 0x052F, true},
    };
    for (const Block& block : kBlocks)
        if (Between(c, block.first, block.last))
        {
            // evenUpper is written only on a match, so callers read it only after a true result.
            evenUpper = block.evenUpper;
            return true;
        }
    return false;
}

// Latin-1 (U+00C0 to U+00FF) and Latin Extended-A (U+0100 to U+017F) without diacritics; 0 keeps the character.
const char kLatin1Base[] = "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTsaaaaaaaceeeeiiiidnooooo\0ouuuuyty";
const char kLatinExtendedBase[] = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOo"
                                  "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// The added 1 is the terminating zero; a missing letter would shift the later entries to the wrong
// code points.
static_assert(sizeof kLatin1Base == 0x40 + 1 && sizeof kLatinExtendedBase == 0x80 + 1, "one letter per code point");
}

char16_t ToUpperInvariant(char16_t c)
{
    if (c < 0x80)
        return Between(c, u'a', u'z') ? char16_t(c - 32) : c;
    // U+00F7 is the division sign among the letters; subtracting 32 would turn it into the
    // multiplication sign U+00D7.
    if (Between(c, 0x00E0, 0x00FE) && c != 0x00F7)
        return char16_t(c - 32);
    if (c == 0x00FF)
        return 0x0178;
    // The micro sign goes to the Greek capital mu, whose lower case is U+03BC, so going up and
    // down again does not restore it. U+0131 and U+017F below likewise come back as i and s.
    if (c == 0x00B5)
        return 0x039C;
    if (c == 0x0131)
        return u'I';
    if (c == 0x017F)
        return u'S';
    bool evenUpper;
    // A character with the parity of a capital stays. U+0101 is odd where capitals are even, so it
    // becomes U+0100; U+013A is even where capitals are odd and becomes U+0139.
    if (InPairBlock(c, evenUpper))
        return ((c & 1) == 0) == evenUpper ? c : char16_t(c - 1);
    // Final sigma U+03C2 would land on U+03A2, which is no letter; it shares the capital U+03A3
    // with U+03C3.
    if (Between(c, 0x03B1, 0x03CB) && c != 0x03C2)
        return char16_t(c - 32);
    if (c == 0x03C2)
        return 0x03A3;
    if (c == 0x03AC)
        return 0x0386;
    if (Between(c, 0x03AD, 0x03AF))
        return char16_t(c - 37);
    if (c == 0x03CC)
        return 0x038C;
    if (Between(c, 0x03CD, 0x03CE))
        return char16_t(c - 63);
    if (Between(c, 0x0430, 0x044F))
        return char16_t(c - 32);
    if (Between(c, 0x0450, 0x045F))
        return char16_t(c - 80);
    if (c == 0x04CF)
        return 0x04C0;
    if (Between(c, 0x0561, 0x0586))
        return char16_t(c - 48);
    if (Between(c, 0xFF41, 0xFF5A))
        return char16_t(c - 32);
    return c;
}

char16_t ToLowerInvariant(char16_t c)
{
    if (c < 0x80)
        return Between(c, u'A', u'Z') ? char16_t(c + 32) : c;
    if (Between(c, 0x00C0, 0x00DE) && c != 0x00D7)
        return char16_t(c + 32);
    if (c == 0x0178)
        return 0x00FF;
    if (c == 0x0130)
        return u'i';
    bool evenUpper;
    if (InPairBlock(c, evenUpper))
        return ((c & 1) == 0) == evenUpper ? char16_t(c + 1) : c;
    if (Between(c, 0x0391, 0x03AB) && c != 0x03A2)
        return char16_t(c + 32);
    if (c == 0x0386)
        return 0x03AC;
    if (Between(c, 0x0388, 0x038A))
        return char16_t(c + 37);
    if (c == 0x038C)
        return 0x03CC;
    if (Between(c, 0x038E, 0x038F))
        return char16_t(c + 63);
    if (Between(c, 0x0410, 0x042F))
        return char16_t(c + 32);
    if (Between(c, 0x0400, 0x040F))
        return char16_t(c + 80);
    if (c == 0x04C0)
        return 0x04CF;
    if (Between(c, 0x0531, 0x0556))
        return char16_t(c + 48);
    if (Between(c, 0xFF21, 0xFF3A))
        return char16_t(c + 32);
    return c;
}

char16_t BaseLetter(char16_t c)
{
    if (Between(c, 0x00C0, 0x00FF))
    {
        const char base = kLatin1Base[c - 0x00C0];
        // Only U+00D7 and U+00F7 have a 0 entry and come back unchanged. Ligatures and special
        // letters get a single letter too: Æ gives A and ß gives s.
        return base ? char16_t(base) : c;
    }
    if (Between(c, 0x0100, 0x017F))
        return char16_t(kLatinExtendedBase[c - 0x0100]);
    return c;
}

bool IsWhiteSpace(char16_t c)
{
    return c == u' ' || Between(c, 0x09, 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || Between(c, 0x2000, 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Accepts the digits of several scripts, so a true result does not mean that c - '0' is the value:
// U+0665 is a digit too.
bool IsDigit(char16_t c)
{
    return Between(c, u'0', u'9') || Between(c, 0x0660, 0x0669) || Between(c, 0x06F0, 0x06F9) ||
           Between(c, 0x0966, 0x096F) || Between(c, 0xFF10, 0xFF19);
}

bool IsLetter(char16_t c)
{
    if (c < 0x80)
        return Between(c, u'A', u'Z') || Between(c, u'a', u'z');
    if (c == 0xAA || c == 0xB5 || c == 0xBA)
        return true;
    if (Between(c, 0x00C0, 0x00FF))
        return c != 0xD7 && c != 0xF7;
    if (Between(c, 0x0370, 0x03FF))
        return c != 0x0375 && c != 0x037E && c != 0x0384 && c != 0x0385 && c != 0x0387 && c != 0x03F6;
    return Between(c, 0x0100, 0x02AF) || Between(c, 0x0400, 0x0481) || Between(c, 0x048A, 0x052F) ||
           Between(c, 0x0531, 0x0556) || Between(c, 0x0561, 0x0587) || Between(c, 0x05D0, 0x05EA) ||
           Between(c, 0x0620, 0x064A) || Between(c, 0x0E01, 0x0E30) || Between(c, 0x3041, 0x3096) ||
           Between(c, 0x30A1, 0x30FA) || Between(c, 0x3400, 0x4DBF) || Between(c, 0x4E00, 0x9FFF) ||
           Between(c, 0xAC00, 0xD7A3) || Between(c, 0xFF21, 0xFF3A) || Between(c, 0xFF41, 0xFF5A);
}

// A capital is whatever has a lower case mapping; a letter without case, such as a Chinese one, is
// neither upper nor lower.
bool IsUpper(char16_t c)
{
    return ToLowerInvariant(c) != c;
}

bool IsLower(char16_t c)
{
    // The three named characters are small letters that ToUpperInvariant leaves unchanged, so the
    // mapping alone would miss them.
    return ToUpperInvariant(c) != c || c == 0x00DF || c == 0x0138 || c == 0x0149;
}

bool IsPunctuation(char16_t c)
{
    if (c < 0x80)
        return (Between(c, u'!', u'/') && c != u'$' && c != u'+') || c == u':' || c == u';' || c == u'?' ||
               c == u'@' || Between(c, u'[', u']') || c == u'_' || c == u'{' || c == u'}';
    return c == 0xA1 || c == 0xA7 || c == 0xAB || c == 0xB6 || c == 0xB7 || c == 0xBB || c == 0xBF ||
           Between(c, 0x2010, 0x2027) || Between(c, 0x2030, 0x2043) || Between(c, 0x2045, 0x2051) ||
           Between(c, 0x3001, 0x3003) || Between(c, 0x3008, 0x3011);
}

bool IsControl(char16_t c)
{
    return c < 0x20 || Between(c, 0x7F, 0x9F);
}

bool IsSurrogate(char16_t c)
{
    return Between(c, 0xD800, 0xDFFF);
}

}
