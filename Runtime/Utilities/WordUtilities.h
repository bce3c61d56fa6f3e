#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Byte-string text operations. Only the ASCII letters A to Z are ever case-folded; other bytes, UTF-8
// included, pass through unchanged.

bool StartsWith(std::string_view text, std::string_view prefix);

// Difference of the first differing bytes, read as signed 8-bit values; 0 when the texts are equal.
int CompareStringIgnoreCase(std::string_view a, std::string_view b);
int CompareString(std::string_view a, std::string_view b);
// Bytes compared as unsigned over the shorter length; equal there, the shorter text orders first.
int CompareStringToCString(const std::string& a, const char* b);

// Leading whitespace, an optional sign and decimal digits; 0 when there are none. Values beyond the
// 32-bit range saturate at its ends.
int32_t StringToInt(std::string_view text);
std::string IntToString(int32_t value);

// Sign, digits and an optional fraction; no exponent. charactersRead (when given) receives the count consumed.
float ParseSimpleFloat(std::string_view text, int* charactersRead = nullptr);

std::string ConcatCStrings(const char* a, const char* b);
std::string ConcatStringAndCString(const std::string& a, const char* b);

// Decodes two characters per byte into out[0, count). A text shorter than 2 * count decodes what it holds,
// zero-fills the rest of out, logs an error and returns false.
bool HexStringToBytes(std::string_view hex, size_t count, uint8_t* out);
// Writes exactly 2 * count lower-case hex digits, high nibble first, without a terminator.
void BytesToHex(const void* bytes, size_t count, char* out);
std::string BytesToHexString(const void* bytes, size_t count);

// Pieces of text between separators; empty pieces are never produced.
std::vector<std::string> SplitString(std::string_view text, char separator);

// A copy in which the bytes a-z are capitals; other bytes unchanged.
std::string ToUpperASCII(std::string_view text);
