/*
 * Keeps a texture's device copy filled from one of three sources: a one-texel placeholder, baked
 * bytes, or an image generated for it. Loading uploads baked bytes if there are some and the
 * placeholder otherwise; a generated image later replaces either. m_ContentState records which
 * source is showing, kUploaded whether a device texture exists, and m_UploadedImage the size and
 * format of the last baked or generated upload. A clone also remembers its source's texture ID, so
 * that its first generated image can take over the source's slots in the owning material.
 */
#include "Runtime/ProceduralMaterial/ProceduralTexture.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterialQueue.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(ProceduralTexture)

template <class TransferFunction>
void TextureParameters::Transfer(TransferFunction& transfer)
{
    TRANSFER(width);
    TRANSFER(height);
    TRANSFER(mipLevels);
    TRANSFER(textureFormat);
}
INSTANTIATE_TEMPLATE_TRANSFER(TextureParameters)

TextureFormat TextureFormatForOutputFormat(int32_t format)
{
    switch (format)
    {
    case 1:
    case 3:
        return TextureFormat::RGBA32;
    case 2:
        return TextureFormat::PVRTC_RGB4;
    // Takes 0 as well as unknown values, so every input yields a usable format: 0 and 7 both give
    // PVRTC_RGBA4.
    default:
        return TextureFormat::PVRTC_RGBA4;
    }
}

ProceduralTexture::ProceduralTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
}

ProceduralTexture::~ProceduralTexture()
{
    // The owner is looked up again by ID because the material may already be gone, which would
    // leave m_Owner dangling. Without a recorded owner ID the serialized reference supplies it.
    const int ownerID = m_OwnerInstanceID != 0 ? m_OwnerInstanceID : m_ProcKitMaterial.GetInstanceID();
    m_Owner = nullptr;
    if (Object* object = FindLoadedObjectLocked(ownerID);
        object != nullptr && object->IsDerivedFrom(ProceduralMaterial::kClassID))
        m_Owner = static_cast<ProceduralMaterial*>(object);
    // The registry lock stays held (destruction does not always hold it, so it cannot be dropped here): the
    // worker never takes it, so waiting for the worker cannot deadlock on it.
    if (ProceduralMaterialQueue* queue = GetProceduralMaterialQueue())
        queue->DetachTexture(*this);
    UnloadFromGfxDevice(false);
    m_BakedData.clear();
}

ProceduralTexture* ProceduralTexture::CreateInstance(AwakeFromLoadMode mode, MemLabelId label)
{
    ProceduralTexture* texture = CreateObjectFromCode<ProceduralTexture>(label);
    if (texture == nullptr)
        return nullptr;
    // Reset must precede the awake call, which reads the baked parameters and content state to
    // choose the first upload.
    texture->Reset();
    texture->AwakeFromLoad(mode);
    return texture;
}

ProceduralTexture* ProceduralTexture::Clone(const ProceduralTexture& source, ProceduralMaterial* material)
{
    // The new texture is awakened before any field is copied, so it starts without the source's
    // baked bytes and waits for its own generated image.
    ProceduralTexture* clone = CreateInstance(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (clone == nullptr)
        return nullptr;
    clone->m_ProcKitMaterial = PPtr<ProceduralMaterial>::FromInstanceID(material != nullptr ? material->GetInstanceID() : 0);
    clone->m_Owner = material;
    clone->m_OwnerInstanceID = material != nullptr ? material->GetInstanceID() : 0;
    clone->m_ProcKitTextureUID = source.m_ProcKitTextureUID;
    clone->m_Type = source.m_Type;
    clone->m_AlphaSource = source.m_AlphaSource;
    clone->m_AlphaSourceUID = source.m_AlphaSourceUID;
    clone->m_AlphaSourceIsGrayscale = source.m_AlphaSourceIsGrayscale;
    clone->m_Mipmaps = source.m_Mipmaps;
    clone->m_Format = source.m_Format;
    clone->m_TextureFormat = source.m_TextureFormat;
    // AssignToMaterial compares this ID with the material's slots to find those that still show
    // the source.
    clone->m_SourceTextureID = source.GetTextureID();
    clone->SetName(source.GetName());
    // Stays set until a generated image has been uploaded and assigned, so the material keeps
    // showing the source's texture instead of a placeholder.
    clone->m_TextureFlags |= kAssignPending;
    clone->SetLightmapFormat(source.GetLightmapFormat());
    clone->SetColorSpace(source.GetStoredColorSpace());
    return clone;
}

void ProceduralTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode & 0x2) == 0)
        m_ProcKitMaterial.ResolveAs(ProceduralMaterial::kClassID);
    if (m_BakedParameters.width != 0 && !m_BakedData.empty())
    {
        // Baked bytes may replace nothing or a placeholder, but not a generated image or baked
        // content already on the device.
        if (m_ContentState == kContentNone || m_ContentState == kContentPlaceholder)
            UploadBakedData();
    }
    else if (m_ContentState == kContentNone)
        UploadPlaceholder();
    // Baked uploads use the format in their own parameters; the one derived here is for generated
    // images.
    UpdateTextureFormat();
}

