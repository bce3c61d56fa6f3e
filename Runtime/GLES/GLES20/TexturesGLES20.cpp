/*
 * Turns texture data in memory into GL texture levels, for whole 2D textures, rectangles inside
 * them and cube maps. A constant table gives each format its GL enums or a format to fall back on;
 * together with the device caps it decides what is uploaded. Each level is then passed through as
 * it is, converted or decoded to that form, and handed to GL. Levels lie packed one after another,
 * largest first, and are stepped over by their size in the source format, whatever is uploaded.
 * The texture must be bound before the GL calls, which act on the bound one.
 */
#include "Runtime/GLES/GLES20/TexturesGLES20.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Marks a missing enum. The users of the table test for values above zero, so this and the zeros
// of unlisted formats count alike.
constexpr int32_t kNone = -1;

// The columns are the linear format, the sRGB format, the pixel type and the number of the format
// to convert to. Compressed formats have no pixel type, and their fallback must stay 0: they are
// decoded to RGBA32, which is what ChooseUploadFormat returns for a row without a fallback.
GLTextureFormatRow MakeRow(int32_t format)
{
    const GLTextureFormatRow none = {kNone, kNone, kNone, 0};
    switch (format)
    {
    case 1: return {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0};
    case 2: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    case 3: return {GL_RGB, GL_SRGB_EXT, GL_UNSIGNED_BYTE, 0};
    case 4: return {GL_RGBA, GL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE, 0};
    // GL gets no enum for this one; the fallback 4 is the RGBA byte row above, so the pixels are
    // converted before upload.
    case 5: return {kNone, kNone, kNone, 4};
    // Format 6 holds four 32-bit floats here; read as half floats it would be garbage, so it is converted.
    case 6: return {kNone, kNone, kNone, 4};
    case 7: return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0};
    case 8: return {kNone, kNone, kNone, 3};
    case 9: return {kNone, kNone, kNone, 1};
    case 10: return {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_NV, kNone, 0};
    case 11: return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_NV, kNone, 0};
    case 12: return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_NV, kNone, 0};
    case 13: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    // With the same enum in both columns, asking for sRGB makes no difference to this format.
    case 14: return {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 0};
    // From here to 36 there is no sRGB enum, so UploadLevel refuses these formats, with a log
    // line, when colour space 1 or 2 is asked for.
    case 30: return {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, kNone, kNone, 0};
    case 31: return {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, kNone, kNone, 0};
    case 32: return {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, kNone, kNone, 0};
    case 33: return {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, kNone, kNone, 0};
    case 34: return {GL_ETC1_RGB8_OES, kNone, kNone, 0};
    case 35: return {GL_ATC_RGB_AMD, kNone, kNone, 0};
    case 36: return {GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, kNone, kNone, 0};
    default: break;
    }
    // These end the same way as the zero row below: no format and no fallback above zero, hence
    // RGBA32.
    if (format >= 15 && format <= 29)
        return none;
    return {0, 0, 0, 0};
}

struct FormatTable
{
    GLTextureFormatRow rows[TextureFormat::kTableSize];
    FormatTable()
    {
        for (int32_t f = 0; f < TextureFormat::kTableSize; ++f)
            rows[f] = MakeRow(f);
    }
};

// Null for a compressed format without a message of its own; the caller then decodes it without
// logging.
const char* DecompressNotice(int32_t format)
{
    if (format >= 30 && format <= 33)
        return "WARNING: PVRTC texture format is not supported, decompressing texture\n";
    if (format >= 10 && format <= 12)
        return "WARNING: DXT texture format is not supported, decompressing texture\n";
    if (format == 34)
        return "WARNING: ETC texture format is not supported, decompressing texture\n";
    if (format == 35 || format == 36)
        return "WARNING: ATC texture format is not supported, decompressing texture\n";
    return nullptr;
}

