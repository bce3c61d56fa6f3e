/*
 * Creates, fills, replaces and releases the Metal textures behind engine texture ids, with
 * m_Textures as the shared table from id to texture. A whole upload resolves the pixel format, has
 * PrepareTexture reuse or make the texture, then walks the tightly packed source data and writes
 * it one level or depth slice at a time. A sub-image upload writes into a texture that must
 * already be registered. Binding only records ids for a later draw, and textures made by
 * PrepareTexture are also reported to the outside-allocation registry under their id.
 */
#include "Runtime/Metal/GfxDeviceMetal.h"

#include <algorithm>
#include <vector>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Metal/MetalFormats.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Both ends of the range count. Metal wants a row pitch of 0 for PVRTC data, which is why the
// level writer has to single these formats out.
bool IsPVRTCFormat(TextureFormat format)
{
    return format >= 30 && format <= 33;
}

// How one upload hands its levels to the layer: the pixel format, and what the data becomes on the way.
struct GfxDeviceMetalTexturesUpload
{
    // Holds the pixel format the texture is made with, the layout its bytes must have
    // (dataFormat), and whether they must be decoded first.
    MetalUploadFormat format;
    // Layout of the caller's bytes. Sizes and offsets into the caller's data are computed from
    // this one, not from dataFormat.
    TextureFormat source;
};

// Writes one level (or one depth slice of it), converted or decoded to the format the texture takes.
bool GfxDeviceMetalTexturesWriteLevel(MetalTexture& texture, const GfxDeviceMetalTexturesUpload& upload,
                                      const uint8_t* data, size_t available, uint32_t x, uint32_t y, uint32_t z,
                                      int width, int height, uint32_t level, uint32_t slice)
{
    const TextureFormat source = upload.source;
    const TextureFormat target = upload.format.dataFormat;
    // Measured in the source format because available counts source bytes. The check comes before
    // the decoder or the blit reads anything.
    const size_t imageBytes = size_t(TextureFormat::CalculateImageSize(width, height, source));
    if (imageBytes > available)
    {
        ErrorString(FormatToString("metal: texture data ends before level %u", level));
        return false;
    }
    // Declared at function scope because pixels may point into it until ReplaceRegion has
    // returned.
    std::vector<uint8_t> scratch;
    const uint8_t* pixels = data;
    if (upload.format.decompress)
    {
        // The decoders write whole blocks: decode into a padded canvas and hand over its top-left part.
        const int paddedWidth = (width + 3) & ~3, paddedHeight = (height + 3) & ~3;
        // Four bytes per decoded pixel. A 5x3 level is padded to 8x4, so the canvas takes 8 * 4 *
        // 4 = 128 bytes.
        scratch.resize(size_t(paddedWidth) * paddedHeight * 4);
        if (!DecompressNativeTextureFormat(source, width, height, data, available, paddedWidth, paddedHeight,
                                           scratch.data()))
        {
            ErrorString(FormatToString("Decompressing level %u failed!", level));
            return false;
        }
        // The region has the real size while the row pitch is that of the padded canvas. For the
        // 5x3 level, 5 pixels are taken from each 32-byte row and the 3 padding pixels are passed
        // over.
        const MetalRegion region{{x, y, z}, {uint32_t(width), uint32_t(height), 1}};
        return texture.ReplaceRegion(region, level, slice, scratch.data(), size_t(paddedWidth) * 4, 0);
    }
    // Reached only by data that needs no decoding. When the layouts already match, the caller's
    // bytes are uploaded directly without a copy.
    if (target != source)
    {
        scratch.resize(size_t(TextureFormat::CalculateImageSize(width, height, target)));
        ImageReference destination(width, height, GetRowBytesFromWidthAndFormat(width, target), target,
                                   scratch.data());
        // The cast only satisfies ImageReference, which takes a mutable pointer; the caller's data
        // is the source of this blit, not its destination.
        destination.BlitImage(ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, source), source,
                                             const_cast<uint8_t*>(data)));
        pixels = scratch.data();
    }
    // The size of an image one pixel high serves as the row pitch, taken in the target format
    // because pixels holds target data by now.
    const size_t rowBytes = IsPVRTCFormat(target) ? 0 : size_t(TextureFormat::CalculateImageSize(width, 1, target));
    const MetalRegion region{{x, y, z}, {uint32_t(width), uint32_t(height), 1}};
    std::string error;
    if (!texture.ReplaceRegion(region, level, slice, pixels, rowBytes, 0, &error))
    {
        ErrorString("metal: texture upload failed: " + error);
        return false;
    }
    return true;
}

