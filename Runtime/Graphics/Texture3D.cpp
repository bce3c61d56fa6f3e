/*
 * Keeps the pixels of a volume texture in one block of CPU memory, largest level first, and copies
 * that block to a 3D texture on the device. The block comes from InitTexture or from reading a
 * serialized object in Transfer. SetPixels and RebuildMipMap change the CPU copy alone, so Apply
 * or another upload has to follow before the device sees the change. m_TextureUploaded records
 * whether a device texture exists under m_TexID, and both deletion and upload go by it.
 */
#include "Runtime/Graphics/Texture3D.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImagePixels.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/BitUtility.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(Texture3D)

namespace
{
// Limit for each side, applied to new and to deserialized volumes alike. At 1024 a side and 4
// bytes per pixel one level takes 4294967296 bytes, one more than a uint32_t holds, so the byte
// size needs its own check.
constexpr int kMaxVolumeSide = 1024;

// Sums the first levels, halving each side per level but not below 1, in 64 bits so that large
// volumes do not wrap. A 4x4x4 volume at 4 bytes per pixel gives 256 + 32 + 4 = 292 bytes for
// three levels.
int64_t VolumeSize(int width, int height, int depth, TextureFormat format, int levels)
{
    int64_t size = 0;
    for (int i = 0; i < levels; ++i)
        size += int64_t(GetBytesPerPixel(format)) * std::max(1, width >> i) * std::max(1, height >> i) *
                std::max(1, depth >> i);
    return size;
}

int LevelCount(int width, int height, int depth, bool mipmap)
{
    return mipmap ? CalculateMipMapCount(width, height, depth) : 1;
}

bool IsVolumeFormat(TextureFormat format)
{
    return format >= 1 && format <= 9 && IsValidTextureFormat(format);
}
} // namespace

Texture3D::Texture3D(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
}

Texture3D::~Texture3D()
{
    FreeData();
    DeleteGfxTexture();
}

bool Texture3D::ReleaseMainThreadResources()
{
    // The device texture is deleted while m_TexID still names it, before the ID itself is given
    // back.
    DeleteGfxTexture();
    return ReleaseTextureID();
}

// Does nothing unless an upload has gone through, so a second call has no effect. Without a device
// the flag is still cleared.
void Texture3D::DeleteGfxTexture()
{
    if (!m_TextureUploaded)
        return;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->DeleteTexture(m_TexID);
    m_TextureUploaded = false;
}

// Pointer and size are cleared together, so a null m_Data goes with a size of 0.
void Texture3D::FreeData()
{
    if (m_Data != nullptr)
        LabeledFree(m_Data, kMemTexture);
    m_Data = nullptr;
    m_DataSize = 0;
}

void Texture3D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

int Texture3D::CountMipmaps() const
{
    return LevelCount(m_Width, m_Height, m_Depth, m_MipMap);
}

// The bytes of all levels before the given one make up its offset: in a 4x4x4 volume at 4 bytes
// per pixel, level 1 starts at 256 and level 2 at 288. The level is not range-checked here;
// SetPixels does that before it calls.
size_t Texture3D::GetLevelOffset(int level) const
{
    return size_t(VolumeSize(m_Width, m_Height, m_Depth, GetTextureFormat(), level));
}

bool Texture3D::ExtractScaledImage(ImageReference& destination, int) const
{
    if (m_Data == nullptr)
        return false;
    // The view covers width by height pixels from the start of the block, so only the first slice
    // of the largest level is scaled, whichever image index is passed.
    ImageReference slice(m_Width, m_Height, m_Width * GetBytesPerPixel(GetTextureFormat()), GetTextureFormat(),
                         m_Data);
    destination.BlitImage(slice, kBlitBilinear);
    return true;
}

