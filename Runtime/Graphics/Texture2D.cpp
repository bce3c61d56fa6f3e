#include "Runtime/Graphics/Texture2D.h"

#include <cstring>
#include <limits>

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/ThreadSleep.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(Texture2D)

namespace
{
constexpr int kMaxTextureSide = 10000;
constexpr int kLargeUploadBatchBytes = 0x80000;
constexpr uint8_t kFreshPixelByte = 0xCD;
constexpr size_t kTextureDataAlignment = 32;

struct PendingUploads
{
    Mutex mutex;
    std::vector<Texture2D*> queue;
    bool drainHoldsMutex = false;
};

// Never destroyed: loading threads may still queue while the process exits.
PendingUploads& Pending()
{
    static PendingUploads* pending = new PendingUploads();
    return *pending;
}

MemLabelId TextureDataLabel(MemLabelId objectLabel)
{
    return objectLabel == kMemTextureCache ? kMemTextureCache : kMemTexture;
}

int32_t ExpectedImageSize(int32_t width, int32_t height, TextureFormat format, bool mipmap)
{
    return mipmap ? CalculateFullMipChainSize(width, height, format) : TextureFormat::CalculateImageSize(width, height, format);
}
} // namespace

Texture2D::Texture2D(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
    m_UnscaledTexID = CreateTextureIDOnRealDevice();
}

Texture2D::~Texture2D()
{
    {
        // A texture destroyed before the main thread drained the queue must not be uploaded afterwards.
        Mutex::AutoLock lock(Pending().mutex);
        std::vector<Texture2D*>& queue = Pending().queue;
        queue.erase(std::remove(queue.begin(), queue.end(), this), queue.end());
    }
    FreeTextureData();
    DeleteGfxTextures();
    ReleaseTextureID();
}

void Texture2D::InitializeClass()
{
    Pending();
}

void Texture2D::CleanupClass()
{
}

bool Texture2D::ReleaseTextureID()
{
    DeleteGfxTextures();
    EraseTextureID(m_UnscaledTexID);
    FreeTextureIDOnRealDevice(m_UnscaledTexID);
    m_UnscaledTexID = TextureID();
    return Texture::ReleaseTextureID();
}

void Texture2D::DeleteGfxTextures()
{
    GfxDevice* device = GetGfxDevicePtr();
    if (m_TextureUploaded)
    {
        if (device != nullptr)
            device->DeleteTexture(m_TexID);
        m_TextureUploaded = false;
    }
    if (m_UnscaledTextureUploaded)
    {
        if (device != nullptr)
            device->DeleteTexture(GetTextureID());
        m_UnscaledTextureUploaded = false;
    }
}

void Texture2D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