// Derives m_TextureFormat from m_Format, so it has to run after each change of m_Format.
void ProceduralTexture::UpdateTextureFormat()
{
    m_TextureFormat = TextureFormatForOutputFormat(m_Format);
    if (m_LightmapFormat == 3)
        m_LightmapFormat = 4;
    if ((m_LightmapFormat == 3 || m_LightmapFormat == 4) && m_TextureFormat == TextureFormat::DXT1)
        m_TextureFormat = TextureFormat::DXT5;
}

void ProceduralTexture::SetOutputFormat(int32_t format)
{
    // Values outside 0 to 3 become 0. Nothing is uploaded here; the next generated image notices a
    // changed format and recreates the device texture.
    m_Format = format >= 0 && format <= 3 ? format : 0;
    UpdateTextureFormat();
}

// Only stores the bytes. They are checked against the parameters when UploadBakedData runs.
void ProceduralTexture::SetBakedData(std::vector<uint8_t> data, const TextureParameters& parameters)
{
    m_BakedData = std::move(data);
    m_BakedParameters = parameters;
}

// Common end of the baked and placeholder uploads. m_TexID must already be assigned, since the
// registration and the sampler settings both use it.
void ProceduralTexture::FinishUpload(int contentState, bool hasMipMap, int colorSpace)
{
    EnterTextureID(m_TexID, this);
    m_TextureFlags |= kUploaded;
    m_ContentState = contentState;
    m_TextureSettings.Apply(m_TexID, kTexDim2D, hasMipMap, colorSpace);
}