// Checks the arguments and allocates the new block before touching any member, so a false return
// leaves the old pixels and device texture in place. Nothing is uploaded here.
bool Texture3D::InitTexture(int width, int height, int depth, TextureFormat format, bool mipmap)
{
    if (!IsPowerOfTwoOrZero(width) || !IsPowerOfTwoOrZero(height) || !IsPowerOfTwoOrZero(depth))
    {
        ErrorStringObject("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (!IsVolumeFormat(format))
    {
        ErrorStringObject("Invalid texture format for Texture3D", GetInstanceID());
        return false;
    }
    // The cast turns a negative width into a huge unsigned number (-1 becomes 4294967295), so one
    // comparison rejects both ends.
    if (uint32_t(width) > uint32_t(kMaxVolumeSide) || height < 0 || height > kMaxVolumeSide || depth < 0 ||
        depth > kMaxVolumeSide)
    {
        ErrorStringObject("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    const int64_t size = VolumeSize(width, height, depth, format, LevelCount(width, height, depth, mipmap));
    // One extra pixel is allocated past the end but left out of m_DataSize. The limit below leaves
    // room for it within 32 bits.
    const size_t slack = size_t(GetBytesPerPixel(format));
    if (size > int64_t(UINT32_MAX) - int64_t(slack))
        return false;
    uint8_t* data = static_cast<uint8_t*>(LabeledMalloc(size_t(size) + slack, 32, kMemTexture,
                                                        kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (data == nullptr)
        return false;
    std::memset(data, 0xCD, size_t(size) + slack);
    FreeData();
    // The old device texture has the old size and format. Deleting it clears m_TextureUploaded, so
    // the next upload passes the flag for a new one.
    DeleteGfxTexture();
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = uint32_t(int32_t(format));
    m_MipMap = mipmap;
    m_Data = data;
    m_DataSize = uint32_t(size);
    SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
    return true;
}

bool Texture3D::UploadTexture(bool recreate)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (!GetGraphicsCaps().IsTextureDimensionSupported(kTexDim3D) || device == nullptr || m_Data == nullptr)
        return false;
    EnsureTextureID(m_TexID);
    // The flag is 0 only when a texture is already uploaded and no recreate is asked for.
    const uint32_t flags = recreate || !m_TextureUploaded ? 1u : 0u;
    device->UploadTexture3D(m_TexID, m_Data, int(m_DataSize), m_Width, m_Height, m_Depth, GetTextureFormat(),
                            CountMipmaps(), flags);
    EnterTextureID(m_TexID, this);
    ApplySettings();
    m_TextureUploaded = true;
    return true;
}

void Texture3D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A texture just created in code has no pixels yet, as in NewTexture3DObject; InitTexture and
    // a later upload supply them.
    if ((mode == kDefaultAwakeFromLoad || mode == kInstantiateOrCreateFromCodeAwakeFromLoad) && m_Data == nullptr)
        return;
    UploadTexture(false);
}

void Texture3D::UnloadFromGfxDevice(bool)
{
    DeleteGfxTexture();
}

void Texture3D::Apply(bool updateMipmaps)
{
    if (updateMipmaps)
        RebuildMipMap();
    UploadTexture(false);
}

void Texture3D::RebuildMipMap()
{
    if (!m_MipMap || m_Data == nullptr)
        return;
    if (IsCompressedTextureFormat(GetTextureFormat()))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    CreateMipMap(m_Data, m_Width, m_Height, m_Depth, GetTextureFormat());
}

bool Texture3D::SetPixels(int arrayLength, const ColorRGBAf* colors, int mipLevel)
{
    if (arrayLength == 0 || colors == nullptr)
        return false;
    if (m_Data == nullptr)
    {
        ErrorStringObject("Texture has no data", GetInstanceID());
        return false;
    }
    if (mipLevel < 0 || mipLevel >= CountMipmaps())
    {
        ErrorStringObject("Invalid mip level", GetInstanceID());
        return false;
    }
    const int lw = std::max(1, m_Width >> mipLevel);
    // Slices lie one after another, so the level is written as a single image of height times
    // depth rows. Level 1 of an 8x8x8 volume is 4 pixels wide and 16 rows high.
    const int rows = std::max(1, m_Height >> mipLevel) * std::max(1, m_Depth >> mipLevel);
    return SetImagePixels(m_Data + GetLevelOffset(mipLevel), lw, rows, GetTextureFormat(), 0, 0, lw, rows,
                          arrayLength, colors);
}

// The order of the fields is the serialized layout. When reading, the members already hold
// unchecked stored values once the data header is reached, so they are tested before any block is
// allocated for the pixels.
template <class TransferFunction>
void Texture3D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(m_Width, 16);
    TRANSFER_WITH_FLAGS(m_Height, 16);
    TRANSFER_WITH_FLAGS(m_Depth, 16);
    TRANSFER_WITH_FLAGS(m_Format, 16);
    TRANSFER_WITH_FLAGS(m_MipMap, 16);
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_DataSize, 16);
    TRANSFER(m_TextureSettings);

    int32_t length = m_Data != nullptr ? int32_t(m_DataSize) : 0;
    transfer.TransferTypelessDataHeader(length, "image data");
    if (!transfer.IsReading() || transfer.IsRemapPPtrTransfer())
    {
        transfer.TransferTypelessData(uint32_t(length), m_Data);
        return;
    }
    // FreeData sets m_DataSize to 0, so the value just read is saved first.
    const uint32_t storedSize = m_DataSize;
    FreeData();
    DeleteGfxTexture();
    const TextureFormat format = GetTextureFormat();
    bool consistent = IsPowerOfTwoOrZero(m_Width) && IsPowerOfTwoOrZero(m_Height) && IsPowerOfTwoOrZero(m_Depth) && m_Width >= 0 &&
                      m_Width <= kMaxVolumeSide && m_Height >= 0 && m_Height <= kMaxVolumeSide && m_Depth >= 0 &&
                      m_Depth <= kMaxVolumeSide && IsVolumeFormat(format);
    // Stored size, header length and the size computed from the sides must agree. The && order
    // keeps CountMipmaps and VolumeSize from running on sides or a format that failed above.
    consistent = consistent && length >= 0 && uint32_t(length) == storedSize &&
                 VolumeSize(m_Width, m_Height, m_Depth, format, CountMipmaps()) == int64_t(length);
    // Asked before allocating, so a refused length never reaches the allocator.
    const bool fits = TypelessDataFits(transfer, length);
    uint8_t* data = nullptr;
    if (consistent && fits && length > 0)
        data = static_cast<uint8_t*>(LabeledMalloc(size_t(length) + size_t(GetBytesPerPixel(format)), 32, kMemTexture,
                                                   kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (!consistent || !fits || (length > 0 && data == nullptr))
    {
        ErrorStringObject(FormatToString("Texture '%s' has damaged volume data (%d bytes for %dx%dx%d, format %u)",
                                         GetName(), length, m_Width, m_Height, m_Depth, m_Format),
                          GetInstanceID());
        // The transfer call is still made on failure, with a null destination. The texture ends up
        // empty: no pixels, sides of 0, ARGB32 and no mips.
        transfer.TransferTypelessData(fits ? uint32_t(std::max(length, 0)) : 0u, nullptr);
        m_Width = m_Height = m_Depth = 0;
        m_Format = TextureFormat::ARGB32;
        m_MipMap = false;
        return;
    }
    transfer.TransferTypelessData(uint32_t(length), data);
    m_Data = data;
    m_DataSize = uint32_t(length);
    SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
}

IMPLEMENT_TRANSFER_FUNCTIONS(Texture3D)

Texture3D* NewTexture3DObject(AwakeFromLoadMode mode, MemLabelId label)
{
    // The object comes back without pixels, so InitTexture has to follow. Null means that it could
    // not be created.
    Texture3D* texture = CreateObjectFromCode<Texture3D>(label);
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->AwakeFromLoad(mode);
    return texture;
}
