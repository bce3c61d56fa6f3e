/*
 * Keeps six square faces in the CPU copy inherited from Texture2D and hands them to the device in
 * one call. InitTexture checks the shape before the base class sets up the storage, RebuildMipMap
 * fills the lower levels face by face, and UploadTexture sends the result. The methods share
 * m_TexData and m_CompleteImageSize, the byte size of one face, so both have to describe the same
 * data whenever an upload runs.
 */
#include "Runtime/Graphics/Cubemap.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/BitUtility.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(Cubemap)

namespace
{
constexpr int kFaceCount = 6;
} // namespace

Cubemap::Cubemap(MemLabelId label, ObjectCreationMode mode) : Texture2D(label, mode)
{
    m_SourceTextures.resize(kFaceCount);
}

Cubemap::~Cubemap() = default;

bool Cubemap::InitTexture(int width, int height, TextureFormat format, int flags, int, intptr_t nativeTexture)
{
    if (!IsPowerOfTwoOrZero(width) || !IsPowerOfTwoOrZero(height))
    {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorStringObject("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, kFaceCount, nativeTexture);
}

void Cubemap::UploadTexture(bool recreate)
{
    if (GetGLWidth() != GetGLHeight() || m_ImageCount != kFaceCount)
    {
        ErrorStringObject("GetGLWidth() != GetGLHeight() || m_ImageCount != 6", GetInstanceID());
        // The device reads six faces: fewer images cannot be uploaded as they are.
        if (m_ImageCount < kFaceCount)
            return;
    }
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || m_TexData == nullptr)
        return;
    EnsureTextureID(m_TexID);
    // A first upload sets the flag even without recreate, since m_TextureUploaded is still false
    // then. Later uploads pass 0 unless the caller asks for a recreate.
    const uint32_t flags = recreate || !m_TextureUploaded ? 1u : 0u;
    device->UploadTextureCube(m_TexID, m_TexData, m_CompleteImageSize * kFaceCount, m_CompleteImageSize,
                              GetGLWidth(), m_TextureFormat, CountMipmaps(), flags, UploadColorSpace());
    EnterTextureID(m_TexID, this);
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    m_TextureUploaded = true;
    // Freeing has to wait until the device call above has read m_TexData. The size is cleared with
    // it, so it does not go on describing memory that was given up.
    if (!m_IsReadable)
    {
        FreeTextureData();
        m_CompleteImageSize = 0;
    }
}

void Cubemap::RebuildMipMap()
{
    if (m_TexData == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_ImageCount != kFaceCount)
    {
        ErrorStringObject("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    // Each face builds its chain from its own level 0, so no filtering runs across a cube edge.
    // m_Width also serves as the height because faces are square.
    for (int face = 0; face < kFaceCount; ++face)
        CreateMipMap(GetRawImageData(face), m_Width, m_Width, 1, m_TextureFormat);
}

template <class TransferFunction>
void Cubemap::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of these calls is the serialized layout: base fields, source textures, then
    // padding.
    TRANSFER(m_SourceTextures);
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(Cubemap)

Cubemap* NewCubemapObject(AwakeFromLoadMode mode, MemLabelId label)
{
    Cubemap* texture = CreateObjectFromCode<Cubemap>(label);
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->AwakeFromLoad(mode);
    return texture;
}
