/*
 * Carries RGBA8 pictures to PNG bytes and files and back. On the way out a picture is checked,
 * seen through a bottom-row-first view, encoded in memory and only then put in place of the file.
 * On the way in the file is read whole, decoded into an engine image and blitted into a fresh
 * top-down picture. The file functions wrap the in-memory ones and put the path in front of their
 * reason.
 */
#include "Runtime/Image/PngRGBA8.h"

#include <cerrno>
#include <cstring>

#include "Platform/Image/ImageRGBA8.h"
#include "Platform/System/PlatformAtomicFile.h"
#include "Platform/System/PlatformFile.h"

namespace
{
// The result is false in every case, so a caller can report and leave in one return statement; a
// null error drops the text.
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
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass. Two
    // sides within the limit can still exceed the pixel limit together.
    if (image.width > kPngMaxDimension || image.height > kPngMaxDimension ||
        uint64_t(image.width) * image.height > kPngMaxPixels)
        return Fail(error, "the picture size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                               " is out of range");
    // Four bytes a pixel, so 2x3 needs exactly 24. The row offsets in ViewBottomUp rely on this
    // match.
    if (image.pixels.size() != size_t(image.width) * image.height * 4)
        return Fail(error, "the picture's pixel buffer does not match its size");
    return true;
}

// The picture as an RGBA32 view in the engine's bottom-row-first order: a top-down picture is seen from its
// last row upwards, through a negative row step.
ImageReference ViewBottomUp(const ImageRGBA8& image)
{
    // The view takes a writable pointer. Finish does write through it, into a picture of its own.
    uint8_t* pixels = const_cast<uint8_t*>(image.pixels.data());
    const int32_t rowBytes = int32_t(image.width) * 4;
    if (image.rowOrder == ImageRGBA8::kBottomUp)
        return ImageReference(int32_t(image.width), int32_t(image.height), rowBytes, TextureFormat::RGBA32, pixels);
    // A top-down 2x3 picture has 8-byte rows: the view starts at byte 16 and steps to 8, then 0. A
    // height of 0 would wrap here, which CheckImage rules out before encoding.
    return ImageReference(int32_t(image.width), int32_t(image.height), -rowBytes, TextureFormat::RGBA32,
                          pixels + size_t(image.height - 1) * rowBytes);
}

// Takes the decoder's ARGB32 pixels into a top-down RGBA8 picture.
class DecodeToRGBA8 : public ImageDecodeTarget
{
public:
    // Has to run before Finish, which takes its size from the image set up here.
    ImageReference PrepareImage(int32_t width, int32_t height, TextureFormat format) override
    {
        m_Decoded.SetImageSize(width, height, format, 0);
        return m_Decoded;
    }
    void Finish(ImageRGBA8& out)
    {
        ImageRGBA8 picture;
        picture.Resize(uint32_t(m_Decoded.GetWidth()), uint32_t(m_Decoded.GetHeight()), ImageRGBA8::kTopDown);
        // The blit converts the layout to RGBA32, and the view's negative row step puts the rows
        // in top-down order.
        ViewBottomUp(picture).BlitImage(m_Decoded);
        out = std::move(picture);
    }

private:
    Image m_Decoded;
};
} // namespace

// Nothing touches the file until checking and encoding have succeeded, so a rejected picture
// leaves an existing file as it was.
bool WritePngRGBA8(const std::string& path, const ImageRGBA8& image, std::string* error)
{
    std::string reason;
    if (!CheckImage(image, &reason))
        return Fail(error, "cannot write PNG '" + path + "': " + reason);
    std::vector<uint8_t> bytes;
    if (!EncodePngRGBA8(image, bytes, &reason))
        return Fail(error, "cannot write PNG '" + path + "': " + reason);
    // Replaced in one step, so a reader never sees half a picture; a picture is made again more cheaply than
    // synced (a run's frames would take twice as long).
    if (PlatformReplaceFile(path.c_str(), bytes.data(), bytes.size(), PlatformReplaceSync::AtomicOnly) ==
        PlatformReplaceResult::Failed)
        return Fail(error, "cannot write PNG '" + path + "': " + strerror(errno));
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
    // The caller's vector changes only on success; a failed encoding leaves its old content.
    out = std::move(bytes);
    return true;
}

bool ReadPngRGBA8(const std::string& path, ImageRGBA8& out, std::string* error)
{
    const std::string what = "cannot read PNG '" + path + "'";
    std::string bytes;
    if (!PlatformReadWholeFile(path.c_str(), bytes))
        return Fail(error, what + ": " + strerror(errno));
    std::string reason;
    if (!DecodePngRGBA8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, &reason))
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
    // Reached only after a successful decode, so a failure leaves the caller's picture unchanged,
    // also for ReadPngRGBA8.
    target.Finish(out);
    return true;
}
