/*
 * Reads and writes the pixels of a texture's CPU copy, fills the copy from the current render
 * target, and encodes, resizes or decodes it. The methods check their arguments first and then
 * locate the bytes, either as an image start plus the size of the mip levels before the wanted
 * one, or through a view from ExtractImage. The image helpers do the format conversion on those
 * bytes. Changes stay in the CPU copy, so a caller has to upload afterwards before they can be
 * drawn.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Image/ImagePixels.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureDecoding.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr const char* kNotReadableMessage =
    "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can make the texture "
    "readable in the Texture Import Settings.";
constexpr const char* kUnsupportedWriteFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
// Device types of the OpenGL ES 2, OpenGL ES 3 and Metal devices, on which Alpha8 can be read back too.
constexpr int kRendererGLES20 = 8;
constexpr int kRendererGLES30 = 11;
constexpr int kRendererMetal = 16;

// Rounds up to any positive multiple, not just a power of two: 6 with multiple 4 gives 9 / 4 * 4 =
// 8, and 8 stays 8.
int RoundUp(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}
} // namespace

// Tests for the data itself, not the readable flag, so a texture marked unreadable still passes
// while its copy exists. It logs on failure, which lets callers simply return.
bool Texture2D::CheckReadable() const
{
    if (m_TexData != nullptr)
        return true;
    // The flag only selects the message: a readable texture without data was never filled, while
    // an unreadable one needs its settings changed.
    if (m_IsReadable)
        ErrorStringObject(FormatToString("Texture '%s' has no data", GetName()), GetInstanceID());
    else
        ErrorStringObject(FormatToString(kNotReadableMessage, GetName()), GetInstanceID());
    return false;
}

// Writes to mip level 0 only; the smaller levels keep their old content until they are rebuilt.
void Texture2D::SetPixel(int image, int x, int y, const ColorRGBAf& color)
{
    if (!CheckReadable())
        return;
    if (image < 0 || image >= m_ImageCount)
    {
        ErrorStringObject(FormatToString("SetPixel called on an undefined image (valid values are 0 - %d",
                                         m_ImageCount - 1),
                          GetInstanceID());
        return;
    }
    ImageReference view;
    // ExtractImage gives no view for compressed formats, so the failure branches below separate
    // that case from other causes.
    if (ExtractImage(view, image, 0))
        SetImagePixel(view, x, y, m_TextureSettings.m_WrapMode == kTexWrapClamp, color);
    else if (IsCompressedTextureFormat(m_TextureFormat))
        ErrorStringObject(kUnsupportedWriteFormat, GetInstanceID());
    else
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
}

// Samples mip level 0 of the image. Each failed check logs and returns opaque white, so a caller
// can't tell an error from a white texel by the result alone.
ColorRGBAf Texture2D::GetPixelBilinear(int image, float u, float v) const
{
    const ColorRGBAf white(1.0f, 1.0f, 1.0f, 1.0f);
    if (!CheckReadable())
        return white;
    if (image < 0 || image >= m_ImageCount)
    {
        ErrorStringObject(FormatToString("GetPixelBilinear called on an undefined image (valid values are 0 - %d",
                                         m_ImageCount - 1),
                          GetInstanceID());
        return white;
    }
    ColorRGBAf result = white;
    GetImagePixelBilinear(result, GetRawImageData(image), m_Width, m_Height, m_TextureFormat,
                          m_TextureSettings.m_WrapMode == kTexWrapClamp, u, v);
    return result;
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, int arrayLength, const ColorRGBAf* colors,
                          int mipLevel, int image)
{
    // An empty block counts as done before any check, so it logs nothing even on an unreadable
    // texture.
    if (blockWidth == 0 || blockHeight == 0)
        return;
    if (!CheckReadable())
        return;
    if (mipLevel < 0 || mipLevel >= CountDataMipmaps())
    {
        ErrorStringObject("Invalid mip level", GetInstanceID());
        return;
    }
    // This must come before the address is formed, because GetRawImageData multiplies by the index
    // without a range check.
    if (image < 0 || image >= m_ImageCount)
    {
        ErrorStringObject(FormatToString("SetPixels called on an undefined image (valid values are 0 - %d",
                                         m_ImageCount - 1),
                          GetInstanceID());
        return;
    }
    // The chain size of the first mipLevel levels is the byte offset of the wanted one. In a 4x4
    // RGBA32 texture, level 1 starts at 64 and level 2 at 64 + 16 = 80. Sides stop at 1, so level
    // 2 of an 8x2 texture is 2x1.
    uint8_t* level = GetRawImageData(image) + CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    SetImagePixels(level, std::max(1, m_Width >> mipLevel), std::max(1, m_Height >> mipLevel), m_TextureFormat, x, y,
                   blockWidth, blockHeight, arrayLength, colors);
}

bool Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight, int mipLevel, ColorRGBAf* colors,
                          int image) const
{
    // An empty request succeeds without touching colors, even when the texture has no data.
    if (blockWidth == 0 || blockHeight == 0)
        return true;
    if (!CheckReadable())
        return false;
    if (mipLevel < 0 || mipLevel >= CountDataMipmaps())
    {
        ErrorStringObject("Invalid mip level", GetInstanceID());
        return false;
    }
    if (image < 0 || image >= m_ImageCount)
    {
        ErrorStringObject(FormatToString("GetPixels called on an undefined image (valid values are 0 - %d",
                                         m_ImageCount - 1),
                          GetInstanceID());
        return false;
    }
    const uint8_t* level =
        GetRawImageData(image) + CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    return GetImagePixels(level, std::max(1, m_Width >> mipLevel), std::max(1, m_Height >> mipLevel),
                          m_TextureFormat, x, y, blockWidth, blockHeight, colors);
}

// Clips the requested rectangle, lets the device write straight into level 0 of the CPU copy
// through a view, then flips and rebuilds mips on request. The destination corner must lie inside
// the texture; a size reaching past its edge is cut instead of refused.
void Texture2D::ReadPixels(int image, int sourceX, int sourceY, int width, int height, int destX, int destY,
                           bool flip, bool recalculateMipMaps)
{
    if (destX < 0 || destY < 0 || destX >= GetDataWidth() || destY >= GetDataHeight())
    {
        ErrorStringObject("Trying to read pixels out of bounds", GetInstanceID());
        return;
    }
    if (width < 0 || height < 0)
    {
        ErrorStringObject("Negative read pixels rectangle width|height", GetInstanceID());
        return;
    }
    GfxDevice* device = GetGfxDevicePtr();
    const bool renderTextureActive = device != nullptr && device->GetActiveRenderTexture() != nullptr;
    // The null device draws nothing, so it has no frame to be outside of: its reads are not reported.
    const bool drawingDevice = device == nullptr || device->GetRenderer() != kGfxRendererNull;
    // This only reports the problem; the read still goes ahead.
    if ((device == nullptr || !device->IsInsideFrame()) && !renderTextureActive && drawingDevice)
        ErrorStringObject("ReadPixels was called to read pixels from system frame buffer, while not inside drawing "
                          "frame.",
                          GetInstanceID());
    if (image < 0 || image >= m_ImageCount)
    {
        ErrorStringObject(FormatToString("ReadPixels called on undefined image %d (valid values are 0 - %d", image,
                                         m_ImageCount - 1),
                          GetInstanceID());
        return;
    }
    const int renderer = device != nullptr ? device->GetRenderer() : 0;
    const bool alpha8Readable =
        renderer == kRendererGLES20 || renderer == kRendererGLES30 || renderer == kRendererMetal;
    if (m_TextureFormat != TextureFormat::RGB24 && m_TextureFormat != TextureFormat::ARGB32 &&
        !(m_TextureFormat == TextureFormat::Alpha8 && alpha8Readable))
    {
        ErrorStringObject("Unsupported image format - the texture needs to be ARGB32 or RGB24", GetInstanceID());
        return;
    }
    ImageReference view;
    if (!ExtractImage(view, image, 0))
    {
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
        return;
    }
    // Without an active render texture the source coordinates are relative to the target window,
    // so its origin is added to reach device coordinates.
    if (!renderTextureActive)
    {
        const Rectf window = GetRenderTargetWindowRect();
        sourceX = int(float(sourceX) + window.x);
        sourceY = int(float(sourceY) + window.y);
    }
    // The overhang comes off the size before the origin is clamped to 0, since clamping first
    // would lose it: sourceY -10 with height 50 becomes 40 rows from row 0.
    if (sourceY < 0)
        height += sourceY;
    if (sourceX < 0)
        width += sourceX;
    sourceX = std::max(sourceX, 0);
    sourceY = std::max(sourceY, 0);
    // Keeps the write inside the level: destX 200 with width 100 in a 256 wide texture is cut to
    // 56.
    if (destX + width > GetDataWidth())
        width = GetDataWidth() - destX;
    if (destY + height > GetDataHeight())
        height = GetDataHeight() - destY;
    if (device != nullptr)
        device->ReadbackImage(view, sourceX, sourceY, width, height, destX, destY);
    if (flip)
    {
        // The clip refers to the view's own memory, so only the rectangle just read is turned over
        // and the rest of the image stays as it was.
        ImageReference clip = ImageReference::ClipImage(view, destX, destY, width, height);
        clip.FlipImageY();
    }
    if (recalculateMipMaps && m_MipMap)
        RebuildMipMap();
}

// Encodes level 0 of image 0 only. Compressed formats are refused first, as the encoders work from
// a plain pixel view; quality matters only for JPEG.
bool Texture2D::EncodeTo(std::vector<uint8_t>& buffer, int kind, int quality) const
{
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorStringObject(kUnsupportedWriteFormat, GetInstanceID());
        return false;
    }
    ImageReference view;
    if (!ExtractImage(view, 0, 0))
    {
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
        return false;
    }
    const bool encoded = kind == 0 ? EncodeImageToPNG(view, buffer) : EncodeImageToJPEG(view, buffer, quality);
    if (encoded)
        return true;
    ErrorStringObject(FormatToString("Failed to encode to %s", kind == 0 ? "PNG" : "JPG"), GetInstanceID());
    return false;
}

// The readable flag is checked here, not the presence of data, so a readable texture without a CPU
// copy can still be resized.
bool Texture2D::Resize(int width, int height, TextureFormat format, bool hasMipMap)
{
    if (!m_IsReadable)
    {
        ErrorStringObject("Texture is not readable.", GetInstanceID());
        return false;
    }
    if (IsCompressedTextureFormat(format))
    {
        ErrorStringObject("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    // The image count is fixed at 1, so a texture holding several images has a single one after
    // this.
    return InitTexture(width, height, format, hasMipMap ? kMipmapMask : 0, 1, 0);
}

// Uncompressed levels are converted by a blit, compressed ones are decoded. Failure returns false
// without logging here, so reporting is up to the caller.
bool Texture2D::GetPixels32(int mipLevel, ColorRGBA32* destination) const
{
    ImageReference view;
    if (ExtractImage(view, 0, mipLevel))
    {
        // The view wraps the caller's memory with tightly packed rows, so destination needs room
        // for width times height pixels of that level.
        ImageReference out(view.GetWidth(), view.GetHeight(), view.GetWidth() * 4, TextureFormat::RGBA32,
                           destination);
        out.BlitImage(view, kBlitCopy);
        return true;
    }
    if (m_TexData == nullptr || !IsCompressedTextureFormat(m_TextureFormat))
        return false;
    // Compressed levels don't shrink below the format's minimum side, and destination must be
    // sized for that: with a minimum of 4, a level of 2x2 is written as 4x4 pixels.
    const int minimum = GetMinimumMipSizeForFormat(m_TextureFormat);
    const int w = std::max(minimum, m_Width >> mipLevel);
    const int h = std::max(minimum, m_Height >> mipLevel);
    const uint8_t* source = GetRawImageData(0) + CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    if (w % minimum == 0 && h % minimum == 0)
        return DecodeCompressedImage(m_TextureFormat, w, h, source, w, h, reinterpret_cast<uint8_t*>(destination));
    // The decoder needs whole blocks, so an uneven level goes through a larger scratch image. With
    // a minimum of 4, a 6x6 level is decoded at 8x8 and only its first 6x6 pixels reach the
    // caller, which keeps the write within w times h.
    Image decoded(RoundUp(w, minimum), RoundUp(h, minimum), TextureFormat::RGBA32);
    if (!DecodeCompressedImage(m_TextureFormat, w, h, source, decoded.GetWidth(), decoded.GetHeight(),
                               decoded.GetImageData()))
        return false;
    ImageReference out(w, h, w * 4, TextureFormat::RGBA32, destination);
    out.BlitImage(ImageReference::ClipImage(decoded, 0, 0, w, h), kBlitCopy);
    return true;
}