void ProceduralTexture::UploadGeneratedImage(GeneratedImage& image)
{
    // The real count is written back into the image, because the size calculation and the upload
    // below need it. A 256x256 image with count 0 gets 9 levels, from 256 down to 1.
    if (image.mipCount == 0)
        image.mipCount = uint8_t(CalculateMipMapCount(image.width, image.height, 1));
    // Becomes false only if width, height, level count and format all equal those of the last
    // upload. Any difference unloads the old texture first: 256x256 after 512x512 is created anew.
    bool recreate = true;
    if (image.width == m_UploadedImage.width && image.height == m_UploadedImage.height &&
        image.mipCount == m_UploadedImage.mipLevels)
    {
        recreate = false;
        if (int32_t(m_TextureFormat) != m_UploadedImage.textureFormat)
        {
            UnloadFromGfxDevice(false);
            recreate = true;
        }
    }
    else
        UnloadFromGfxDevice(false);
    const int32_t size = CalculateMipChainSize(image.width, image.height, m_TextureFormat, image.mipCount);
    // Stops the device from reading past the buffer. A 256x256 RGBA32 chain of 9 levels needs
    // 349524 bytes, so a buffer holding just the top level, 262144 bytes, is refused. Testing size
    // <= 0 first keeps the unsigned cast from turning a negative size into a huge one.
    if (image.pixels == nullptr || size <= 0 || uint32_t(size) > image.byteCount)
    {
        ErrorStringObject("Generated procedural image is smaller than its size and format need", GetInstanceID());
        return;
    }
    const int colorSpace = GetActiveTextureColorSpace();
    EnsureTextureID(m_TexID);
    // The master limit is capped at the last level so that at least one remains: a limit of 3
    // becomes 0 for a single-level image and stays 3 for one with 9 levels.
    if (GfxDevice* device = GetGfxDevicePtr())
        device->UploadTexture2D(m_TexID, kTexDim2D, image.pixels, size, image.width, image.height, m_TextureFormat,
                                image.mipCount, recreate ? 1u : 0u,
                                std::min(GetMasterTextureLimit(), int(image.mipCount) - 1), m_LightmapFormat,
                                colorSpace);
    EnterTextureID(m_TexID, this);
    m_TextureFlags |= kUploaded;
    m_UploadedImage = {image.width, image.height, image.mipCount, int32_t(m_TextureFormat)};
    SetTexelSize(1.0f / float(image.width), 1.0f / float(image.height));
    // Only the two uncompressed formats are copied. The copy goes into m_BakedData, from where
    // UploadToGfxDevice can restore the image without generating it again.
    if (m_Owner != nullptr && (m_Owner->GetFlags() & ProceduralMaterial::kKeepCPUCopy) != 0 &&
        (m_TextureFormat == TextureFormat::RGBA32 || m_TextureFormat == TextureFormat::ARGB32))
    {
        // The whole chain: the parameters name every level, and a baked upload sends what they name.
        m_BakedData.assign(image.pixels, image.pixels + size);
        m_BakedParameters = m_UploadedImage;
    }
    // A clone enters the material's slots only now, when it has real content to show.
    if ((m_TextureFlags & kAssignPending) != 0)
        AssignToMaterial();
    m_TextureSettings.Apply(m_TexID, kTexDim2D, image.mipCount != 1, colorSpace);
    m_ContentState = kContentGenerated;
}

void ProceduralTexture::UploadBakedData()
{
    UnloadFromGfxDevice(false);
    const TextureParameters& p = m_BakedParameters;
    const int32_t size = CalculateMipChainSize(p.width, p.height, p.textureFormat, p.mipLevels);
    // The bytes and parameters come from serialized data or SetBakedData and may disagree. Surplus
    // bytes are accepted, missing ones are not.
    if (!IsValidTextureFormat(p.textureFormat) || p.width <= 0 || p.height <= 0 || p.mipLevels <= 0 || size <= 0 ||
        uint32_t(size) > m_BakedData.size())
    {
        ErrorStringObject("Baked procedural texture data does not match its parameters", GetInstanceID());
        m_BakedData.clear();
        return;
    }
    const int colorSpace = GetActiveTextureColorSpace();
    EnsureTextureID(m_TexID);
    if (GfxDevice* device = GetGfxDevicePtr())
        device->UploadTexture2D(m_TexID, kTexDim2D, m_BakedData.data(), int(m_BakedData.size()), p.width, p.height,
                                p.textureFormat, p.mipLevels, 1u, 0, m_LightmapFormat, colorSpace);
    FinishUpload(kContentBaked, p.mipLevels != 1, colorSpace);
    m_UploadedImage = p;
    SetTexelSize(1.0f / float(p.width), 1.0f / float(p.height));
    // Frees the CPU copy but keeps m_BakedParameters: a nonzero width with no bytes tells
    // UploadToGfxDevice to reload them from disk.
    m_BakedData.clear();
    m_BakedData.shrink_to_fit();
}