// One level of a compressed format into RGBA32 rows of destinationWidth pixels.
bool DecodeLevel(TextureFormat format, int width, int height, const uint8_t* source, size_t sourceSize,
                 int destinationWidth, int destinationHeight, uint8_t* destination)
{
    if (format >= TextureFormat::DXT1 && format <= TextureFormat::DXT5)
    {
        // The DXT decoder is not told how long the source is, so the length is checked here; the
        // other decoder receives sourceSize itself.
        if (sourceSize < size_t(TextureFormat::CalculateImageSize(width, height, format)))
            return false;
        return DecompressDXTImage(format, width, height, source, destinationWidth, destinationHeight, destination);
    }
    // ETC1 is the subset of ETC2 RGB without its extra modes.
    if (format == TextureFormat::ETC_RGB4)
        format = TextureFormat::ETC2_RGB;
    return DecompressNativeTextureFormat(format, width, height, source, sourceSize, destinationWidth,
                                         destinationHeight, destination);
}

void LogFormatNotSupported(TextureFormat format)
{
    ErrorString(FormatToString("Format not supported: %u!", unsigned(format.value)));
}

// The level in the form GL takes it: decoded, converted, or the source itself. A decoded level smaller than
// a block is cut out of its 4x4 canvas so its rows lie packed at the level's own width.
class LevelPreparer
{
public:
    LevelPreparer(TextureFormat source, TextureFormat upload, bool decompress)
        : m_Source(source), m_Upload(upload), m_Decompress(decompress)
    {
    }

    // The result points either at the caller's data or into m_Canvas, so it holds only until the
    // next call or the end of this object. Null means the level cannot be brought into the upload
    // format. Only decoding looks at `available`; for the other two paths the caller must already
    // have checked that the level's bytes are there.
    const uint8_t* Prepare(const uint8_t* data, size_t available, int width, int height)
    {
        if (m_Decompress)
        {
            // Block formats decode in whole blocks, so a 2x2 level gets a 4x4 canvas of 64 bytes
            // to be written into.
            const int canvasWidth = std::max(width, 4), canvasHeight = std::max(height, 4);
            m_Canvas.resize(size_t(canvasWidth) * size_t(canvasHeight) * 4);
            if (!DecodeLevel(m_Source, width, height, data, available, canvasWidth, canvasHeight, m_Canvas.data()))
                return nullptr;
            // Closes the gaps between rows. For a 2x2 level, row 1 moves from byte 16 to byte 8.
            // Row 0 is already in place, and going downwards never overwrites a row still to be
            // moved. At width 3 source and destination overlap, hence memmove. A canvas that is
            // only too high needs nothing, as its spare rows lie at the end.
            if (canvasWidth != width)
                for (int y = 1; y < height; ++y)
                    std::memmove(&m_Canvas[size_t(y) * size_t(width) * 4],
                                 &m_Canvas[size_t(y) * size_t(canvasWidth) * 4], size_t(width) * 4);
            return m_Canvas.data();
        }
        if (m_Upload == m_Source)
            return data;
        // The blit below converts between plain image formats only, so anything else is refused
        // here.
        if (!IsImageTextureFormat(m_Source) || !IsImageTextureFormat(m_Upload))
            return nullptr;
        m_Canvas.resize(size_t(TextureFormat::CalculateImageSize(width, height, m_Upload)));
        ImageReference destination(width, height, GetRowBytesFromWidthAndFormat(width, m_Upload), m_Upload,
                                   m_Canvas.data());
        destination.BlitImage(ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, m_Source), m_Source,
                                             const_cast<uint8_t*>(data)));
        return m_Canvas.data();
    }

private:
    TextureFormat m_Source, m_Upload;
    bool m_Decompress;
    std::vector<uint8_t> m_Canvas; // made at the first level that needs it, reused for the smaller ones
};

