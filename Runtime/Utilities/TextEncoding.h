#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// UTF-8 (the engine's strings) to and from UTF-16 (script strings, text layout, file names for audio).

enum class TranscodeResult
{
    Done = 0,           // all input converted
    InputTruncated = 1, // the last UTF-8 sequence runs past the end of the input
    OutputFull = 2,     // the next character does not fit into the output
    InputIllegal = 3,   // an ill-formed sequence, or an unpaired surrogate when strict
};

// Both runs advance `source` and `target` behind the last character fully converted; on a stop the source stays
// on the first code unit of the character that stopped it. UTF-8 is decoded strictly whatever `lenient` says
// (no overlong forms, surrogates or values above U+10FFFF); `lenient` lets unpaired UTF-16 surrogates through as
// the three-byte form of their own value.
TranscodeResult TranscodeUtf8ToUtf16(const uint8_t*& source, const uint8_t* sourceEnd, uint16_t*& target,
                                     uint16_t* targetEnd, bool lenient);
TranscodeResult TranscodeUtf16ToUtf8(const uint16_t*& source, const uint16_t* sourceEnd, uint8_t*& target,
                                     uint8_t* targetEnd, bool lenient);

// `out` holds `byteCount` units. False with count 0 for ill-formed input; a sequence cut off at the end is
// dropped.
bool Utf8BufferToUtf16(const char* utf8, size_t byteCount, uint16_t* out, size_t& unitCount);
// `out` holds 4 bytes per unit, always enough: every input converts completely.
bool Utf16BufferToUtf8(const uint16_t* utf16, size_t unitCount, char* out, size_t& byteCount);
// The UTF-16 form of `utf8` in `out` (its size is the unit count); the result of Utf8BufferToUtf16.
bool Utf8StringToUtf16Array(const std::string& utf8, std::vector<uint16_t>& out);

// The script API's fixed facts about this platform: RuntimePlatform 8 (the handheld player this engine
// emulates), an accelerometer, DeviceType 1 (Handheld). Tests set another platform code to take the paths of
// devices without an on-screen keyboard.
int32_t GetRuntimePlatform();
void SetRuntimePlatform(int32_t platform);
bool GetSupportsAccelerometer();
int32_t GetDeviceType();
