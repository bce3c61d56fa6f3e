#pragma once

#include <cstddef>
#include <cstdint>

namespace System
{
class String;
}
namespace OrrinEngine
{
class Texture2D;
class WWW;
}

// Pictures downloaded from outside addresses are untrusted: only PNG and JPEG bytes whose header names a size
// within the bounds are decoded, and a picture that does not decode to that size (the decoder's error image)
// leaves no texture behind.

namespace Game
{

struct OutsidePicture
{
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr int32_t kMaxSide = 2048;

    // The width and height a PNG or JPEG header names; false for other bytes, a cut header or a size outside
    // 1 to kMaxSide.
    static bool ReadHeader(const uint8_t* bytes, size_t size, int32_t& width, int32_t& height);

    // The finished download's picture as a non-readable texture; null, with the reason in failure, when the
    // download failed or its picture is refused.
    static OrrinEngine::Texture2D* Decode(OrrinEngine::WWW* download, System::String*& failure);
};

}
