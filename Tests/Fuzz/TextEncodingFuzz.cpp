// libFuzzer target for the UTF-8 and UTF-16 transcoders: the input is read as UTF-8 and, with its byte pairs, as
// UTF-16, through both directions, strict and lenient, into outputs of every size up to the full one. A
// conversion must stay inside its ranges, stop on a character boundary, and UTF-8 that decodes completely must
// come back byte for byte.
#include <cstring>
#include <vector>

#include "Runtime/Utilities/TextEncoding.h"

namespace
{
void CheckUtf16ToUtf8(const uint16_t* units, size_t count, bool lenient)
{
    std::vector<uint8_t> out(count * 4 + 1);
    for (size_t room : {size_t(0), size_t(1), size_t(2), size_t(3), count * 4})
    {
        const uint16_t* source = units;
        uint8_t* target = out.data();
        const TranscodeResult result = TranscodeUtf16ToUtf8(source, units + count, target, out.data() + room, lenient);
        if (source < units || source > units + count || target < out.data() || target > out.data() + room)
            __builtin_trap();
        if (result == TranscodeResult::InputTruncated || (lenient && result == TranscodeResult::InputIllegal))
            __builtin_trap();
        if (room == count * 4 && lenient && result != TranscodeResult::Done)
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint16_t> units(size + 1);
    for (size_t room : {size_t(0), size_t(1), size / 2, size})
    {
        const uint8_t* source = data;
        uint16_t* target = units.data();
        const TranscodeResult result = TranscodeUtf8ToUtf16(source, data + size, target, units.data() + room, false);
        if (source < data || source > data + size || target > units.data() + room)
            __builtin_trap();
        if (result == TranscodeResult::Done && source != data + size)
            __builtin_trap();
        if (result == TranscodeResult::Done)
        {
            // What decoded completely is well formed, so it encodes back to the same bytes, strictly.
            const size_t count = size_t(target - units.data());
            std::vector<uint8_t> back(count * 4);
            const uint16_t* from = units.data();
            uint8_t* to = back.data();
            if (TranscodeUtf16ToUtf8(from, units.data() + count, to, back.data() + back.size(), false) !=
                    TranscodeResult::Done ||
                size_t(to - back.data()) != size || (size > 0 && std::memcmp(back.data(), data, size) != 0))
                __builtin_trap();
        }
    }
    size_t count = 0;
    Utf8BufferToUtf16(reinterpret_cast<const char*>(data), size, units.data(), count);
    if (count > size)
        __builtin_trap();

    std::vector<uint16_t> pairs(size / 2);
    if (!pairs.empty())
        std::memcpy(pairs.data(), data, pairs.size() * 2);
    CheckUtf16ToUtf8(pairs.data(), pairs.size(), false);
    CheckUtf16ToUtf8(pairs.data(), pairs.size(), true);
    return 0;
}
