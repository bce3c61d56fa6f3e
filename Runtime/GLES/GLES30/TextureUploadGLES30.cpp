/*
 * Turns a caller's block of texture data into GL texture levels. A table maps each format number
 * to its GL formats and an upload kind, and ChoosePath adjusts that kind to what the GPU supports.
 * Full 2D and cube uploads then bind the texture and walk the levels with the uploader of the
 * chosen kind, while sub-rectangles and 3D textures have their own code over the same table. Data
 * that is too short, or a format with no path, makes a full 2D or cube upload delete the texture
 * instead of leaving it half filled.
 */
#include <GLES3/gl3.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "Runtime/GLES/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

// Texture uploads: native formats straight from the caller's block, two uncompressed formats converted, and
// compressed formats the GPU cannot sample decoded on the CPU.

namespace
{
// Extension formats, by value: the OpenGL ES 3 headers do not name them.
constexpr GLenum kDXT1 = 0x83F0, kDXT3 = 0x83F2, kDXT5 = 0x83F3;
constexpr GLenum kSRGBDXT1 = 0x8C4C, kSRGBDXT3 = 0x8C4E, kSRGBDXT5 = 0x8C4F;
constexpr GLenum kPVRTCRGB4 = 0x8C00, kPVRTCRGB2 = 0x8C01, kPVRTCRGBA4 = 0x8C02, kPVRTCRGBA2 = 0x8C03;
constexpr GLenum kATCRGB = 0x8C92, kATCRGBA = 0x87EE;
constexpr GLenum kBGRA = 0x80E1;
// Indexed by format number: 48 to 53 and 54 to 59 both run through these six entries in order.
constexpr GLenum kASTC[6] = {0x93B0, 0x93B2, 0x93B4, 0x93B7, 0x93BB, 0x93BD};

// Also the choice of uploader. The format table yields the first four kinds; kDecompress is set
// only by ChoosePath, since it depends on the GPU.
enum UploadKind
{
    kNotUploadable = 0,
    kNative = 1,
    kConvert = 2,
    kCompressed = 3,
    kDecompress = 4, // a compressed format the GPU cannot sample
};

struct FormatUpload
{
    UploadKind kind = kNotUploadable;
    GLenum internal = 0;
    // 0 means that the table has no sRGB variant; the uploaders then fall back to the linear
    // format.
    GLenum srgbInternal = 0;
    GLenum format = 0;
    GLenum type = 0;
    // Read only for kConvert, whose GL fields stay 0: the target format's own table entry supplies
    // them.
    TextureFormat convertTo = TextureFormat(0);
};

FormatUpload GetFormatUpload(TextureFormat format)
{
    auto native = [](GLenum internal, GLenum srgb, GLenum pixelFormat, GLenum type) {
        return FormatUpload{kNative, internal, srgb, pixelFormat, type, TextureFormat(0)};
    };
    auto compressed = [](GLenum internal, GLenum srgb = 0) {
        return FormatUpload{kCompressed, internal, srgb, 0, 0, TextureFormat(0)};
    };
    const int value = int(format);
    // For example 56 gives (56 - 48) % 6 = 2, the same GL format as 50.
    if (value >= 48 && value <= 59)
        return compressed(kASTC[(value - 48) % 6]);
    switch (value)
    {
    case 1: return native(GL_ALPHA, 0, GL_ALPHA, GL_UNSIGNED_BYTE);
    case 2: return native(GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    case 3: return native(GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE);
    case 4: return native(GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE);
    // Naming only the target keeps the GL values in one place. A target must itself be a kNative
    // entry, because the converting uploaders pass its format and type directly to glTexImage2D.
    case 5: return FormatUpload{kConvert, 0, 0, 0, 0, TextureFormat::RGBA32};
    case 6: return native(GL_RGBA16F, 0, GL_RGBA, GL_HALF_FLOAT);
    case 7: return native(GL_RGB565, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    case 8: return FormatUpload{kConvert, 0, 0, 0, 0, TextureFormat::RGB24};
    case 9: return native(GL_LUMINANCE_ALPHA, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE);
    case 10: return compressed(kDXT1, kSRGBDXT1);
    case 11: return compressed(kDXT3, kSRGBDXT3);
    case 12: return compressed(kDXT5, kSRGBDXT5);
    case 13: return native(GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    case 30: return compressed(kPVRTCRGB2);
    case 31: return compressed(kPVRTCRGBA2);
    case 32: return compressed(kPVRTCRGB4);
    case 33: return compressed(kPVRTCRGBA4);
    case 34: return compressed(GL_COMPRESSED_RGB8_ETC2); // ETC1 data is valid ETC2
    case 35: return compressed(kATCRGB);
    case 36: return compressed(kATCRGBA);
    case 37: return native(kBGRA, 0, kBGRA, GL_UNSIGNED_BYTE);
    case 41: return compressed(GL_COMPRESSED_R11_EAC);
    case 42: return compressed(GL_COMPRESSED_SIGNED_R11_EAC);
    case 43: return compressed(GL_COMPRESSED_RG11_EAC);
    case 44: return compressed(GL_COMPRESSED_SIGNED_RG11_EAC);
    case 45: return compressed(GL_COMPRESSED_RGB8_ETC2);
    case 46: return compressed(GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2);
    case 47: return compressed(GL_COMPRESSED_RGBA8_ETC2_EAC);
    // The default kind is kNotUploadable, so an unlisted number is refused by the uploaders rather
    // than sent to GL with zeros.
    default: return FormatUpload{};
    }
}

// Used only for the warning text. ASTC numbers have no branch here and come out as UNKNOWN.
const char* CompressedFamilyName(TextureFormat format)
{
    const int value = int(format);
    if (value >= 30 && value <= 33)
        return "PVRTC";
    if (value >= 10 && value <= 12)
        return "DXT";
    if (value == 34)
        return "ETC1";
    if (value == 35 || value == 36)
        return "ATC";
    if (value >= 41 && value <= 44)
        return "EAC";
    if (value >= 45 && value <= 47)
        return "ETC2";
    return "UNKNOWN";
}

bool WantsSRGB(int colorSpace)
{
    // Any other value selects the linear format.
    return colorSpace == 1 || colorSpace == 2;
}

int LevelSize(int size, int level)
{
    // Each level halves the size, rounding down but never below 1: a width of 5 gives 5, 2, 1, 1.
    // The shift is capped at 31 because shifting a 32-bit int further is undefined.
    return std::max(size >> std::min(level, 31), 1);
}

bool FormatSupported(TextureFormat format)
{
    const int value = int(format);
    // The range check comes first, because the format number indexes the caps array directly.
    return value >= 0 && value < int(std::size(GetGraphicsCaps().supportsTextureFormat)) &&
           GetGraphicsCaps().supportsTextureFormat[value];
}

// Decodes one image into RGBA8 rows of destinationWidth pixels.
bool Decompress(TextureFormat format, int width, int height, const uint8_t* source, size_t sourceSize,
                int destinationWidth, int destinationHeight, uint8_t* destination)
{
    const int value = int(format);
    // The DXT decoder is not told how many bytes the source has, so callers must have checked the
    // size beforehand; the other decoder gets the number of bytes left.
    if (value >= 10 && value <= 12)
        return DecompressDXTImage(format, width, height, source, destinationWidth, destinationHeight, destination);
    return DecompressNativeTextureFormat(format, width, height, source, sourceSize, destinationWidth,
                                         destinationHeight, destination);
}

// Blit-converts one image into the scratch memory at out, laid out in the target format.
void ConvertImage(int width, int height, TextureFormat from, const uint8_t* pixels, TextureFormat to, uint8_t* out)
{
    // Both images describe memory they are given, with row sizes computed from width and format.
    // The output must therefore hold the target format's row bytes times the height.
    ImageReference destination(width, height, GetRowBytesFromWidthAndFormat(width, to), to, out);
    destination.BlitImage(ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, from), from,
                                         const_cast<uint8_t*>(pixels)));
}

// One chosen upload: what reaches GL and how the levels are produced.
struct UploadPlan
{
    // Keeps the table's answer even when path differs: a compressed format the GPU lacks has
    // table.kind kCompressed but path kDecompress. Uploaders must be chosen by path.
    FormatUpload table;
    UploadKind path = kNotUploadable;
    bool srgb = false;
};

UploadPlan ChoosePath(TextureFormat format, int colorSpace)
{
    UploadPlan plan;
    plan.table = GetFormatUpload(format);
    plan.srgb = WantsSRGB(colorSpace);
    plan.path = plan.table.kind;
    // Only compressed formats are checked against the caps; native and converted ones go on as the
    // table says.
    if (plan.table.kind == kCompressed && !FormatSupported(format))
    {
        LogPrintfDiagnostic("WARNING: %s compressed texture format not supported, decompressing!\n",
                  CompressedFamilyName(format));
        plan.path = kDecompress;
    }
    else if (plan.table.kind == kConvert)
    {
        LogPrintfDiagnostic("WARNING: no native support for texture format %d, converting to %d!\n", int(format),
                  int(plan.table.convertTo));
    }
    return plan;
}

// Walks the levels of one image (a 2D texture or a cube face), handing each level's size and pixels to the
// uploader; the bytes read, or -1 when the data ran out or a level was refused.
template <class UploadLevel>
int ForEachLevel(TextureFormat format, int width, int height, int levels, const uint8_t* data, size_t dataSize,
                 UploadLevel&& upload)
{
    size_t offset = 0;
    for (int level = 0; level < levels; ++level)
    {
        // Sizes are worked out from the first level each time, which gives the same result as
        // halving step by step.
        const int w = LevelSize(width, level), h = LevelSize(height, level);
        const size_t size = size_t(TextureFormat::CalculateImageSize(w, h, format));
        // Checked before the upload so that neither GL nor a decoder starts on a level that is not
        // wholly there. An 8x8 image of four-byte pixels with three levels needs 256 + 64 + 16 =
        // 336 bytes; given 330, the first two go up and the third returns -1.
        if (offset + size > dataSize)
        {
            ErrorString("GLES: texture data shorter than its levels; the rest is not uploaded");
            return -1;
        }
        // The uploader gets both the level's own size and all bytes left from its start, since
        // compressed uploads need the first and decoding takes the second.
        if (!upload(level, w, h, data + offset, size, dataSize - offset))
            return -1;
        offset += size;
    }
    return int(offset);
}

int UploadLevelsNative(GLenum target, const UploadPlan& plan, TextureFormat format, int width, int height, int levels,
                       const uint8_t* data, size_t dataSize)
{
    const FormatUpload& t = plan.table;
    // A request for sRGB is dropped silently when the format has no sRGB variant, and the texture
    // is then sampled as linear.
    const GLint internal = GLint(plan.srgb && t.srgbInternal ? t.srgbInternal : t.internal);
    return ForEachLevel(format, width, height, levels, data, dataSize,
                        [&](int level, int w, int h, const uint8_t* pixels, size_t, size_t) {
                            glTexImage2D(target, level, internal, w, h, 0, t.format, t.type, pixels);
                            return true;
                        });
}

int UploadLevelsCompressed(GLenum target, const UploadPlan& plan, TextureFormat format, int width, int height,
                           int levels, const uint8_t* data, size_t dataSize)
{
    const FormatUpload& t = plan.table;
    const GLenum internal = plan.srgb && t.srgbInternal ? t.srgbInternal : t.internal;
    return ForEachLevel(format, width, height, levels, data, dataSize,
                        [&](int level, int w, int h, const uint8_t* pixels, size_t size, size_t) {
                            // GL requires the byte count to match the size it computes for the
                            // format and dimensions, so the exact level size is passed, not the
                            // bytes left.
                            glCompressedTexImage2D(target, level, internal, w, h, 0, GLsizei(size), pixels);
                            return true;
                        });
}

int UploadLevelsConverted(GLenum target, const UploadPlan& plan, TextureFormat format, int width, int height,
                          int levels, const uint8_t* data, size_t dataSize)
{
    const TextureFormat to = plan.table.convertTo;
    // The source entry has no GL formats, so the internal format, pixel format and type all come
    // from the target's entry.
    const FormatUpload converted = GetFormatUpload(to);
    const GLint internal = GLint(plan.srgb && converted.srgbInternal ? converted.srgbInternal : converted.internal);
    // Lives outside the lambda so the levels share one buffer: the first level is the largest, and
    // later resizes fit in its memory. GL copies the pixels during the call, so reuse is fine.
    std::vector<uint8_t> scratch;
    return ForEachLevel(format, width, height, levels, data, dataSize,
                        [&](int level, int w, int h, const uint8_t* pixels, size_t, size_t) {
                            scratch.resize(size_t(GetRowBytesFromWidthAndFormat(w, to)) * size_t(h));
                            ConvertImage(w, h, format, pixels, to, scratch.data());
                            glTexImage2D(target, level, internal, w, h, 0, converted.format, converted.type,
                                         scratch.data());
                            return true;
                        });
}

int UploadLevelsDecompressed(GLenum target, const UploadPlan& plan, TextureFormat format, int width, int height,
                             int levels, const uint8_t* data, size_t dataSize)
{
    // Decoded pixels are RGBA8 whatever the source was, so sRGB is available here even for formats
    // whose table entry has none.
    const GLint internal = GLint(plan.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8);
    // Sized once for the first level with both sides rounded up to a multiple of 4, at four bytes
    // a pixel: 10x6 becomes 12x8, or 384 bytes. Smaller levels fit in the same memory.
    std::vector<uint8_t> scratch(size_t((width + 3) & ~3) * size_t((height + 3) & ~3) * 4);
    return ForEachLevel(
        format, width, height, levels, data, dataSize,
        [&](int level, int w, int h, const uint8_t* pixels, size_t, size_t left) {
            // The decoder writes whole 4x4 blocks: rows of the padded width, which the upload must be told.
            const int paddedWidth = (w + 3) & ~3;
            // An undecodable level still goes up (the scratch as it stands), so the texture keeps all its levels.
            if (!Decompress(format, w, h, pixels, left, paddedWidth, (h + 3) & ~3, scratch.data()))
                ErrorString(FormatToString("Decompressing level %d failed!", level));
            // For a 10 pixel wide level the rows are 12 pixels apart. GL then reads 10 and skips
            // 2; without this the image would shear.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, paddedWidth);
            glTexImage2D(target, level, internal, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
            // The row length is context state, so it goes back to 0 (rows as wide as the image)
            // for the uploads that follow.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            return true;
        });
}

// The uploader of the plan's kind.
int UploadLevels(GLenum target, const UploadPlan& plan, TextureFormat format, int width, int height, int levels,
                 const uint8_t* data, size_t dataSize)
{
    // Returns the bytes read, or a negative value on failure; the callers here test only the sign.
    switch (plan.path)
    {
    case kNative:
        return UploadLevelsNative(target, plan, format, width, height, levels, data, dataSize);
    case kCompressed:
        return UploadLevelsCompressed(target, plan, format, width, height, levels, data, dataSize);
    case kConvert:
        return UploadLevelsConverted(target, plan, format, width, height, levels, data, dataSize);
    case kDecompress:
        return UploadLevelsDecompressed(target, plan, format, width, height, levels, data, dataSize);
    default:
        ErrorString("GLES: texture format not uploadable by this device");
        return -1;
    }
}
} // namespace

void GfxDeviceGLES30::BindForUpload(TextureID texture, TextureDimension dim)
{
    // A first upload creates the name here, while later ones reuse it, so a texture can be
    // uploaded again under the same id.
    if (LookupTextureName(texture) == 0)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        m_State.textureNames[texture.m_ID] = name;
    }
    // Rows arrive without padding. Under GL's default alignment of 4, a 3 pixel wide RGB row of 9
    // bytes would be read as 12 and the image would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Goes through the device rather than straight to glBindTexture, so the cached record of unit
    // 0 keeps describing what was bound.
    SetTexture(kShaderFragment, 0, 0, texture, dim, std::numeric_limits<float>::infinity());
}

void GfxDeviceGLES30::SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture,
                                 TextureDimension dim, float bias)
{
    if (dim != kTexDim3D)
    {
        GfxDeviceGLES20::SetTexture(stage, unit, samplerUnit, texture, dim, bias);
        return;
    }
    // Only this device has 3D textures: the shared path binds 2D and cube maps.
    const unsigned name = LookupTextureName(texture);
    // A texture without a GL name, or a unit out of range, leaves the current binding untouched.
    if (name == 0 || unit < 0 || unit >= DeviceStateGLES20::kTextureUnits)
        return;
    TextureUnitStateGLES& record = m_State.textureUnits[unit];
    // Records at or beyond activeTextureUnitCount are not compared, so the first bind on such a
    // unit reaches GL.
    if (unit < m_State.activeTextureUnitCount && record.textureName == int(name))
        return;
    if (m_State.activeTextureUnit != unit)
    {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        m_State.activeTextureUnit = unit;
    }
    glBindTexture(GL_TEXTURE_3D, name);
    // Raised to cover this unit, so its record counts in the next comparison: binding unit 3 when
    // the count is 2 makes it 4.
    m_State.activeTextureUnitCount = std::max(m_State.activeTextureUnitCount, unit + 1);
    record.textureName = int(name);
    record.dimension = dim;
    if (record.texGen == -1)
        record.texGen = 0;
}