// glCompressedTexImage2D or glTexImage2D of one level; false (logged) when GL has no format for it.
bool UploadLevel(GLenum target, int level, TextureFormat upload, bool compressed, int colorSpace, int width,
                 int height, const uint8_t* pixels)
{
    const bool sRGB = colorSpace == 1 || colorSpace == 2;
    if (compressed)
    {
        int internalFormat = 0, size = 0;
        CompressedImageSize(upload, sRGB, width, height, internalFormat, size);
        // Zero for a format CompressedImageSize does not list, negative for one without an sRGB
        // enum.
        if (internalFormat <= 0)
        {
            LogFormatNotSupported(upload);
            return false;
        }
        glCompressedTexImage2D(target, level, GLenum(internalFormat), width, height, 0, size, pixels);
        return true;
    }
    const int32_t glFormat = GetGLTextureFormat(upload, colorSpace);
    if (glFormat <= 0)
    {
        LogFormatNotSupported(upload);
        return false;
    }
    // ES 2 wants the internal format to equal the format, and the sRGB enums are passed as both.
    // BGRA is the exception: stored as RGBA, with BGRA naming only the byte order of the data.
    const GLint internalFormat = upload == TextureFormat::BGRA32 ? GL_RGBA : glFormat;
    glTexImage2D(target, level, internalFormat, width, height, 0, GLenum(glFormat),
                 GLenum(GetGLTextureFormatRow(upload).glType), pixels);
    return true;
}

void LogDataTooShort()
{
    ErrorString("Texture data is shorter than its size and format need; the remaining levels are not uploaded");
}
} // namespace

// A value outside the table gets row 0, which is all zeros, so it is treated as having no GL
// format instead of being read out of bounds.
const GLTextureFormatRow& GetGLTextureFormatRow(TextureFormat format)
{
    static const FormatTable s_Table;
    if (format < 0 || format >= TextureFormat::kTableSize)
        return s_Table.rows[0];
    return s_Table.rows[format];
}

// Colour spaces 1 and 2 select the sRGB column. The result can be zero or negative, which callers
// must check before passing it to GL.
int32_t GetGLTextureFormat(TextureFormat format, int colorSpace)
{
    const GLTextureFormatRow& row = GetGLTextureFormatRow(format);
    return colorSpace == 1 || colorSpace == 2 ? row.glSRGBFormat : row.glFormat;
}

// On return at most one flag is set: `compressed` when the blocks go to GL as they are,
// `decompress` when they must be decoded first. Format 34 without device support gives compressed
// false, decompress true and RGBA32. A plain format sets neither, and a result different from
// `format` means the pixels need converting.
TextureFormat ChooseUploadFormat(TextureFormat format, bool& compressed, bool& decompress)
{
    compressed = IsCompressedTextureFormat(format);
    decompress = false;
    const GLTextureFormatRow& row = GetGLTextureFormatRow(format);
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The caps array has its own length, so the index is checked against that and not against the
    // table's.
    const bool known = format >= 0 && format < GraphicsCaps::kTextureFormatSlots;
    if (row.glFormat > 0 && known && caps.supportsTextureFormat[format])
        return format;
    if (compressed)
    {
        compressed = false;
        decompress = true;
        if (const char* notice = DecompressNotice(format))
            LogPrintf("%s", notice);
    }
    return row.fallback > 0 ? TextureFormat(row.fallback) : TextureFormat(TextureFormat::RGBA32);
}

void CompressedImageSize(TextureFormat uploadFormat, bool sRGB, int width, int height, int& internalFormat,
                         int& byteSize)
{
    const GLTextureFormatRow& row = GetGLTextureFormatRow(uploadFormat);
    internalFormat = sRGB ? row.glSRGBFormat : row.glFormat;
    // Partial blocks count as whole ones: 5x5 pixels take 2 * 2 = 4 blocks, and a 1x1 level still
    // takes one.
    const int blocks = ((width + 3) / 4) * ((height + 3) / 4);
    switch (uploadFormat)
    {
    case TextureFormat::DXT1:
    case TextureFormat::ATC_RGB4:
    case TextureFormat::ETC_RGB4: byteSize = blocks * 8; break;
    case TextureFormat::DXT3:
    case TextureFormat::DXT5:
    case TextureFormat::ATC_RGBA8: byteSize = blocks * 16; break;
    case TextureFormat::PVRTC_RGB2:
    // PVRTC has a minimum stored size, here 16x8 pixels at 2 bits and 8x8 at 4 bits. A 4x4 level
    // therefore takes 32 bytes in either: (16 * 2 * 8 + 7) / 8 and (8 * 4 * 8 + 7) / 8.
    case TextureFormat::PVRTC_RGBA2: byteSize = (std::max(width, 16) * 2 * std::max(height, 8) + 7) / 8; break;
    case TextureFormat::PVRTC_RGB4:
    case TextureFormat::PVRTC_RGBA4: byteSize = (std::max(width, 8) * 4 * std::max(height, 8) + 7) / 8; break;
    default:
        internalFormat = 0;
        byteSize = 0;
        break;
    }
}