uint8_t* Texture2D::AllocateTextureData(size_t bytes, TextureFormat format) const
{
    const size_t slack = IsCompressedTextureFormat(format) ? 0 : size_t(GetBytesPerPixel(format));
    return static_cast<uint8_t*>(LabeledMalloc(bytes + slack, kTextureDataAlignment,
                                               TextureDataLabel(GetMemoryLabel()),
                                               kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
}

void Texture2D::FreeTextureData()
{
    if (m_TexData != nullptr)
        LabeledFree(m_TexData, TextureDataLabel(GetMemoryLabel()));
    m_TexData = nullptr;
}

void Texture2D::UpdatePowerOfTwoFlag()
{
    m_PowerOfTwo = (m_Width & (m_Width - 1)) == 0 && (m_Height & (m_Height - 1)) == 0;
    if (!m_PowerOfTwo && !m_MipMap && GetGraphicsCaps().npotSupport == kNPOTRestricted)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

void Texture2D::SetGLSize()
{
    m_GLWidth = CalculateGLSize(m_Width, m_MipMap, m_TextureFormat);
    m_GLHeight = CalculateGLSize(m_Height, m_MipMap, m_TextureFormat);
    SetTexelSize(1.0f / float(m_GLWidth), 1.0f / float(m_GLHeight));
}

bool Texture2D::InitTexture(int width, int height, TextureFormat format, int flags, int imageCount,
                            intptr_t nativeTexture)
{
    if (uint32_t(width) > uint32_t(kMaxTextureSide) || height < 0 || height > kMaxTextureSide)
    {
        ErrorStringObject("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringObject("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const bool mipmap = (flags & kMipmapMask) != 0;
    const int64_t imageSize = ExpectedImageSize(width, height, format, mipmap);
    const int64_t total = imageSize * int64_t(imageCount);
    const int64_t slack = IsCompressedTextureFormat(format) ? 0 : GetBytesPerPixel(format);
    if (imageCount < 0 || imageSize < 0 || total + slack > std::numeric_limits<int32_t>::max())
        return false;

    uint8_t* data = nullptr;
    if (nativeTexture != 0)
    {
        if (GfxDevice* device = GetGfxDevicePtr())
            device->UpdateTextureFromNative(EnsureTextureID(m_TexID), device->GetNativeTexturePointer(TextureID(int32_t(nativeTexture))));
    }
    else
    {
        data = AllocateTextureData(size_t(total), format);
        if (data == nullptr)
            return false;
        std::memset(data, kFreshPixelByte, size_t(total + slack));
    }
    FreeTextureData();
    if ((flags & kKeepDeviceTextures) == 0)
        DeleteGfxTextures();

    m_TextureDimension = kTexDim2D;
    m_TextureFormat = format;
    m_CompleteImageSize = int32_t(imageSize);
    m_TexData = data;
    m_Width = width;
    m_Height = height;
    m_MipMap = mipmap;
    m_InitFlags = flags;
    m_ImageCount = imageCount;
    UpdatePowerOfTwoFlag();
    SetGLSize();
    return true;
}

void Texture2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode == kDefaultAwakeFromLoad || mode == kInstantiateOrCreateFromCodeAwakeFromLoad) && m_TexData == nullptr)
        return;
    if ((mode & 2) != 0 && m_TextureUploaded)
        return;
    UploadTexture(false);
}

void Texture2D::ThreadAwake()
{
    {
        Mutex::AutoLock lock(Pending().mutex);
        Pending().queue.push_back(this);
    }
    ThreadSleep(0.001);
}

void Texture2D::ProcessPendingUploads()
{
    PendingUploads& pending = Pending();
    pending.mutex.Lock();
    std::vector<Texture2D*> batch;
    batch.swap(pending.queue);
    if (batch.empty())
    {
        pending.mutex.Unlock();
        return;
    }
    int64_t bytes = 0;
    for (Texture2D* texture : batch)
        bytes += texture->m_CompleteImageSize;
    // Large batches keep loading threads waiting so they do not pile up more memory meanwhile.
    bool locked = bytes > kLargeUploadBatchBytes;
    if (!locked)
        pending.mutex.Unlock();
    pending.drainHoldsMutex = locked;
    for (Texture2D* texture : batch)
        if (texture->m_TexData != nullptr)
            texture->UploadTexture(false);
    pending.drainHoldsMutex = false;
    if (locked)
        pending.mutex.Unlock();
}

size_t Texture2D::GetPendingUploadCount()
{
    Mutex::AutoLock lock(Pending().mutex);
    return Pending().queue.size();
}

bool Texture2D::IsPendingQueueHeldByDrain()
{
    return Pending().drainHoldsMutex;
}

int Texture2D::CountMipmaps() const
{
    return m_MipMap ? CalculateMipMapCount(m_GLWidth, m_GLHeight, 1) : 1;
}

int Texture2D::CountDataMipmaps() const
{
    return m_MipMap ? CalculateMipMapCount(m_Width, m_Height, 1) : 1;
}

bool Texture2D::ExtractImage(ImageReference& view, int imageIndex, int mipLevel) const
{
    if (m_TexData == nullptr || IsCompressedTextureFormat(m_TextureFormat))
        return false;
    const int width = std::max(1, m_Width >> mipLevel);
    const int height = std::max(1, m_Height >> mipLevel);
    uint8_t* pixels = m_TexData + size_t(imageIndex) * size_t(m_CompleteImageSize) +
                      size_t(CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel));
    view = ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat), m_TextureFormat,
                          pixels);
    return true;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        m_CPUCopyDiscarded = true;
    }
    if (updateMipmaps && !IsCompressedTextureFormat(m_TextureFormat))
        RebuildMipsAndUpload();
    else
        UploadOnly();
}