void GfxDeviceGLES30::UploadTexture2D(TextureID texture, TextureDimension, const uint8_t* data, int dataSize,
                                      int width, int height, TextureFormat format, int mipCount, uint32_t,
                                      int skipMipLevels, int, int colorSpace)
{
    if (data == nullptr || width <= 0 || height <= 0)
        return;
    const UploadPlan plan = ChoosePath(format, colorSpace);
    BindForUpload(texture, kTexDim2D);
    const int levels = std::max(mipCount, 1);
    // At least one level is kept, whatever the caller asks: with one level, a skip of 2 becomes 0.
    const int skip = std::clamp(skipMipLevels, 0, levels - 1);
    size_t offset = 0;
    // Skipped levels are still in the data, so their sizes are added up to find where the first
    // kept one starts.
    for (int level = 0; level < skip; ++level)
        offset += size_t(TextureFormat::CalculateImageSize(LevelSize(width, level), LevelSize(height, level), format));
    // The first kept level becomes GL level 0. For a 256x256 texture of nine levels with two
    // skipped, GL gets 64x64 as its base and seven levels.
    const int kept = levels - skip;
    // The skipped bytes are compared with the data size before the subtraction, which is unsigned
    // and would wrap if they were more.
    if (offset > size_t(std::max(dataSize, 0)) ||
        UploadLevels(GL_TEXTURE_2D, plan, format, LevelSize(width, skip), LevelSize(height, skip), kept,
                     data + offset, size_t(dataSize) - offset) < 0)
    {
        // Some levels may already have reached GL by now, so the whole texture is deleted rather
        // than kept with a gap.
        RefuseTexture(texture);
        return;
    }
    // Tells GL where the chain ends. Otherwise a texture with fewer levels than a full chain down
    // to 1x1 would be incomplete under a mipmapping filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kept - 1);
}

