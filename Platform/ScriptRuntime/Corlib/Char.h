#pragma once

#include <cstdint>

// Character classes and case mapping of UTF-16 code units in the invariant culture. Case mapping covers the
// Latin (Basic, Latin-1, Extended-A), Greek, Cyrillic and Armenian letters and the full-width Latin ones; other
// characters map to themselves.

namespace ScriptRuntime
{

char16_t ToUpperInvariant(char16_t c);
char16_t ToLowerInvariant(char16_t c);
// The letter without its diacritic for Latin letters ('e' for 'é'), else the character itself.
char16_t BaseLetter(char16_t c);

// U+0009 to U+000D, U+0085 and the space, line and paragraph separators.
bool IsWhiteSpace(char16_t c);
bool IsDigit(char16_t c);
bool IsLetter(char16_t c);
bool IsUpper(char16_t c);
bool IsLower(char16_t c);
bool IsPunctuation(char16_t c);
bool IsControl(char16_t c);
bool IsSurrogate(char16_t c);

}
