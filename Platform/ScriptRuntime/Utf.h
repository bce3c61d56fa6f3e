#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// UTF-8 and UTF-16 conversion.

namespace ScriptRuntime
{

constexpr size_t kUtfInvalid = size_t(-1);

// The number of UTF-16 units that the UTF-8 bytes decode to. Strict: kUtfInvalid for invalid input, with the
// offset of the first bad byte in `badOffset`. Lenient: each invalid sequence counts as one U+FFFD.
size_t Utf16LengthOfUtf8(const char* utf8, size_t byteCount, bool lenient, size_t* badOffset = nullptr);
// Decodes into `out`, which holds the length given by Utf16LengthOfUtf8 (invalid sequences become U+FFFD).
void DecodeUtf8(const char* utf8, size_t byteCount, char16_t* out);

// Standard UTF-16 to UTF-8; an unpaired surrogate is written as the three-byte form of its own value.
void AppendUtf8(std::string& out, const char16_t* utf16, size_t length);
std::string Utf16ToUtf8(const char16_t* utf16, size_t length);

}