void GfxDeviceGLES30::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel,
                                             int x, int y, int width, int height, TextureFormat format,
                                             int colorSpace)
{
    // The texture must already exist: BindForUpload would otherwise make a new name that has no
    // storage to write a rectangle into.
    if (data == nullptr || width <= 0 || height <= 0 || LookupTextureName(texture) == 0)
        return;
    const UploadPlan plan = ChoosePath(format, colorSpace);
    BindForUpload(texture, kTexDim2D);
    // The data holds just this rectangle at a single level, so its size is that of an image of
    // width by height.
    const size_t size = size_t(TextureFormat::CalculateImageSize(width, height, format));
    if (size > size_t(std::max(dataSize, 0)))
    {
        ErrorString("GLES: texture data shorter than its rectangle was refused");
        return;
    }
    const FormatUpload& t = plan.table;
    switch (plan.path)
    {
    case kCompressed:
        glCompressedTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, t.internal, GLsizei(size), data);
        break;
    case kDecompress:
    {
        // Decoding writes whole 4x4 blocks, as in the full upload, so the buffer is padded and the
        // row length is set around the call.
        const int paddedWidth = (width + 3) & ~3;
        std::vector<uint8_t> scratch(size_t(paddedWidth) * size_t((height + 3) & ~3) * 4);
        // If decoding fails the rectangle is uploaded anyway; the new buffer starts as zeros,
        // which remain wherever the decoder wrote nothing.
        if (!Decompress(format, width, height, data, size_t(dataSize), paddedWidth, (height + 3) & ~3,
                        scratch.data()))
            ErrorString("Decompressing texture data failed!");
        glPixelStorei(GL_UNPACK_ROW_LENGTH, paddedWidth);
        glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        break;
    }
    case kConvert:
    {
        // The pixel format and type must be those of the converted data, because the source
        // format's entry has none.
        const FormatUpload target = GetFormatUpload(t.convertTo);
        std::vector<uint8_t> scratch(size_t(GetRowBytesFromWidthAndFormat(width, t.convertTo)) * size_t(height));
        ConvertImage(width, height, format, data, t.convertTo, scratch.data());
        glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, target.format, target.type, scratch.data());
        break;
    }
    case kNative:
        glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, t.format, t.type, data);
        break;
    default:
        ErrorString("GLES: texture format not uploadable by this device");
        break;
    }
}