// Logs an unsupported format but still returns the result, so a caller must test pixelFormat for
// kMetalPixelFormatInvalid before using it.
GfxDeviceMetalTexturesUpload ResolveUpload(const MetalDevice& device, TextureFormat format, bool sRGB)
{
    GfxDeviceMetalTexturesUpload upload{ResolveMetalUploadFormat(device, format, sRGB), format};
    if (upload.format.pixelFormat == kMetalPixelFormatInvalid)
        ErrorString(FormatToString("metal: texture format %d has no pixel format on this device", int(format)));
    return upload;
}
} // namespace

// Returns the texture to write into, or null if none could be made. An existing one is reused only
// if type, size, pixel format and level count all match; otherwise a new one takes over the id.
// The caller gets a borrowed pointer: the local reference ends on return, so the table's
// registration is what keeps the texture alive.
MetalTexture* GfxDeviceMetal::PrepareTexture(TextureID id, int type, uint32_t width, uint32_t height, uint32_t depth,
                                             uint32_t pixelFormat, uint32_t levels, size_t trackedBytes)
{
    // The placeholder is shared by every id it stands in for: an upload gets a texture of its own.
    if (MetalTextureEntry* entry = m_Textures.Find(id);
        entry != nullptr && entry->texture && entry->texture.Get() != m_PlaceholderTexture.Get())
    {
        MetalTexture& texture = *entry->texture;
        // Writing a level of another size or format into the old texture would write out of its bounds.
        if (texture.GetTextureType() == MetalTextureType(type) && texture.GetWidth() == width &&
            texture.GetHeight() == height && texture.GetDepth() == depth && texture.GetPixelFormat() == pixelFormat &&
            texture.GetMipmapLevelCount() == levels)
            return &texture;
    }
    MetalTextureDescriptor d;
    d.textureType = MetalTextureType(type);
    d.pixelFormat = MetalPixelFormat(pixelFormat);
    d.width = width;
    d.height = height;
    d.depth = depth;
    d.mipmapLevelCount = levels;
    std::string error;
    MetalRef<MetalTexture> texture = MetalRef<MetalTexture>::Adopt(m_Device->NewTexture(d, &error));
    // Failing here leaves the table untouched, so the id keeps whatever it had before.
    if (!texture)
    {
        ErrorString("metal: texture could not be made: " + error);
        return nullptr;
    }
    // Allocations are tracked by id, not by texture address, so the old record has to go before
    // the new one is added under the same key.
    if (m_Textures.GetNativeTexture(id) != nullptr)
        UntrackOutsideAllocation(uintptr_t(id.m_ID));
    m_Textures.Register(id, texture.Get());
    TrackOutsideAllocation(uintptr_t(id.m_ID), trackedBytes, 0, __FILE__, __LINE__);
    return texture.Get();
}

namespace
{
// Estimates memory for the registry; nothing is allocated from it. A full mip chain adds 1/4 +
// 1/16 + ..., about a third, so a base of 262144 bytes with several levels is reported as 348651.
size_t TrackedTextureBytes(int width, int height, TextureFormat format, int levels)
{
    const double bytes = double(CalculateUploadImageSize(width, height, format));
    return size_t(levels > 1 ? bytes * 1.33 : bytes);
}
} // namespace

