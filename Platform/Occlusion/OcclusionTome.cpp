/*
 * Serialises a tome's contents to a flat little-endian byte string and parses such bytes back,
 * refusing input that fails a check. The writer lays out a header and then fixed-size records,
 * filling in the total size and the checksum last, once the rest exists. The reader works from
 * cheap checks to costly ones: header, size, checksum and counts come before it allocates or
 * decodes a record. Objects are decoded before occluders because each occluder is checked against
 * the box of the object it names. The writer validates nothing, so contents with a bad box or
 * index are written but refused on reading.
 */
#include "Platform/Occlusion/OcclusionTome.h"

#include <zlib.h>

#include <cmath>
#include <cstring>

namespace Occlusion
{
namespace
{
constexpr char kMagic[4] = {'O', 'C', 'T', 'M'};
// Record sizes in 4-byte words: one object and one occluder make a tome of (6 + 8 + 7) * 4 = 84
// bytes. Writer and reader both depend on these, so a new field must change them and the format
// version.
constexpr size_t kHeaderWords = 6;
constexpr size_t kObjectWords = 8;
constexpr size_t kOccluderWords = 7;
// The words the checksum does not cover: the magic, the version, the size and the checksum itself.
constexpr size_t kUncheckedBytes = 16;

// Lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void PutWord(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}
// Stores the exact bit pattern, so a value reads back unchanged rather than rounded.
void PutFloat(std::vector<uint8_t>& out, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    PutWord(out, bits);
}
// Assembled byte by byte, so the address needs no alignment. Each byte is widened to unsigned
// before the shift, since a top byte of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t Word(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}
float Float(const uint8_t* at)
{
    const uint32_t bits = Word(at);
    float value = 0;
    std::memcpy(&value, &bits, 4);
    return value;
}
// The inner call with Z_NULL yields zlib's starting value for the CRC.
uint32_t Checksum(const uint8_t* data, size_t size)
{
    return uint32_t(crc32(crc32(0L, Z_NULL, 0), data, uInt(size)));
}

// Takes 24 bytes, the minimum at offset 0 and the maximum at 12. A flat box with min equal to max
// passes; NaN and infinity do not. On failure the outputs may be partly written, so callers must
// discard them.
bool ReadBox(const uint8_t* at, float min[3], float max[3])
{
    for (int k = 0; k < 3; ++k)
    {
        min[k] = Float(at + 4 * k);
        max[k] = Float(at + 12 + 4 * k);
        if (!std::isfinite(min[k]) || !std::isfinite(max[k]) || min[k] > max[k])
            return false;
    }
    return true;
}
} // namespace

std::vector<uint8_t> WriteTomeBytes(const TomeContents& contents)
{
    std::vector<uint8_t> out;
    out.reserve((kHeaderWords + contents.objects.size() * kObjectWords + contents.occluders.size() * kOccluderWords) *
                4);
    for (char c : kMagic)
        out.push_back(uint8_t(c));
    PutWord(out, kTomeFormatVersion);
    // The size and checksum words hold zero until the whole tome has been written, then are
    // patched in place below.
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, uint32_t(contents.objects.size()));
    PutWord(out, uint32_t(contents.occluders.size()));
    for (const TomeObject& object : contents.objects)
    {
        PutWord(out, uint32_t(object.userIndex));
        PutWord(out, uint32_t(object.layer));
        for (float v : object.min)
            PutFloat(out, v);
        for (float v : object.max)
            PutFloat(out, v);
    }
    for (const TomeOccluder& occluder : contents.occluders)
    {
        PutWord(out, uint32_t(occluder.object));
        for (float v : occluder.min)
            PutFloat(out, v);
        for (float v : occluder.max)
            PutFloat(out, v);
    }
    const uint32_t size = uint32_t(out.size());
    // The sum starts at byte 16, so patching the words at 8 and 12 afterwards does not change it.
    const uint32_t sum = Checksum(out.data() + kUncheckedBytes, out.size() - kUncheckedBytes);
    for (int i = 0; i < 4; ++i)
    {
        out[8 + size_t(i)] = uint8_t(size >> (8 * i));
        out[12 + size_t(i)] = uint8_t(sum >> (8 * i));
    }
    return out;
}

