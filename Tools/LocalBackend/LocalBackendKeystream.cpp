/*
 * Scrambles or restores a body in place by XOR with a keystream grown from four 32-bit words, and
 * makes the keys for it. Since XOR undoes itself, the same call with the same key serves both
 * directions.
 */
#include "Tools/LocalBackend/LocalBackendKeystream.h"

#include <array>
#include <cstdio>
#include <random>

namespace LocalBackend
{

namespace
{

bool KeystreamWords(const std::string& key, std::array<uint32_t, 4>& words)
{
    if (key.size() != 32)
        return false;
    for (size_t word = 0; word < 4; ++word)
    {
        uint32_t value = 0;
        for (size_t i = word * 8; i < word * 8 + 8; ++i)
        {
            const char c = key[i];
            uint32_t digit = 0;
            if (c >= '0' && c <= '9')
                digit = uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = uint32_t(c - 'A' + 10);
            else
                return false;
            value = (value << 4) | digit;
        }
        words[word] = value;
    }
    // A xorshift state of four zero words never leaves zero, so such a key is refused.
    return words[0] || words[1] || words[2] || words[3];
}

// The recurrence works on signed words with arithmetic right shifts; the client does the same.
uint32_t KeystreamNext(std::array<uint32_t, 4>& s)
{
    const int32_t x = int32_t(s[0]);
    // The left shift is done unsigned to keep clear of signed overflow. From the words 1, 0, 0, 0,
    // t is 1 ^ 2048 = 2049 and the new word 2049 ^ 8 = 2057, or 0x00000809.
    const int32_t t = x ^ int32_t(uint32_t(x) << 11);
    const int32_t w = int32_t(s[3]);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = uint32_t(w ^ (w >> 19) ^ t ^ (t >> 8));
    return s[3];
}

} // namespace

bool ScrambleWithKey(std::vector<uint8_t>& data, const std::string& key)
{
    std::array<uint32_t, 4> state{};
    if (!KeystreamWords(key, state))
        return false;
    uint32_t block = 0;
    for (size_t i = 0; i < data.size(); ++i)
    {
        if (i % 4 == 0)
            block = KeystreamNext(state);
        // The word 0x00000809 gives the bytes 00, 00, 08, 09 in turn; a body of five bytes draws a
        // second word and uses only its top byte.
        data[i] ^= uint8_t(block >> (24 - 8 * (i % 4)));
    }
    return true;
}

std::string NewScrambleKey()
{
    std::random_device source;
    uint32_t words[4];
    do
        for (uint32_t& word : words)
            word = source();
    while (!(words[0] || words[1] || words[2] || words[3]));
    char text[33];
    // Padding each word to eight digits keeps the key at 32, as KeystreamWords demands: 0x1f is
    // written 0000001f.
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", words[0], words[1], words[2], words[3]);
    return text;
}

} // namespace LocalBackend