// Uploads a whole 2D texture with its mip chain. With null data the texture is still made and
// registered, but nothing is written. If the data runs out or a level fails, the loop stops and
// the levels already written stay.
void GfxDeviceMetal::UploadTexture2D(TextureID texture, TextureDimension, const uint8_t* data, int dataSize,
                                     int width, int height, TextureFormat format, int mipCount, uint32_t, int skip,
                                     int, int colorSpace)
{
    if (width <= 0 || height <= 0 || mipCount <= 0)
        return;
    const MetalTextureUploadPlan plan = PlanMetalTexture2DUpload(width, height, format, mipCount, skip);
    if (plan.replacement)
    {
        // Bytes A, R, G, B of an ARGB32 pixel.
        static const uint8_t kReplacement[4] = {255, 128, 128, 255};
        // Uploads a single pixel under the same id in place of the caller's data. The plan must
        // accept a 1x1 ARGB32 image without asking for a replacement, or this call would never
        // end.
        UploadTexture2D(texture, kTexDim2D, kReplacement, 4, 1, 1, TextureFormat::ARGB32, 1, 0, 0, 0, 0);
        return;
    }
    const GfxDeviceMetalTexturesUpload upload = ResolveUpload(*m_Device, format, colorSpace == 1);
    if (upload.format.pixelFormat == kMetalPixelFormatInvalid)
        return;
    MetalTexture* target = PrepareTexture(texture, kMetalTextureType2D, plan.width, plan.height, 1,
                                          upload.format.pixelFormat, plan.levels,
                                          TrackedTextureBytes(plan.width, plan.height, format, plan.levels));
    if (target == nullptr || data == nullptr)
        return;
    // Steps over the levels the plan leaves out, so level 0 of the texture is filled from the
    // first level that is kept.
    size_t offset = size_t(plan.skippedBytes);
    int w = plan.width, h = plan.height;
    for (int level = 0; level < plan.levels; ++level)
    {
        // The offset test must come first: it keeps the subtraction from wrapping around, and it
        // treats a negative dataSize as empty.
        if (offset >= size_t(std::max(dataSize, 0)) ||
            !GfxDeviceMetalTexturesWriteLevel(*target, upload, data + offset, size_t(dataSize) - offset, 0, 0, 0, w,
                                              h, uint32_t(level), 0))
            break;
        // Levels lie back to back in the source format. An 8x2 image with 4 bytes per pixel
        // advances by 64, 16, 8 and 4 bytes for 8x2, 4x1, 2x1 and 1x1.
        offset += size_t(TextureFormat::CalculateImageSize(w, h, format));
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
}

// Overwrites a rectangle of one level in an existing texture. It never creates one: an id without
// a texture is ignored silently, while a wrong level or format is logged.
void GfxDeviceMetal::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                            int y, int width, int height, TextureFormat format, int colorSpace)
{
    MetalTextureEntry* entry = m_Textures.Find(texture);
    if (entry == nullptr || !entry->texture || data == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0)
        return;
    MetalTexture& target = *entry->texture;
    // The negative test runs first, so the cast to unsigned only sees valid values.
    if (mipLevel < 0 || uint32_t(mipLevel) >= target.GetMipmapLevelCount())
    {
        ErrorString(FormatToString("metal: texture has no mip level %d", mipLevel));
        return;
    }
    // The given level, converted as a whole upload converts it.
    GfxDeviceMetalTexturesUpload upload = ResolveUpload(*m_Device, format, colorSpace == 1);
    if (upload.format.pixelFormat == kMetalPixelFormatInvalid)
        return;
    // The bytes are converted for the format resolved here, so a texture with another pixel format
    // would misread them.
    if (upload.format.pixelFormat != target.GetPixelFormat())
    {
        ErrorString("metal: sub-image format differs from the texture's");
        return;
    }
    GfxDeviceMetalTexturesWriteLevel(target, upload, data, size_t(std::max(dataSize, 0)), uint32_t(x), uint32_t(y), 0,
                                     width, height, uint32_t(mipLevel), 0);
}