void UploadTexture2DGLES(GfxDeviceGLES20& device, TextureID texture, TextureDimension dim, const uint8_t* data,
                         size_t dataSize, int width, int height, TextureFormat format, int mipCount, int skipLevels,
                         int colorSpace)
{
    if (dim != kTexDim2D)
    {
        ErrorString(FormatToString("Incorrect texture dimension! (dimension = %d)", int(dim)));
        return;
    }
    // Null data with a size of 0 gets past this check; the name is then made and bound, and the
    // loop stops at its first level as too short.
    if (width <= 0 || height <= 0 || (data == nullptr && dataSize > 0))
    {
        ErrorString(FormatToString("Texture of %d x %d pixels was not uploaded", width, height));
        return;
    }
    bool compressed = false, decompress = false;
    const TextureFormat upload = ChooseUploadFormat(format, compressed, decompress);
    // The old registry entry goes first; each path from here on records a new one.
    UntrackOutsideAllocation(uintptr_t(texture.m_ID));
    device.GetOrCreateTextureName(texture);
    device.SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, std::numeric_limits<float>::infinity());
    // Rows are packed without padding. With GL's default alignment of 4, a row of three RGB pixels
    // would be read as 12 bytes instead of 9.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GraphicsCaps& caps = GetGraphicsCaps();
    // At least the smallest level is kept: with 3 levels and 5 to skip, 2 are skipped.
    const int skip = std::max(0, std::min(mipCount - 1, skipLevels));
    if (mipCount < 1)
    {
        TrackOutsideAllocation(uintptr_t(texture.m_ID), 0, 0, __FILE__, __LINE__);
        return;
    }

    LevelPreparer preparer(format, upload, decompress);
    size_t offset = 0;
    // highestLevel stays -1 when nothing was uploaded, which leaves the texture's maximum level
    // untouched below.
    int skippedForSize = 0, highestLevel = -1;
    for (int m = 0, w = width, h = height; m < mipCount; ++m, w = std::max(w / 2, 1), h = std::max(h / 2, 1))
    {
        const size_t levelSize = size_t(TextureFormat::CalculateImageSize(w, h, format));
        if (levelSize == 0 || offset + levelSize > dataSize)
        {
            LogDataTooShort();
            break;
        }
        const uint8_t* source = data + offset;
        // Advanced before the skips below, so that the bytes of a level left out are still stepped
        // over.
        offset += levelSize;
        if (m < skip)
            continue;
        if (w > caps.maxTextureSize || h > caps.maxTextureSize)
        {
            ++skippedForSize;
            continue;
        }
        // `offset` is already past this level, so its size is taken back to count the bytes from
        // the level's own start.
        const uint8_t* pixels = preparer.Prepare(source, dataSize - (offset - levelSize), w, h);
        if (pixels == nullptr)
        {
            LogFormatNotSupported(format);
            break;
        }
        // The first level uploaded must be GL's level 0. With a width of 4096, one level to skip
        // and a limit of 1024, level 1 (2048) is too large, and level 2 lands at 2 - 1 - 1 = 0.
        const int level = m - skip - skippedForSize;
        if (!UploadLevel(GL_TEXTURE_2D, level, upload, compressed, colorSpace, w, h, pixels))
            break;
        highestLevel = level;
    }
    // The highest level given, so a chain shortened by skipped levels stays complete.
    if (caps.hasMipMaxLevel && highestLevel >= 0)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, highestLevel);
    // Counts the source bytes walked through, levels left out included.
    TrackOutsideAllocation(uintptr_t(texture.m_ID), offset, 0, __FILE__, __LINE__);
}

