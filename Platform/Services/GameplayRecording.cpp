/*
 * Holds a run as separately packed frames and converts it to a single block of bytes and back.
 * AddFrame thins a picture to RGB and packs it by itself, so DecodeFrame can unpack any frame
 * without the ones before it. Write stores what Encode builds, and Read passes a file's bytes to
 * Decode. Decode checks the structure but does not unpack frames, so damage inside a zlib stream
 * shows only in DecodeFrame. The first frame fixes the size for the rest until Clear.
 */
#include "Platform/Services/GameplayRecording.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Platform/System/PlatformAtomicFile.h"
#include "Platform/System/PlatformFile.h"

#include <cerrno>
#include <cstring>
#include <zlib.h>

namespace
{
constexpr char kMagic[8] = {'G', 'R', 'U', 'M', 'V', 'I', 'D', '1'};

// Shifting makes the order independent of the machine: 320, which is 0x140, goes out as 40 01 00
// 00 in hex.
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(value >> shift));
}

void PutText(std::vector<uint8_t>& out, const std::string& text)
{
    // The length field has two bytes, so a longer text is cut to 65535 bytes to keep length and
    // content in step.
    const size_t length = text.size() < 0xffff ? text.size() : 0xffff;
    out.push_back(uint8_t(length));
    out.push_back(uint8_t(length >> 8));
    out.insert(out.end(), text.begin(), text.begin() + long(length));
}

// Walks over bytes it does not own, which must outlive it. U32 and Text go through Take, so the
// bounds check lives in one place.
struct Reader
{
    const uint8_t* at;
    const uint8_t* end;

    bool Take(size_t count, const uint8_t*& bytes)
    {
        // Compares with the bytes left instead of forming at + count, which a huge length would
        // push outside the buffer.
        if (size_t(end - at) < count)
            return false;
        bytes = at;
        at += count;
        return true;
    }
    bool U32(uint32_t& value)
    {
        const uint8_t* b;
        if (!Take(4, b))
            return false;
        // Widened before the shift, because a byte of 0x80 or more shifted by 24 would overflow an
        // int.
        value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool Text(std::string& text)
    {
        const uint8_t* b;
        if (!Take(2, b))
            return false;
        const size_t length = size_t(b[0]) | size_t(b[1]) << 8;
        if (!Take(length, b))
            return false;
        text.assign(reinterpret_cast<const char*>(b), length);
        return true;
    }
};
} // namespace

bool GameplayRecording::AddFrame(const ImageRGBA8& picture, uint32_t shrink)
{
    // Zero is tested first, as the divisions below need it. A picture smaller than one step would
    // give a side of 0, which Decode refuses.
    if (shrink == 0 || picture.width < shrink || picture.height < shrink ||
        picture.pixels.size() < size_t(picture.width) * picture.height * 4)
        return false;
    // Rounds down: a width of 1334 at shrink 4 gives 333, and the last column read is 332 * 4 =
    // 1328, inside the picture.
    const uint32_t w = picture.width / shrink;
    const uint32_t h = picture.height / shrink;
    // The same limits as in Decode, so a recording made here can be read back.
    if (w > kMaxSide || h > kMaxSide || m_Frames.size() >= kMaxFrames)
        return false;
    // If packing fails below, the list is still empty and the next frame sets the size anew.
    if (m_Frames.empty())
    {
        width = w;
        height = h;
    }
    else if (w != width || h != height)
        return false;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    uint8_t* out = rgb.data();
    for (uint32_t y = 0; y < h; ++y)
    {
        const uint8_t* row = picture.RowFromTop(y * shrink);
        for (uint32_t x = 0; x < w; ++x, out += 3)
            memcpy(out, row + size_t(x) * shrink * 4, 3);
    }
    // compressBound gives the worst case for the buffer; compress2 then replaces packedSize with
    // the real length.
    uLongf packedSize = compressBound(uLong(rgb.size()));
    std::vector<uint8_t> packed(packedSize);
    // The fastest level: a frame is packed while the game waits for its next one.
    if (compress2(packed.data(), &packedSize, rgb.data(), uLong(rgb.size()), 1) != Z_OK)
        return false;
    // Encode writes the vector's size as the stream length, so the spare bytes must go.
    packed.resize(packedSize);
    m_Frames.push_back(std::move(packed));
    return true;
}