// On failure `out` is left empty and `error` holds a clause fit to follow a subject such as the
// tome's name. On success `error` is not touched.
bool ReadTomeBytes(const uint8_t* data, size_t size, TomeContents& out, std::string& error)
{
    out = TomeContents();
    if (data == nullptr || size < kHeaderWords * 4)
    {
        error = "it is " + std::to_string(size) + " bytes long, shorter than its header";
        return false;
    }
    if (std::memcmp(data, kMagic, 4) != 0)
    {
        error = "it does not begin with the occlusion data's mark";
        return false;
    }
    // Checked before size and checksum, so a tome of another version is reported as such and not
    // as damaged.
    const uint32_t version = Word(data + 4);
    if (version != kTomeFormatVersion)
    {
        error = "it was baked in format version " + std::to_string(version) + ", and this build reads version " +
                std::to_string(kTomeFormatVersion);
        return false;
    }
    if (Word(data + 8) != size)
    {
        error = "it says it is " + std::to_string(Word(data + 8)) + " bytes long but is " + std::to_string(size);
        return false;
    }
    if (Word(data + 12) != Checksum(data + kUncheckedBytes, size - kUncheckedBytes))
    {
        error = "its checksum does not match its bytes";
        return false;
    }
    // Held in 64 bits so that the size sum below cannot wrap: even two counts near 2^32 give about
    // 2.6e11 bytes. The match with `size` also bounds both resizes by the bytes really present.
    const uint64_t objects = Word(data + 16);
    const uint64_t occluders = Word(data + 20);
    if (kHeaderWords * 4 + (objects * kObjectWords + occluders * kOccluderWords) * 4 != size)
    {
        error = "its " + std::to_string(objects) + " objects and " + std::to_string(occluders) +
                " occluders do not fill its " + std::to_string(size) + " bytes";
        return false;
    }
    const uint8_t* at = data + kHeaderWords * 4;
    out.objects.resize(size_t(objects));
    for (size_t i = 0; i < out.objects.size(); ++i, at += kObjectWords * 4)
    {
        TomeObject& object = out.objects[i];
        object.userIndex = int32_t(Word(at));
        object.layer = int32_t(Word(at + 4));
        // An index with its top bit set turns negative here and is refused. Layers stop at 31
        // because a camera's layer mask has 32 bits.
        if (object.userIndex < 0 || object.layer < 0 || object.layer > 31 || !ReadBox(at + 8, object.min, object.max))
        {
            error = "object " + std::to_string(i) + " has a bad index, layer or box";
            out = TomeContents();
            return false;
        }
    }
    out.occluders.resize(size_t(occluders));
    for (size_t i = 0; i < out.occluders.size(); ++i, at += kOccluderWords * 4)
    {
        TomeOccluder& occluder = out.occluders[i];
        occluder.object = int32_t(Word(at));
        // The range test comes first, and `sound` guards the loop, so the owner is looked up only
        // with a valid index.
        bool sound = occluder.object >= 0 && uint64_t(occluder.object) < objects &&
                     ReadBox(at + 4, occluder.min, occluder.max);
        for (int k = 0; sound && k < 3; ++k)
        {
            const TomeObject& owner = out.objects[size_t(occluder.object)];
            sound = occluder.min[k] >= owner.min[k] && occluder.max[k] <= owner.max[k];
        }
        if (!sound)
        {
            error = "occluder " + std::to_string(i) + " names no object or lies outside its object's box";
            out = TomeContents();
            return false;
        }
    }
    return true;
}
} // namespace Occlusion
