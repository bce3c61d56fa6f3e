#pragma once

#include "Platform/ScriptRuntime/Corlib/Exception.h"

#include <array>
#include <cstdint>
#include <string>

// The keystream generator of scrambled bodies. The server runs the same recurrence, so its arithmetic (32-bit
// wrap-around, arithmetic right shifts) is part of the wire format.

namespace KelnetClient
{

// A seed of the wrong length or of four zero words.
class SeedNotAcceptableException : public System::Exception
{
    SCRIPT_CLASS(SeedNotAcceptableException)
public:
    SeedNotAcceptableException() {}
};

class KelnetRandom
{
public:
    // Reseeding is required before output; this state never reaches a message.
    KelnetRandom() = default;

    // 32 hexadecimal digits, the words x, y, z, w of 8 digits each.
    void ReSeed(const std::string& text);
    void ReSeed(const int32_t* words, size_t count);
    int32_t Next();
    // The new w, most significant byte first.
    std::array<uint8_t, 4> NextAsBytes();
    std::string ExportSeedHash() const;

    int32_t x = 123456789;
    int32_t y = 362436069;
    int32_t z = 521288629;
    int32_t w = 88675123;
    int32_t t = 0;
};

} // namespace KelnetClient
