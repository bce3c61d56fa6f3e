/*
 * Keeps video frames in a CPU pixel buffer and copies them into a GPU texture that may be larger
 * than the frame. InitVideoMemory fixes the sizes, allocates the buffer for readable textures and
 * sets up the texture; UpdateVideoTextures then calls UpdateFrame on the playing ones, and
 * UploadTextureData sends the buffer to the GPU. Three sizes matter: video, padded buffer and
 * texture, none smaller than the one before. Objects join a shared list on construction and leave
 * it on destruction, which is how the static calls reach them.
 */
#include "Runtime/Audio/BaseVideoTexture.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Every live video texture, in creation order (main thread only).
std::vector<BaseVideoTexture*>& VideoTextureList()
{
    // Built on first use, so a texture constructed during static initialisation still finds a
    // ready list.
    static std::vector<BaseVideoTexture*> list;
    return list;
}

// Opaque black in the buffer's byte order.
constexpr uint32_t kVideoTextureBlack = 0x000000FF;
} // namespace

// The pointer enters the list before derived constructors have run, so no pass over the list may
// start until construction is complete.
BaseVideoTexture::BaseVideoTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
    VideoTextureList().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture()
{
    ReleaseVideoMemory();
    std::vector<BaseVideoTexture*>& list = VideoTextureList();
    // Leaving the list keeps later passes from reaching a dead pointer; the order of the others is
    // preserved.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (GfxDevice* device = GetGfxDevicePtr())
        device->DeleteTexture(GetTextureID());
}

bool BaseVideoTexture::Play()
{
    // Sets the flag and nothing else; no frame is fetched here.
    m_IsPlaying = true;
    return true;
}

void BaseVideoTexture::InitVideoMemory(int width, int height)
{
    // A size the frames cannot have would only wrap around below.
    if (width <= 0 || height <= 0 || width > (1 << 30) || height > (1 << 30))
    {
        ErrorStringObject("A video texture needs a positive frame size.", GetInstanceID());
        return;
    }
    m_VideoWidth = width;
    m_VideoHeight = height;
    // Without NPOT support the texture grows to powers of two: a 640x360 video gets a 1024x512
    // texture and a 641x361 buffer, with one spare column and row for the edge copy. With support
    // all three sizes are 640x360, since min() stops the padding at the texture size.
    const bool npot = GetGraphicsCaps().npotSupport >= kNPOTRestricted;
    m_TextureWidth = npot ? width : CeilPowerOfTwo(width);
    m_TextureHeight = npot ? height : CeilPowerOfTwo(height);
    m_PaddedWidth = std::min(width + 1, m_TextureWidth);
    m_PaddedHeight = std::min(height + 1, m_TextureHeight);

    if (m_IsReadable)
    {
        // The old buffer goes before the new size is checked, so the error paths below leave no
        // buffer rather than one of the wrong size.
        ReleaseVideoMemory();
        if (m_PaddedHeight == std::numeric_limits<int>::max())
        {
            ErrorStringObject("integer overflow in addition", GetInstanceID());
            return;
        }
        // Counts one row more than the padded height: 641 * 362 = 232,042 pixels, or 928,168
        // bytes. Staying under 2^30 pixels keeps the byte count below 4 GiB.
        const uint64_t pixels = uint64_t(m_PaddedWidth) * uint64_t(m_PaddedHeight + 1);
        if (pixels > uint64_t(std::numeric_limits<uint32_t>::max()) || pixels >= (uint64_t(1) << 30))
        {
            ErrorStringObject("integer overflow in multiplication", GetInstanceID());
            return;
        }
        m_ImageBlock = LabeledMalloc(size_t(pixels) * 4, 16, kMemTexture, kAllocateOptionReturnNullIfOutOfMemory);
        if (!m_ImageBlock)
            return;
        // Skips the extra row, which lies in front of the pixels. Freeing must therefore go
        // through m_ImageBlock, not this pointer.
        m_ImageBuffer = static_cast<uint32_t*>(m_ImageBlock) + m_PaddedWidth;
        std::fill(m_ImageBuffer, m_ImageBuffer + size_t(m_PaddedWidth) * size_t(m_PaddedHeight), kVideoTextureBlack);
    }
    CreateGfxTextureAndUploadData(false);
}

void BaseVideoTexture::ReleaseVideoMemory()
{
    if (m_ImageBlock)
        LabeledFree(m_ImageBlock, kMemTexture);
    m_ImageBlock = nullptr;
    m_ImageBuffer = nullptr;
}