void UploadTextureSubData2DGLES(GfxDeviceGLES20& device, TextureID texture, const uint8_t* data, size_t dataSize,
                                int mipLevel, int x, int y, int width, int height, TextureFormat format,
                                int colorSpace)
{
    // Nothing to update in a texture that has no GL name yet.
    if (device.LookupTextureName(texture) == 0)
        return;
    if (IsCompressedTextureFormat(format))
    {
        LogFormatNotSupported(format);
        return;
    }
    if (width <= 0 || height <= 0 || data == nullptr ||
        size_t(TextureFormat::CalculateImageSize(width, height, format)) > dataSize)
    {
        LogDataTooShort();
        return;
    }
    device.SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, std::numeric_limits<float>::infinity());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool compressed = false, decompress = false;
    // Chosen as in the full upload, because the format given here has to match the one the level
    // was made with; `format` and `colorSpace` should thus be those of that upload.
    const TextureFormat upload = ChooseUploadFormat(format, compressed, decompress);
    // Compressed input was turned away above, so there is never anything to decode.
    LevelPreparer preparer(format, upload, false);
    const uint8_t* pixels = preparer.Prepare(data, dataSize, width, height);
    const int32_t glFormat = GetGLTextureFormat(upload, colorSpace);
    if (pixels == nullptr || glFormat <= 0)
    {
        LogFormatNotSupported(upload);
        return;
    }
    // `mipLevel` is GL's own level number, not adjusted for levels the full upload left out.
    glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GLenum(glFormat),
                    GLenum(GetGLTextureFormatRow(upload).glType), pixels);
}

// The data holds six faces of bytesPerFace bytes, each with its own chain of levels, in the order
// of GL's face enums: +X, -X, +Y, -Y, +Z, -Z.
void UploadTextureCubeGLES(GfxDeviceGLES20& device, TextureID texture, const uint8_t* data, size_t dataSize,
                           size_t bytesPerFace, int edge, TextureFormat format, int mipCount, int colorSpace)
{
    // Dividing dataSize avoids the overflow that multiplying bytesPerFace by 6 could bring.
    if (edge <= 0 || data == nullptr || bytesPerFace > dataSize / 6)
    {
        LogDataTooShort();
        return;
    }
    bool compressed = false, decompress = false;
    const TextureFormat upload = ChooseUploadFormat(format, compressed, decompress);
    UntrackOutsideAllocation(uintptr_t(texture.m_ID));
    device.GetOrCreateTextureName(texture);
    device.SetTexture(kShaderFragment, 0, 0, texture, kTexDimCUBE, std::numeric_limits<float>::infinity());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    LevelPreparer preparer(format, upload, decompress);
    size_t total = 0;
    for (int face = 0; face < 6; ++face)
    {
        const uint8_t* faceData = data + size_t(face) * bytesPerFace;
        size_t offset = 0;
        for (int m = 0, s = edge; m < mipCount; ++m, s = std::max(s / 2, 1))
        {
            const size_t levelSize = size_t(TextureFormat::CalculateImageSize(s, s, format));
            if (levelSize == 0 || offset + levelSize > bytesPerFace)
            {
                LogDataTooShort();
                // Ends the outer loop too: `break` leaves only the loop over levels, and 6 fails
                // the face test. The other failures below do the same, so the remaining faces are
                // not uploaded.
                face = 6;
                break;
            }
            // Limited to the rest of this face, so a decoder is not offered bytes of the next one.
            const uint8_t* pixels = preparer.Prepare(faceData + offset, bytesPerFace - offset, s, s);
            if (pixels == nullptr)
            {
                LogFormatNotSupported(format);
                face = 6;
                break;
            }
            if (!UploadLevel(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), m, upload, compressed, colorSpace, s, s,
                             pixels))
            {
                face = 6;
                break;
            }
            // Advanced only after a successful upload, so `total` counts just the levels GL was
            // given.
            offset += levelSize;
            total += levelSize;
        }
    }
    TrackOutsideAllocation(uintptr_t(texture.m_ID), total, 0, __FILE__, __LINE__);
}