void GfxDeviceGLES30::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                        int size, TextureFormat format, int mipCount, uint32_t, int colorSpace)
{
    // The multiplication is done in size_t, so six large faces cannot overflow an int before the
    // comparison.
    if (data == nullptr || size <= 0 || faceDataSize <= 0 || size_t(faceDataSize) * 6 > size_t(std::max(dataSize, 0)))
    {
        ErrorString("GLES: cube map data shorter than its six faces was refused");
        return;
    }
    const UploadPlan plan = ChoosePath(format, colorSpace);
    BindForUpload(texture, kTexDimCUBE);
    const int levels = std::max(mipCount, 1);
    for (int face = 0; face < 6; ++face)
    {
        // Each face stores its complete mip chain before the next face begins. With 1000 bytes a
        // face, face 2 starts at byte 2000.
        const uint8_t* faceData = data + size_t(face) * size_t(faceDataSize);
        // The walk is limited to this face's bytes, not to all that is left, so a chain too long
        // for its face fails instead of reading into the next one.
        if (UploadLevels(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), plan, format, size, size, levels, faceData,
                         size_t(faceDataSize)) < 0)
        {
            // Faces already uploaded are dropped too, since a cube map lacking a face cannot be
            // sampled.
            RefuseTexture(texture);
            return;
        }
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, levels - 1);
}

