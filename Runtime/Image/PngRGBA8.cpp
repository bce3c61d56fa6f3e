#include "Runtime/Image/PngRGBA8.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "Platform/Image/ImageRGBA8.h"

namespace
{
bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

bool CheckImage(const ImageRGBA8& image, std::string* error)
{
    if (image.width == 0 || image.height == 0)
        return Fail(error, "the picture is empty");
    if (image.width > kPngMaxDimension || image.height > kPngMaxDimension ||
        uint64_t(image.width) * image.height > kPngMaxPixels)
        return Fail(error, "the picture size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                               " is out of range");
    if (image.pixels.size() != size_t(image.width) * image.height * 4)
        return Fail(error, "the picture's pixel buffer does not match its size");
    return true;
}

// The picture as an RGBA32 view in the engine's bottom-row-first order: a top-down picture is seen from its
// last row upwards, through a negative row step.
ImageReference ViewBottomUp(const ImageRGBA8& image)
{
    uint8_t* pixels = const_cast<uint8_t*>(image.pixels.data());
    const int32_t rowBytes = int32_t(image.width) * 4;
    if (image.rowOrder == ImageRGBA8::kBottomUp)
        return ImageReference(int32_t(image.width), int32_t(image.height), rowBytes, TextureFormat::RGBA32, pixels);
    return ImageReference(int32_t(image.width), int32_t(image.height), -rowBytes, TextureFormat::RGBA32,
                          pixels + size_t(image.height - 1) * rowBytes);
}

// Takes the decoder's ARGB32 pixels into a top-down RGBA8 picture.
class DecodeToRGBA8 : public ImageDecodeTarget
{
public:
    ImageReference PrepareImage(int32_t width, int32_t height, TextureFormat format) override
    {
        m_Decoded.SetImageSize(width, height, format, 0);
        return m_Decoded;
    }
    void Finish(ImageRGBA8& out)
    {
        ImageRGBA8 picture;
        picture.Resize(uint32_t(m_Decoded.GetWidth()), uint32_t(m_Decoded.GetHeight()), ImageRGBA8::kTopDown);
        ViewBottomUp(picture).BlitImage(m_Decoded);
        out = std::move(picture);
    }

private:
    Image m_Decoded;
};
} // namespace

bool WritePngRGBA8(const std::string& path, const ImageRGBA8& image, std::string* error)
{
    std::string reason;
    if (!CheckImage(image, &reason))
        return Fail(error, "cannot write PNG '" + path + "': " + reason);
    std::vector<uint8_t> bytes;
    if (!EncodePngRGBA8(image, bytes, &reason))
        return Fail(error, "cannot write PNG '" + path + "': " + reason);
    // Written whole to a temporary file and renamed, so a reader never sees half a picture.
    std::string temporary = path + ".tmp" + std::to_string(getpid());
    FILE* f = fopen(temporary.c_str(), "wb");
    if (!f)
        return Fail(error, "cannot write PNG '" + path + "': " + strerror(errno));
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int writeErrno = errno;
    if (fclose(f) != 0 && ok)
    {
        ok = false;
        writeErrno = errno;
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0)
    {
        ok = false;
        writeErrno = errno;
    }
    if (!ok)
    {
        remove(temporary.c_str());
        return Fail(error, "cannot write PNG '" + path + "': " + strerror(writeErrno));
    }
    return true;
}

bool EncodePngRGBA8(const ImageRGBA8& image, std::vector<uint8_t>& out, std::string* error)
{
    if (!CheckImage(image, error))
        return false;
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!EncodeImageToPNG(ViewBottomUp(image), bytes, &reason))
        return Fail(error, "PNG encoding failed: " + reason);
    out = std::move(bytes);
    return true;
}

bool ReadPngRGBA8(const std::string& path, ImageRGBA8& out, std::string* error)
{
    const std::string what = "cannot read PNG '" + path + "'";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail(error, what + ": " + strerror(errno));
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Fail(error, what + ": " + strerror(errno));
    std::string reason;
    if (!DecodePngRGBA8(bytes.data(), bytes.size(), out, &reason))
        return Fail(error, what + ": " + reason);
    return true;
}

bool DecodePngRGBA8(const uint8_t* data, size_t size, ImageRGBA8& out, std::string* error)
{
    if (!data || size == 0)
        return Fail(error, "cannot decode PNG: no data");
    DecodeToRGBA8 target;
    // Pictures are compared pixel for pixel: no gamma correction.
    if (!DecodePNGImage(data, size, target, error, false))
        return false;
    target.Finish(out);
    return true;
}