// Uploads six faces, each with its own mip chain. Faces start faceDataSize bytes apart, while
// levels within a face are packed back to back.
void GfxDeviceMetal::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                       int size, TextureFormat format, int mipCount, uint32_t, int colorSpace)
{
    if (size <= 0 || mipCount <= 0 || faceDataSize < 0)
        return;
    // The chain is limited both by what the format helper allows and by the number of levels a
    // square of this size can have.
    const int levels = std::min(MetalCubeUploadLevels(format, mipCount), CalculateMipMapCount(size, size, 1));
    const GfxDeviceMetalTexturesUpload upload = ResolveUpload(*m_Device, format, colorSpace == 1);
    if (upload.format.pixelFormat == kMetalPixelFormatInvalid)
        return;
    MetalTexture* target = PrepareTexture(texture, kMetalTextureTypeCube, uint32_t(size), uint32_t(size), 1,
                                          upload.format.pixelFormat, uint32_t(levels),
                                          6 * TrackedTextureBytes(size, size, format, levels));
    if (target == nullptr || data == nullptr)
        return;
    for (uint32_t face = 0; face < 6; ++face)
    {
        // Computed afresh for each face rather than carried over, so bytes left over after the
        // last uploaded level do not shift the next face. With a faceDataSize of 100, face 2
        // starts at byte 200.
        size_t offset = size_t(face) * size_t(faceDataSize);
        int s = size;
        for (int level = 0; level < levels; ++level)
        {
            // A failure ends only this face's chain; the outer loop still tries the next face.
            if (offset >= size_t(std::max(dataSize, 0)) ||
                !GfxDeviceMetalTexturesWriteLevel(*target, upload, data + offset, size_t(dataSize) - offset, 0, 0, 0,
                                                  s, s, uint32_t(level), face))
                break;
            offset += size_t(TextureFormat::CalculateImageSize(s, s, format));
            s = std::max(1, s / 2);
        }
    }
}

// Uploads a volume as a run of 2D slices: all slices of level 0, then all of level 1, and so on.
// There is no color space argument, so the format is resolved as not sRGB.
void GfxDeviceMetal::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                     int depth, TextureFormat format, int mipCount, uint32_t)
{
    if (width <= 0 || height <= 0 || depth <= 0 || mipCount <= 0)
        return;
    const GfxDeviceMetalTexturesUpload upload = ResolveUpload(*m_Device, format, false);
    if (upload.format.pixelFormat == kMetalPixelFormatInvalid)
        return;
    const int levels = std::min(mipCount, CalculateMipMapCount(width, height, depth));
    MetalTexture* target = PrepareTexture(texture, kMetalTextureType3D, uint32_t(width), uint32_t(height),
                                          uint32_t(depth), upload.format.pixelFormat, uint32_t(levels),
                                          size_t(depth) * TrackedTextureBytes(width, height, format, levels));
    if (target == nullptr || data == nullptr)
        return;
    size_t offset = 0;
    int w = width, h = height, d = depth;
    for (int level = 0; level < levels; ++level)
    {
        const size_t slice = size_t(TextureFormat::CalculateImageSize(w, h, format));
        for (int z = 0; z < d; ++z)
        {
            // Returns instead of breaking, because a break would leave only the slice loop and go
            // on to the next level.
            if (offset >= size_t(std::max(dataSize, 0)) ||
                !GfxDeviceMetalTexturesWriteLevel(*target, upload, data + offset, size_t(dataSize) - offset, 0, 0,
                                                  uint32_t(z), w, h, uint32_t(level), 0))
                return;
            offset += slice;
        }
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        // Depth shrinks along with width and height. An 8x8x4 volume has 4 slices of 8x8, 2 of
        // 4x4, then 1 of 2x2 and 1 of 1x1.
        d = std::max(1, d / 2);
    }
}

void GfxDeviceMetal::DeleteTexture(TextureID texture)
{
    MetalTextureEntry* entry = m_Textures.Find(texture);
    if (entry == nullptr)
        return;
    // Has to run before Release, while the entry can still tell whether the id holds a texture.
    if (entry->texture)
        UntrackOutsideAllocation(uintptr_t(texture.m_ID));
    m_Textures.Release(texture);
}

