#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"

class ProceduralMaterial;
struct GeneratedImage;

// The size and format of a texture's pixels (the baked copy, or what is on the device).
struct TextureParameters
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    // 60, one past the last format, is "no format".
    int32_t textureFormat = 60;

    static const char* GetTypeString() { return "TextureParameters"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    bool operator==(const TextureParameters&) const = default;
};

// One output of a procedural material. Until content arrives it shows a 1x1 placeholder; a baked CPU copy is
// uploaded at load; generated images arrive through the procedural-material queue and replace either.
class ProceduralTexture : public Texture
{
    DECLARE_OBJECT_CLASS(ProceduralTexture, Texture, 186)

    // Bits of the texture flags.
    enum
    {
        kUploaded = 0x2,
        kAssignPending = 0x4,
    };
    enum ContentState
    {
        kContentNone = 0,
        kContentPlaceholder = 1,
        kContentBaked = 3,
        kContentGenerated = 4,
    };
    static constexpr int32_t kNoTextureFormat = 60;

    ProceduralTexture(MemLabelId label, ObjectCreationMode mode);
    ~ProceduralTexture() override;

    static ProceduralTexture* CreateInstance(AwakeFromLoadMode mode, MemLabelId label);
    // A copy for a material instance: identifiers and formats, not pixels or sampler settings.
    static ProceduralTexture* Clone(const ProceduralTexture& source, ProceduralMaterial* material);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ThreadAwake() override { UpdateTextureFormat(); }
    bool IsSharedAssetData() const override { return false; }
    int GetDimension() const override { return kTexDim2D; }
    bool ExtractScaledImage(ImageReference&, int) const override { return false; }
    int GetDataWidth() const override { return m_UploadedImage.width; }
    int GetDataHeight() const override { return m_UploadedImage.height; }
    bool HasMipMap() const override { return m_UploadedImage.mipLevels != 1; }
    int CountMipmaps() const override { return m_UploadedImage.mipLevels; }
    void UnloadFromGfxDevice(bool force) override;
    void UploadToGfxDevice() override;

    // Main thread. A mip count of 0 is replaced by the full chain and stored back.
    void UploadGeneratedImage(GeneratedImage& image);
    void UploadBakedData();
    void UploadPlaceholder();
    void UpdateTextureFormat();
    void ResetGeneratedImage() { m_UploadedImage = TextureParameters(); }
    void AssignToMaterial();
    void AttachMaterial(ProceduralMaterial* material);
    void SetLinkedUID(uint32_t uid);

    ProceduralMaterial* GetOwner() const { return m_Owner; }
    int GetOwnerInstanceID() const { return m_ProcKitMaterial.GetInstanceID(); }
    uint64_t GetProcKitTextureUID() const { return m_ProcKitTextureUID; }
    void SetProcKitTextureUID(uint64_t uid) { m_ProcKitTextureUID = uid; }
    uint32_t GetPackageUID() const { return uint32_t(m_ProcKitTextureUID >> 32); }
    uint32_t GetLinkedUID() const { return uint32_t(m_ProcKitTextureUID); }
    uint32_t GetPreShuffleUID() const { return m_PreShuffleUID; }
    void SetPreShuffleUID(uint32_t uid) { m_PreShuffleUID = uid; }
    uint64_t GetAlphaSourceUID() const { return m_AlphaSourceUID; }
    void SetAlphaSourceUID(uint64_t uid) { m_AlphaSourceUID = uid; }
    int32_t GetUsageType() const { return m_Type; }
    void SetUsageType(int32_t type) { m_Type = type; }
    int32_t GetAlphaSource() const { return m_AlphaSource; }
    void SetAlphaSource(int32_t source) { m_AlphaSource = source; }
    bool GetAlphaSourceIsGrayscale() const { return m_AlphaSourceIsGrayscale; }
    void SetAlphaSourceIsGrayscale(bool grayscale) { m_AlphaSourceIsGrayscale = grayscale; }
    int32_t GetMipmapsRequested() const { return m_Mipmaps; }
    void SetMipmapsRequested(int32_t mipmaps) { m_Mipmaps = mipmaps; }
    int32_t GetOutputFormat() const { return m_Format; }
    // Refreshes the texture format.
    void SetOutputFormat(int32_t format);
    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    uint32_t GetTextureFlags() const { return m_TextureFlags; }
    int GetContentState() const { return m_ContentState; }
    const TextureParameters& GetUploadedImage() const { return m_UploadedImage; }
    const std::vector<uint8_t>& GetBakedData() const { return m_BakedData; }
    const TextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    void SetBakedData(std::vector<uint8_t> data, const TextureParameters& parameters);
    TextureID GetSourceTextureID() const { return m_SourceTextureID; }

    DECLARE_TRANSFER_FUNCTIONS()

private:
    void FinishUpload(int contentState, bool hasMipMap, int colorSpace);

    PPtr<ProceduralMaterial> m_ProcKitMaterial;
    ProceduralMaterial* m_Owner = nullptr;
    // The owner's instance ID: the owner may be destroyed first, so the destructor finds it by ID, not pointer.
    int m_OwnerInstanceID = 0;
    uint64_t m_ProcKitTextureUID = 0;
    uint32_t m_PreShuffleUID = 0;
    int32_t m_Type = 0;
    int32_t m_AlphaSource = 0;
    uint64_t m_AlphaSourceUID = 0;
    bool m_AlphaSourceIsGrayscale = true;
    int32_t m_Mipmaps = 0;
    uint32_t m_TextureFlags = 0;
    int32_t m_ContentState = kContentNone;
    int32_t m_Format = 0;
    TextureFormat m_TextureFormat = TextureFormat::RGBA32;
    TextureParameters m_UploadedImage;
    std::vector<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    TextureID m_SourceTextureID;
};

// The texture format the kit is asked for, by output format 0..3.
TextureFormat TextureFormatForOutputFormat(int32_t format);