void ProceduralTexture::UploadPlaceholder()
{
    UnloadFromGfxDevice(false);
    // ARGB32 bytes: opaque blue.
    static const uint8_t kTexel[4] = {0xFF, 0x00, 0x00, 0xFF};
    EnsureTextureID(m_TexID);
    if (GfxDevice* device = GetGfxDevicePtr())
        device->UploadTexture2D(m_TexID, kTexDim2D, kTexel, 4, 1, 1, TextureFormat::ARGB32, 1, 1u, 0,
                                m_LightmapFormat, 0);
    // The placeholder state lets a later AwakeFromLoad replace this texel with baked bytes.
    FinishUpload(kContentPlaceholder, false, 0);
}

void ProceduralTexture::UnloadFromGfxDevice(bool)
{
    // Makes repeated calls harmless, so each upload path can unload without checking first.
    if ((m_TextureFlags & kUploaded) == 0)
        return;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->DeleteTexture(m_TexID);
    // m_TexID is not reset, so the next upload can reuse the same ID.
    m_TextureFlags &= ~uint32_t(kUploaded);
    m_ContentState = kContentNone;
}

void ProceduralTexture::UploadToGfxDevice()
{
    // A zero width means no baked image was ever described, so there is nothing to restore.
    if (m_BakedParameters.width == 0)
        return;
    if (!m_BakedData.empty())
    {
        UploadBakedData();
        return;
    }
    // The bytes were released after an earlier upload; only a persistent object has a file to read
    // them from again.
    if (PersistentManager* manager = GetPersistentManager(); manager != nullptr && IsPersistent())
        manager->ReloadObjectFromDisk(this);
}

void ProceduralTexture::AssignToMaterial()
{
    // The pending flag stays set here, so a later upload tries again once AttachMaterial has
    // supplied an owner.
    if (m_Owner == nullptr)
        return;
    Tintora::PropertySheet& sheet = m_Owner->GetWritableProperties();
    // Matching slots are collected first because SetTexture writes to the material's properties,
    // which must not change while they are being walked.
    std::vector<int> names;
    for (const auto& [name, entry] : sheet.GetTextures())
        if (entry.texEnv != nullptr && m_SourceTextureID.m_ID != 0 &&
            entry.texEnv->textureID == uint32_t(m_SourceTextureID.m_ID))
            names.push_back(name);
    for (int name : names)
    {
        FastPropertyName property;
        property.index = name;
        m_Owner->SetTexture(property, this);
    }
    m_TextureFlags &= ~uint32_t(kAssignPending);
}

void ProceduralTexture::AttachMaterial(ProceduralMaterial* material)
{
    // The first material attached stays the owner and later calls are ignored. The ID is stored
    // beside the pointer for the destructor's lookup.
    if (m_Owner == nullptr)
    {
        m_Owner = material;
        m_OwnerInstanceID = material != nullptr ? material->GetInstanceID() : 0;
    }
}

void ProceduralTexture::SetLinkedUID(uint32_t uid)
{
    // Replaces the low 32 bits and keeps the high ones: 0x0000000700000001 with uid 5 becomes
    // 0x0000000700000005.
    m_ProcKitTextureUID = (m_ProcKitTextureUID & 0xFFFFFFFF00000000ull) | uid;
}

template <class TransferFunction>
void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    // The order of these calls and the Align steps define the serialized layout, so moving one
    // changes how existing data is read.
    Super::Transfer(transfer);
    TRANSFER(m_ProcKitMaterial);
    TRANSFER(m_ProcKitTextureUID);
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    TRANSFER(m_AlphaSourceUID);
    transfer.Transfer(m_AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    transfer.Align();
    TRANSFER(m_Mipmaps);
    transfer.Transfer(m_Format, "Format");
    TRANSFER(m_TextureSettings);
    TRANSFER(m_BakedData);
    transfer.Align();
    TRANSFER(m_BakedParameters);
    TRANSFER(m_LightmapFormat);
    TRANSFER(m_ColorSpace);
    // Guards against out-of-range values in loaded data, by the same rule as SetOutputFormat. The
    // texture format is derived later, in AwakeFromLoad.
    if (m_Format < 0 || m_Format > 3)
        m_Format = 0;
}

IMPLEMENT_TRANSFER_FUNCTIONS(ProceduralTexture)