void BaseVideoTexture::CreateGfxTextureAndUploadData(bool uploadImage)
{
    if (m_IsReadable)
    {
        // UploadGfxTexture takes a full texture's worth of pixels, so the buffer can be passed
        // directly only when the sizes match; a 641x361 buffer would be read past its end for a
        // 1024x512 texture. Otherwise black fills the whole texture and the frame is laid over it
        // on request.
        if (m_ImageBuffer && m_TextureWidth == m_PaddedWidth && m_TextureHeight == m_PaddedHeight)
            UploadGfxTexture(reinterpret_cast<const uint8_t*>(m_ImageBuffer));
        else
        {
            std::vector<uint32_t> black(size_t(m_TextureWidth) * size_t(m_TextureHeight), kVideoTextureBlack);
            UploadGfxTexture(reinterpret_cast<const uint8_t*>(black.data()));
            if (uploadImage)
                UploadTextureData();
        }
        m_DidUpdateThisFrame = true;
    }
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetTextureParams(GetTextureID(), kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false,
                                 GetActiveTextureColorSpace());
    // Limits sampling to the part that holds video: 640 / 1024 = 0.625 and 360 / 512 = 0.703125.
    // Users are notified afterwards so that they see the new scale.
    SetUVScale(float(m_VideoWidth) / float(m_TextureWidth), float(m_VideoHeight) / float(m_TextureHeight));
    NotifyUVScaleUsers();
}

void BaseVideoTexture::UploadGfxTexture(const uint8_t* pixels)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (!device)
        return;
    // The storage is replaced under the same ID, so a new size takes effect without GetTextureID()
    // changing.
    device->DeleteTexture(GetTextureID());
    device->UploadTexture2D(GetTextureID(), kTexDim2D, pixels, m_TextureWidth * m_TextureHeight * 4, m_TextureWidth,
                            m_TextureHeight, GetBufferTextureFormat(), 1, 1, 0, 0, GetActiveTextureColorSpace());
    Texture::EnterTextureID(GetTextureID(), this);
}

void BaseVideoTexture::UploadTextureData()
{
    uint32_t* buffer = GetImageBuffer();
    if (!buffer)
    {
        // A readable texture without a buffer had nothing to upload; one that is not readable gets
        // no buffer from InitVideoMemory and counts as updated.
        m_DidUpdateThisFrame = !m_IsReadable;
        return;
    }
    // The edge pixels repeated into the padding, so bilinear sampling at the video's edge does not bleed.
    const size_t pitch = size_t(m_PaddedWidth);
    if (m_VideoHeight < m_PaddedHeight)
        std::memcpy(buffer + size_t(m_VideoHeight) * pitch, buffer + size_t(m_VideoHeight - 1) * pitch, pitch * 4);
    // Covers the padded row as well, so the corner is filled: for 640x360, pixel (640, 360) ends
    // up equal to (639, 359).
    if (m_VideoWidth < m_PaddedWidth)
        for (int y = 0; y < m_PaddedHeight; ++y)
            buffer[size_t(y) * pitch + size_t(m_VideoWidth)] = buffer[size_t(y) * pitch + size_t(m_VideoWidth - 1)];
    if (GfxDevice* device = GetGfxDevicePtr())
        device->UploadTextureSubData2D(GetTextureID(), reinterpret_cast<const uint8_t*>(buffer),
                                       m_PaddedWidth * m_PaddedHeight * 4, 0, 0, 0, m_PaddedWidth, m_PaddedHeight,
                                       GetBufferTextureFormat(), GetActiveTextureColorSpace());
    m_DidUpdateThisFrame = true;
}

bool BaseVideoTexture::ExtractScaledImage(ImageReference& destination, int) const
{
    uint32_t* buffer = const_cast<BaseVideoTexture*>(this)->GetImageBuffer();
    if (!buffer)
        return false;
    // Video size with the padded row stride, 641 * 4 = 2564 bytes in the example, keeps the
    // padding out of the result.
    const ImageReference source(m_VideoWidth, m_VideoHeight, m_PaddedWidth * 4, GetBufferTextureFormat(), buffer);
    destination.BlitImage(source);
    return true;
}

void BaseVideoTexture::UpdateVideoTextures()
{
    // By index: a texture made during the pass is visited too, and nothing is copied each frame.
    std::vector<BaseVideoTexture*>& textures = VideoTextureList();
    for (size_t i = 0; i < textures.size(); ++i)
    {
        BaseVideoTexture* texture = textures[i];
        // Cleared before UpdateFrame, so that an upload made during it can set the flag again.
        texture->m_DidUpdateThisFrame = false;
        if (texture->IsPlaying())
            texture->UpdateFrame();
    }
}

void BaseVideoTexture::PauseVideoTextures()
{
    // A copy, so the loop stays valid if Pause() changes the list. No texture may be destroyed
    // during the pass, as the copy would still hold its pointer.
    const std::vector<BaseVideoTexture*> textures = VideoTextureList();
    for (BaseVideoTexture* texture : textures)
        texture->Pause();
}

void BaseVideoTexture::StopVideoTextures()
{
    const std::vector<BaseVideoTexture*> textures = VideoTextureList();
    for (BaseVideoTexture* texture : textures)
    {
        // Stopping comes first, so playback has been told to end before the GPU texture is
        // unloaded and uploaded anew.
        texture->Stop();
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
}