// Records which id a stage and slot should use and raises m_TexturesPending. Out-of-range stages
// and units are ignored, which keeps the array accesses in bounds.
void GfxDeviceMetal::SetTexture(ShaderType stage, int unit, int, TextureID texture, TextureDimension, float)
{
    if (stage < 0 || stage >= kStages || unit < 0 || unit >= kTextureSlots)
        return;
    // Setting the same id again returns early and does not raise the pending flag.
    if (m_BoundTextures[stage][unit] == texture.m_ID)
        return;
    // Bound on the encoder when the draw is set up; an id without a texture is not remembered.
    if (m_Textures.Find(texture) == nullptr)
        return;
    m_BoundTextures[stage][unit] = texture.m_ID;
    m_TexturesPending = true;
}

// Sampling settings are kept in the table by id; the texture itself is not touched here.
void GfxDeviceMetal::SetTextureParams(TextureID texture, TextureDimension, TextureFilterMode filter,
                                      TextureWrapMode wrap, int anisoLevel, bool hasMipMap, int)
{
    m_Textures.SetSampling(texture, int(filter), int(wrap), anisoLevel, hasMipMap);
}

void GfxDeviceMetal::SetTextureName(TextureID texture, const char* name)
{
    if (name != nullptr)
        m_Textures.SetLabel(texture, name);
}

intptr_t GfxDeviceMetal::GetNativeTextureID(TextureID texture)
{
    return intptr_t(m_Textures.GetNativeTexture(texture));
}

intptr_t GfxDeviceMetal::GetNativeTexturePointer(TextureID texture)
{
    return intptr_t(m_Textures.GetNativeTexture(texture));
}

// Drops the result of AttachNativeTexture, so a zero handle silently leaves the id as it was.
void GfxDeviceMetal::UpdateTextureFromNative(TextureID texture, intptr_t nativeTexture)
{
    AttachNativeTexture(texture, nativeTexture);
}

// Returns 1 once the handle is registered and 0 for a zero handle. The integer must be a
// MetalTexture pointer, the same form GetNativeTextureID hands out. Unlike PrepareTexture, it adds
// no allocation record.
int GfxDeviceMetal::AttachNativeTexture(TextureID texture, intptr_t nativeTexture)
{
    if (nativeTexture == 0)
        return 0;
    m_Textures.Register(texture, reinterpret_cast<MetalTexture*>(nativeTexture));
    return 1;
}

// Points the id at one shared 4x4 texture, made on the first call and kept in
// m_PlaceholderTexture. PrepareTexture compares against that member so that a later upload does
// not write into the shared texture.
void GfxDeviceMetal::SetPlaceholderTexture(TextureID texture)
{
    if (!m_PlaceholderTexture)
    {
        MetalTextureDescriptor d;
        d.textureType = kMetalTextureType2D;
        d.pixelFormat = kMetalPixelFormatBGRA8Unorm;
        d.width = d.height = 4;
        d.depth = 1;
        d.mipmapLevelCount = 1;
        std::string error;
        m_PlaceholderTexture = MetalRef<MetalTexture>::Adopt(m_Device->NewTexture(d, &error));
        // The member stays null after a failure, so the next call tries again; this id is not
        // registered.
        if (!m_PlaceholderTexture)
        {
            ErrorString("metal: placeholder texture could not be made: " + error);
            return;
        }
        // A new texture's contents are undefined.
        static const uint8_t kBlack[4 * 4 * 4] = {};
        // The row pitch is 4 pixels of 4 bytes, 16 in all, and four rows use the whole 64-byte
        // array. Alpha is zero as well.
        m_PlaceholderTexture->ReplaceRegion(MetalRegion{{0, 0, 0}, {4, 4, 1}}, 0, 0, kBlack, 16, 0);
    }
    m_Textures.Register(texture, m_PlaceholderTexture.Get());
    m_Textures.SetSampling(texture, kTexFilterBilinear, kTexWrapClamp, 1, false);
}

// Only releases the table entry, whereas DeleteTexture also removes the allocation record. It
// pairs with AttachNativeTexture, which adds none.
void GfxDeviceMetal::UnregisterNativeTexture(TextureID texture)
{
    m_Textures.Release(texture);
}
