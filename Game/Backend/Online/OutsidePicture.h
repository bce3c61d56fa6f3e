#pragma once

namespace System
{
class String;
}
namespace OrrinEngine
{
class Texture2D;
class WWW;
}

// Pictures downloaded from outside addresses are untrusted: one larger than the bounds is refused before it is
// decoded, and one that does not decode to a usable size leaves no texture behind.

namespace Game
{

struct OutsidePicture
{
    static constexpr int kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxSide = 2048;

    // The finished download's picture as a non-readable texture; null, with the reason in failure, when the
    // download failed or its picture is refused.
    static OrrinEngine::Texture2D* Decode(OrrinEngine::WWW* download, System::String*& failure);
};

}