void Texture2D::RebuildMipsAndUpload()
{
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::RebuildMipMap()
{
    if (m_TexData == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    for (int image = 0; image < m_ImageCount; ++image)
        CreateMipMap(GetRawImageData(image), m_Width, m_Height, 1, m_TextureFormat);
}

void Texture2D::UnloadFromGfxDevice(bool force)
{
    if (m_CPUCopyDiscarded && !force)
        return;
    DeleteGfxTextures();
}

void Texture2D::UploadToGfxDevice()
{
    if (m_CPUCopyDiscarded)
        return;
    if (m_TexData != nullptr || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    const GLTextureSettings settings = m_TextureSettings;
    if (PersistentManager* manager = GetPersistentManager())
        manager->ReloadObjectFromDisk(this);
    m_TextureSettings = settings;
    ApplySettings();
}

void Texture2D::ApplySettings()
{
    const int colorSpace = UploadColorSpace();
    m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), colorSpace);
    if (m_UnscaledTextureUploaded)
        m_TextureSettings.Apply(GetTextureID(), GetDimension(), HasMipMap(), colorSpace);
    NotifyTexEnvUsers();
}

template <class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(m_Width, 16);
    TRANSFER_WITH_FLAGS(m_Height, 16);
    TRANSFER_WITH_FLAGS(m_CompleteImageSize, 16);
    int32_t format = m_TextureFormat;
    transfer.Transfer(format, "m_TextureFormat", 1);
    TRANSFER_WITH_FLAGS(m_MipMap, 16);
    TRANSFER(m_IsReadable);
    TRANSFER_WITH_FLAGS(m_ReadAllowed, 16);
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_ImageCount, 16);
    TRANSFER_WITH_FLAGS(m_TextureDimension, 1);
    TRANSFER(m_TextureSettings);
    TRANSFER(m_LightmapFormat);
    TRANSFER(m_ColorSpace);

    int32_t length = m_TexData != nullptr ? m_CompleteImageSize * m_ImageCount : 0;
    transfer.TransferTypelessDataHeader(length, "image data");
    if (!transfer.IsReading() || transfer.IsRemapPPtrTransfer())
    {
        transfer.TransferTypelessData(uint32_t(length), m_TexData);
        return;
    }
    m_TextureFormat = format;
    FreeTextureData();
    DeleteGfxTextures();
    const bool consistent = m_Width >= 0 && m_Width <= kMaxTextureSide && m_Height >= 0 &&
                            m_Height <= kMaxTextureSide && m_ImageCount >= 0 && IsValidTextureFormat(m_TextureFormat) &&
                            m_CompleteImageSize == ExpectedImageSize(m_Width, m_Height, m_TextureFormat, m_MipMap) &&
                            int64_t(m_CompleteImageSize) * m_ImageCount == int64_t(length);
    const bool fits = TypelessDataFits(transfer, length);
    uint8_t* data = consistent && fits && length > 0 ? AllocateTextureData(size_t(length), m_TextureFormat) : nullptr;
    if (!consistent || !fits || (length > 0 && data == nullptr))
    {
        // Pixels that do not match the stored size and format would be read past their end on upload.
        ErrorStringObject(FormatToString("Texture '%s' has damaged image data (%d bytes for %dx%d, format %d, %d images)",
                                         GetName(), length, m_Width, m_Height, int(m_TextureFormat), m_ImageCount),
                          GetInstanceID());
        transfer.TransferTypelessData(fits ? uint32_t(std::max(length, 0)) : 0u, nullptr);
        m_Width = m_Height = m_CompleteImageSize = m_ImageCount = 0;
        m_TextureFormat = TextureFormat::ARGB32;
        m_MipMap = false;
        SetGLSize();
        UpdatePowerOfTwoFlag();
        return;
    }
    transfer.TransferTypelessData(uint32_t(length), data);
    m_TexData = data;
    SetGLSize();
    UpdatePowerOfTwoFlag();
}

IMPLEMENT_TRANSFER_FUNCTIONS(Texture2D)

Texture2D* NewTexture2DObject(AwakeFromLoadMode mode, MemLabelId label)
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>(label);
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->AwakeFromLoad(mode);
    return texture;
}
