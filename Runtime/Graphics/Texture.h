#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/NamedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class ImageReference;
class TextureUser;

// The sampler settings of a texture, serialized as "GLTextureSettings".
struct GLTextureSettings
{
    int32_t m_FilterMode = kTexFilterBilinear;
    // 0 turns anisotropic filtering off for the texture.
    int32_t m_Aniso = 1;
    // Not device sampler state: the texture's users apply it when they bind the texture.
    float m_MipBias = 0.0f;
    int32_t m_WrapMode = kTexWrapRepeat;

    static const char* GetTypeString() { return "GLTextureSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() { *this = GLTextureSettings(); }
    // Sends the settings to the current device, the anisotropy limited by the global limits.
    void Apply(TextureID texture, int dimension, bool hasMipMap, int colorSpace) const;
};

// The abstract base of every texture asset: sampler settings, the device texture it owns, the texel size, and
// the material slots that hold it. It also owns the process-wide texture state (master texture limit,
// anisotropic filtering mode and limits, and the map from device texture ids to textures).
class Texture : public NamedObject
{
    DECLARE_OBJECT_CLASS(Texture, NamedObject, 27)

    Texture(MemLabelId label, ObjectCreationMode mode);
    ~Texture() override;

    // Gives the device texture id back; answers true.
    bool ReleaseMainThreadResources() override { return ReleaseTextureID(); }
    void CheckConsistency() override;
    void Reset() override;
    bool IsSharedAssetData() const override { return true; }

    virtual int GetDimension() const = 0;
    // Copies the pixels of one image into a destination of any size.
    virtual bool ExtractScaledImage(ImageReference& destination, int imageIndex) const = 0;
    virtual TextureID GetTextureID() const { return m_TexID; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual bool CanUseNonPowerOfTwo() const { return false; }
    virtual int GetGLWidth() const { return GetDataWidth(); }
    virtual int GetGLHeight() const { return GetDataHeight(); }
    virtual bool HasMipMap() const = 0;
    virtual int CountMipmaps() const = 0;
    // The sampler settings to the device, then the mip bias to the users.
    virtual void ApplySettings();
    // Removes the device objects; force also removes what a subclass keeps otherwise.
    virtual void UnloadFromGfxDevice(bool force) = 0;
    // Recreates the device objects after an unload.
    virtual void UploadToGfxDevice() = 0;

    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    // Each stores the value and applies the settings when it changed.
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetAnisoLevel(int level);
    void SetMipBias(float bias);
    void SetLightmapFormat(int format);
    void SetColorSpace(int colorSpace);
    void SetColorSpaceNoApply(int colorSpace) { m_ColorSpace = colorSpace; }
    int GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    int GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    int GetAnisoLevel() const { return m_TextureSettings.m_Aniso; }
    int GetLightmapFormat() const { return m_LightmapFormat; }
    int GetStoredColorSpace() const { return m_ColorSpace; }
    // A texture whose pixels exist only on the device (a dynamic font's): reloads leave it alone unless forced.
    void SetIsUnreloadable(bool unreloadable) { m_IsUnreloadable = unreloadable; }
    bool IsUnreloadable() const { return m_IsUnreloadable; }
    // m_ColorSpace while the active colour space is Linear, else 0.
    int GetActiveTextureColorSpace() const;

    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    void SetTexelSize(float x, float y);
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }
    void SetUVScale(float x, float y);

    intptr_t GetNativeTexturePtr() const;
    intptr_t GetNativeTextureID() const;

    void AddTexEnvUser(TextureUser* user);
    void RemoveTexEnvUser(TextureUser* user, int index);
    void DetachTexEnvUsers();
    void NotifyTexEnvUsers();
    void NotifyUVScaleUsers();
    int GetTexEnvUserCount() const { return int(m_TexEnvUsers.size()); }
    TextureUser* GetTexEnvUser(int index) const { return m_TexEnvUsers[size_t(index)]; }

    static int GetMasterTextureLimit();
    static void SetMasterTextureLimit(int limit, bool reload);
    static void ReloadAllTextures(bool unload, bool upload, bool force);
    static void SetAnisotropicFiltering(int mode);
    static void ApplyAnisotropicFiltering(int mode, bool force);
    static int GetAnisotropicFilteringMode();
    static void SetGlobalAnisoLimits(int minimum, int maximum);
    static void GetGlobalAnisoLimits(int& minimum, int& maximum);
    // Back to the start-up values (tests).
    static void ResetGlobalTextureState();

    // The texture uploaded under a device texture id, or null.
    static Texture* FindTextureByID(TextureID id);
    static void EnterTextureID(TextureID id, Texture* texture);
    static void EraseTextureID(TextureID id);

    DECLARE_TRANSFER_FUNCTIONS()

protected:
    bool ReleaseTextureID();
    // The id taken at construction; one taken on first use when no device existed then (tools, tests).
    TextureID EnsureTextureID(TextureID& id);

    GLTextureSettings m_TextureSettings;
    TextureID m_TexID;
    int32_t m_LightmapFormat = 0;
    int32_t m_ColorSpace = 0;
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
    bool m_IsUnreloadable = false;

private:
    std::vector<TextureUser*> m_TexEnvUsers;
};

// Whether a typeless block of that length lies inside what is left of the object being read; text reads hold
// their blocks whole.
template <class TransferFunction>
bool TypelessDataFits(TransferFunction& transfer, int32_t length)
{
    if (length < 0)
        return false;
    if constexpr (requires { transfer.GetCachedReader(); })
    {
        auto& reader = transfer.GetCachedReader();
        const uint32_t position = reader.GetPosition();
        return position <= reader.GetRangeEnd() && uint32_t(length) <= reader.GetRangeEnd() - position;
    }
    return true;
}

// Mip-mapped textures need full non-power-of-two support; others any.
bool HasNPOTSupport(bool mipmapped);
// The loaded object, else the persistent store's.
Texture* ResolveTextureInstanceID(int instanceID);
// A new device texture id from the real device; 0 without a device.
TextureID CreateTextureIDOnRealDevice();
void FreeTextureIDOnRealDevice(TextureID id);
// Hooks of classes above this module that the reloads also reach (procedural materials, sprites); may be null.
struct TextureReloadHooks
{
    void (*reloadAllProceduralMaterials)(bool unload, bool upload) = nullptr;
    void (*markAllSpriteUVsDirty)() = nullptr;
};
void SetTextureReloadHooks(const TextureReloadHooks& hooks);
const TextureReloadHooks& GetTextureReloadHooks();