bool GameplayRecording::DecodeFrame(size_t index, std::vector<uint8_t>& rgb) const
{
    if (index >= m_Frames.size())
        return false;
    rgb.resize(size_t(width) * height * 3);
    uLongf size = uLongf(rgb.size());
    const std::vector<uint8_t>& packed = m_Frames[index];
    // A stream that unpacks to too few bytes still returns Z_OK, hence the size comparison; one
    // with too many fails for lack of room. On false the buffer may be partly filled.
    return uncompress(rgb.data(), &size, packed.data(), uLong(packed.size())) == Z_OK && size == rgb.size();
}

void GameplayRecording::SetEntry(const std::string& key, const std::string& value)
{
    for (auto& entry : entries)
        if (entry.first == key)
        {
            entry.second = value;
            return;
        }
    // Once 64 entries exist a new key is dropped silently, while existing keys can still change.
    // Decode refuses more than that.
    if (entries.size() < kMaxEntries)
        entries.emplace_back(key, value);
}

// The pointer leads into entries and holds only until they are changed.
const std::string* GameplayRecording::FindEntry(const std::string& key) const
{
    for (const auto& entry : entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

void GameplayRecording::Clear()
{
    width = height = 0;
    // 1 and not 0, because the capture service divides by the step.
    frameStep = 1;
    entries.clear();
    m_Frames.clear();
}

std::vector<uint8_t> GameplayRecording::Encode() const
{
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    PutU32(out, width);
    PutU32(out, height);
    PutU32(out, frameStep);
    PutU32(out, uint32_t(m_Frames.size()));
    PutU32(out, uint32_t(entries.size()));
    for (const auto& [key, value] : entries)
    {
        PutText(out, key);
        PutText(out, value);
    }
    for (const std::vector<uint8_t>& frame : m_Frames)
    {
        PutU32(out, uint32_t(frame.size()));
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

bool GameplayRecording::Decode(const uint8_t* data, size_t size, std::string* error)
{
    Clear();
    // Decode reads straight into the members, so every failure must clear what was taken so far.
    const auto fail = [&](const char* reason) {
        Clear();
        if (error)
            *error = reason;
        return false;
    };
    Reader in{data, data + size};
    const uint8_t* magic;
    if (!in.Take(sizeof kMagic, magic) || memcmp(magic, kMagic, sizeof kMagic) != 0)
        return fail("not a gameplay recording");
    uint32_t frames = 0, count = 0;
    if (!in.U32(width) || !in.U32(height) || !in.U32(frameStep) || !in.U32(frames) || !in.U32(count))
        return fail("the recording's header is cut short");
    // Bounds the buffer DecodeFrame allocates later: at most 1024 * 1024 * 3 = 3145728 bytes.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return fail("the recording's frame size is out of range");
    if (frameStep == 0 || frameStep > 60)
        return fail("the recording's frame step is out of range");
    if (frames > kMaxFrames || count > kMaxEntries)
        return fail("the recording holds more frames or entries than a recording can");
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string key, value;
        if (!in.Text(key) || !in.Text(value))
            return fail("the recording's entries are cut short");
        // Added without SetEntry, so a file with a repeated key keeps both and FindEntry returns
        // the first.
        entries.emplace_back(std::move(key), std::move(value));
    }
    for (uint32_t i = 0; i < frames; ++i)
    {
        uint32_t length = 0;
        const uint8_t* bytes;
        // The length is checked against the bytes left before anything is copied, so a false
        // length cannot cause a large allocation.
        if (!in.U32(length) || !in.Take(length, bytes))
            return fail("the recording's frames are cut short");
        m_Frames.emplace_back(bytes, bytes + length);
    }
    if (in.at != in.end)
        return fail("the recording has bytes after its last frame");
    return true;
}

bool GameplayRecording::Write(const std::string& path, std::string* error) const
{
    const std::vector<uint8_t> bytes = Encode();
    // A recording is cheap to lose on a power cut: no syncs.
    if (PlatformReplaceFile(path.c_str(), bytes.data(), bytes.size(), PlatformReplaceSync::AtomicOnly, 0600) ==
        PlatformReplaceResult::Failed)
    {
        if (error)
            *error = strerror(errno);
        return false;
    }
    return true;
}

bool GameplayRecording::Read(const std::string& path, std::string* error)
{
    std::string contents;
    if (!PlatformReadWholeFile(path.c_str(), contents))
    {
        // Leaves the recording empty, just as a failed Decode does.
        Clear();
        if (error)
            *error = strerror(errno);
        return false;
    }
    return Decode(reinterpret_cast<const uint8_t*>(contents.data()), contents.size(), error);
}
