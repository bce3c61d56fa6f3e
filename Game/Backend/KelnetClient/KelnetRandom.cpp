/*
 * Runs a xorshift generator over four 32-bit words of state. ReSeed sets the words; each Next
 * moves them down by one place and makes a new w, which NextAsBytes splits into bytes. Every
 * output depends on those before it, so two sides stay in step only if they draw equally often
 * from the same seed.
 */
#include "Game/Backend/KelnetClient/KelnetRandom.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cstdio>

namespace KelnetClient
{

namespace
{

[[noreturn]] void RaiseSeedNotAcceptable()
{
    ScriptRuntime::Throw(ScriptRuntime::New<SeedNotAcceptableException>());
}

// Reads eight digits from start, most significant first: "0000001f" gives 31 and "ffffffff" gives
// -1. The text must reach that far, which ReSeed ensures by its length check.
int32_t KelnetHexWord(const std::string& text, size_t start)
{
    uint32_t value = 0;
    for (size_t i = start; i < start + 8; ++i)
    {
        const char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = uint32_t(c - 'A' + 10);
        else
            ScriptRuntime::RaiseFormatException("The scrambling key is not hexadecimal.");
        value = (value << 4) | digit;
    }
    return int32_t(value);
}

// Arithmetic on signed words, with wrap-around made explicit.
int32_t KelnetShiftLeft(int32_t value, int count)
{
    return int32_t(uint32_t(value) << count);
}

} // namespace

void KelnetRandom::ReSeed(const std::string& text)
{
    if (text.size() != 32)
        RaiseSeedNotAcceptable();
    const int32_t words[4] = {KelnetHexWord(text, 0), KelnetHexWord(text, 8), KelnetHexWord(text, 16),
                              KelnetHexWord(text, 24)};
    ReSeed(words, 4);
}

void KelnetRandom::ReSeed(const int32_t* words, size_t count)
{
    // The count is tested first, so the words are read only when there are four. Four zeros are
    // refused because the recurrence would then give 0 forever.
    if (count != 4 || (words[0] == 0 && words[1] == 0 && words[2] == 0 && words[3] == 0))
        RaiseSeedNotAcceptable();
    x = words[0];
    y = words[1];
    z = words[2];
    w = words[3];
    t = 0;
}

int32_t KelnetRandom::Next()
{
    // Must use the old x, before the words move down.
    t = x ^ KelnetShiftLeft(x, 11);
    x = y;
    y = z;
    z = w;
    // >> on a negative int32_t is arithmetic in C++20, which the link requires.
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

std::array<uint8_t, 4> KelnetRandom::NextAsBytes()
{
    const uint32_t value = uint32_t(Next());
    return {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

std::string KelnetRandom::ExportSeedHash() const
{
    // 32 digits and the terminator. The text has the form that ReSeed reads.
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", uint32_t(x), uint32_t(y), uint32_t(z), uint32_t(w));
    return text;
}

} // namespace KelnetClient

SCRIPT_DEFINE_CLASS(KelnetClient::SeedNotAcceptableException, System::Exception, "KelnetClient",
                    "SeedNotAcceptableException", Game::GetScriptImage)
{
}
