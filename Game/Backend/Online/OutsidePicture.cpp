/*
 * Turns a finished download into a texture, reading the size from the raw bytes before the engine
 * decodes them. Decode tests the download's error, the byte count and the header in that order,
 * and then holds the decoded texture to the size ReadHeader found.
 */
#include "Game/Backend/Online/OutsidePicture.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/WWW.h"

#include <cstring>

namespace Game
{

using ScriptRuntime::Literal;

namespace
{
// Reads two bytes, high byte first: 0x08 0x00 gives 2048. The caller has to make sure both bytes
// exist.
uint32_t OutsidePictureBig16(const uint8_t* at)
{
    return uint32_t(at[0]) << 8 | at[1];
}

uint32_t OutsidePictureBig32(const uint8_t* at)
{
    return OutsidePictureBig16(at) << 16 | OutsidePictureBig16(at + 2);
}

bool OutsidePicturePng(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature, then the IHDR chunk: length, type, width, height.
    if (size < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    // Eight signature bytes, a four-byte length and a four-byte type put the width at 16 and the
    // height at 20, hence the minimum of 24 bytes.
    width = OutsidePictureBig32(bytes + 16);
    height = OutsidePictureBig32(bytes + 20);
    return true;
}

bool OutsidePictureJpeg(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height)
{
    if (size < 4 || bytes[0] != 0xff || bytes[1] != 0xd8)
        return false;
    // Walks the marker segments to the first start of frame, which holds the size.
    size_t at = 2;
    while (at + 4 <= size)
    {
        if (bytes[at] != 0xff)
            return false;
        const uint8_t marker = bytes[at + 1];
        // A marker may be preceded by extra 0xff fill bytes, so the walk moves one byte and looks
        // again.
        if (marker == 0xff)
        {
            ++at;
            continue;
        }
        const size_t length = OutsidePictureBig16(bytes + at + 2);
        // 0xc4, 0xc8 and 0xcc lie in this range but do not start a frame, so they are skipped like
        // other segments.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame)
        {
            // The height ends at byte 6 and the width at byte 8 from the marker, so nine bytes
            // must be present.
            if (length < 7 || at + 9 > size)
                return false;
            height = OutsidePictureBig16(bytes + at + 5);
            width = OutsidePictureBig16(bytes + at + 7);
            return true;
        }
        if (length < 2)
            return false;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next one at 20.
        at += 2 + length;
    }
    return false;
}
}

bool OutsidePicture::ReadHeader(const uint8_t* bytes, size_t size, int32_t& width, int32_t& height)
{
    uint32_t w = 0, h = 0;
    if (!bytes || !(OutsidePicturePng(bytes, size, w, h) || OutsidePictureJpeg(bytes, size, w, h)))
        return false;
    // Compared while still unsigned, so a huge side is refused before the cast could make it
    // negative.
    if (w < 1 || h < 1 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide))
        return false;
    width = int32_t(w);
    height = int32_t(h);
    return true;
}

OrrinEngine::Texture2D* OutsidePicture::Decode(OrrinEngine::WWW* download, System::String*& failure)
{
    failure = download->get_error();
    if (!System::String::IsNullOrEmpty(failure))
        return nullptr;
    ScriptRuntime::ArrayOf<uint8_t>* bytes = download->get_bytes();
    const size_t size = bytes ? size_t(bytes->get_Length()) : 0;
    int32_t width = 0, height = 0;
    if (size > kMaxBytes)
    {
        failure = Literal<"the picture is too large">();
        return nullptr;
    }
    if (!ReadHeader(bytes ? bytes->Data() : nullptr, size, width, height))
    {
        failure = Literal<"the picture is not a PNG or JPEG image of a size that can be shown">();
        return nullptr;
    }
    OrrinEngine::Texture2D* decoded = download->get_textureNonReadable();
    auto* object = reinterpret_cast<OrrinEngine::Object*>(decoded);
    const bool alive = OrrinEngine::Object::op_Implicit(object);
    // The decoder answers bytes it cannot read with an error image of its own size: that is no picture.
    if (alive && decoded->get_width() == width && decoded->get_height() == height)
        return decoded;
    // The caller gets null and could not release the error image itself.
    if (alive)
        OrrinEngine::Object::DestroyImmediate(object);
    failure = Literal<"the picture cannot be decoded">();
    return nullptr;
}

}