void GfxDeviceGLES30::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                      int depth, TextureFormat format, int mipCount, uint32_t)
{
    // The table is read directly instead of through ChoosePath, because compressed volumes are
    // refused below and never decoded.
    const FormatUpload t = GetFormatUpload(format);
    if (t.kind == kConvert)
        LogPrintfDiagnostic("WARNING: no native support for texture format %d, converting to %d!\n", int(format),
                  int(t.convertTo));
    if (t.kind == kCompressed)
    {
        ErrorString("Compressed 3D textures are not supported!");
        return;
    }
    // Tested before the bind, so refused input does not create a GL name for the id.
    if (data == nullptr || width <= 0 || height <= 0 || depth <= 0 || t.kind == kNotUploadable)
        return;
    BindForUpload(texture, kTexDim3D);
    const int levels = std::max(mipCount, 1);
    size_t offset = 0;
    std::vector<uint8_t> scratch;
    for (int level = 0; level < levels; ++level)
    {
        // Depth shrinks with the level as well: 16x16x4 is followed by 8x8x2 and then 4x4x1.
        const int w = LevelSize(width, level), h = LevelSize(height, level), d = LevelSize(depth, level);
        // The source's slice size is kept apart from the converted one, because the two formats
        // can differ in bytes per pixel and each steps through its own buffer.
        const size_t sliceBytes = size_t(GetRowBytesFromWidthAndFormat(w, format)) * size_t(h);
        const size_t size = sliceBytes * size_t(d);
        if (offset + size > size_t(std::max(dataSize, 0)))
        {
            ErrorString("GLES: texture data shorter than its levels; the rest is not uploaded");
            break;
        }
        const uint8_t* pixels = data + offset;
        if (t.kind == kConvert)
        {
            const FormatUpload target = GetFormatUpload(t.convertTo);
            const int rowBytes = GetRowBytesFromWidthAndFormat(w, t.convertTo);
            scratch.resize(size_t(rowBytes) * size_t(h) * size_t(d));
            // The blit handles only flat images, so slices are converted one by one into a single
            // packed block that glTexImage3D can take whole.
            for (int slice = 0; slice < d; ++slice)
                ConvertImage(w, h, format, pixels + sliceBytes * size_t(slice), t.convertTo,
                             scratch.data() + size_t(rowBytes) * size_t(h) * size_t(slice));
            glTexImage3D(GL_TEXTURE_3D, level, GLint(target.internal), w, h, d, 0, target.format, target.type,
                         scratch.data());
        }
        else
        {
            glTexImage3D(GL_TEXTURE_3D, level, GLint(t.internal), w, h, d, 0, t.format, t.type, pixels);
        }
        // Advances by the source size even when converting, since the offset counts bytes of the
        // caller's data.
        offset += size;
    }
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, levels - 1);
}

void GfxDeviceGLES30::RefuseTexture(TextureID texture)
{
    // Half a texture would sample garbage; without a GL name it is simply not bound.
    ErrorString("GLES: the texture could not be uploaded and is left out");
    // With the name gone, SetTexture's lookup finds nothing for a 3D bind, and a later upload to
    // the id starts with a new name.
    DeleteTexture(texture);
}

void GfxDeviceGLES30::DeleteTexture(TextureID texture)
{
    // Looked up before the shared device deletes the texture, to tell whether there was a GL name
    // to release; an id without one needs no spare.
    const bool had = LookupTextureName(texture) != 0;
    GfxDeviceGLES20::DeleteTexture(texture);
    if (had && GetGraphicsCaps().isMaliEmulator)
    {
        // The emulator hands a deleted name out again at once; taking one keeps it from being reused too soon.
        GLuint spare = 0;
        glGenTextures(1, &spare);
    }
}
