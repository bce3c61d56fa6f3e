#include "Runtime/Graphics/Texture.h"

#include <algorithm>
#include <map>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/TextureUser.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_ABSTRACT_OBJECT_CLASS(Texture)

namespace
{
constexpr int kLinearColorSpace = 1;
constexpr int kForcedMinimumAniso = 9;
constexpr int kMaximumAniso = 16;

struct GlobalTextureState
{
    int masterTextureLimit = 0;
    int anisoMode = 1;
    int userMinAniso = 1;
    int userMaxAniso = 16;
    std::map<int32_t, Texture*> textureIDMap;
    TextureReloadHooks hooks;
};

GlobalTextureState& State()
{
    static GlobalTextureState state;
    return state;
}

void RunReloadHooks(bool unload, bool upload)
{
    const TextureReloadHooks& hooks = State().hooks;
    if (hooks.reloadAllProceduralMaterials != nullptr)
        hooks.reloadAllProceduralMaterials(unload, upload);
    if (hooks.markAllSpriteUVsDirty != nullptr)
        hooks.markAllSpriteUVsDirty();
}

std::vector<Texture*> CollectReloadableTextures(bool sorted)
{
    std::vector<int> ids;
    Object::CollectObjectIDsOfClass(Texture::kClassID, &ids, sorted);
    std::vector<Texture*> textures;
    for (int id : ids)
    {
        Texture* texture = ResolveTextureInstanceID(id);
        if (texture != nullptr && !texture->IsDerivedFrom(kProceduralTextureClassID))
            textures.push_back(texture);
    }
    return textures;
}
} // namespace

template <class TransferFunction>
void GLTextureSettings::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_FilterMode);
    TRANSFER(m_Aniso);
    TRANSFER(m_MipBias);
    TRANSFER(m_WrapMode);
}
template void GLTextureSettings::Transfer(BinaryWriteTransfer&);
template void GLTextureSettings::Transfer(BinaryReadTransfer&);
template void GLTextureSettings::Transfer(PPtrRemapTransfer&);
template void GLTextureSettings::Transfer(TypeTreeBuilder&);
template void GLTextureSettings::Transfer(TextReadTransfer&);
template void GLTextureSettings::Transfer(TextWriteTransfer&);

void GLTextureSettings::Apply(TextureID texture, int dimension, bool hasMipMap, int colorSpace) const
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    int aniso = 1;
    if (m_Aniso != 0 && m_FilterMode != kTexFilterNearest)
    {
        const GlobalTextureState& state = State();
        aniso = std::min(std::max(m_Aniso, state.userMinAniso), state.userMaxAniso);
    }
    device->SetTextureParams(texture, TextureDimension(dimension), TextureFilterMode(m_FilterMode),
                             TextureWrapMode(m_WrapMode), aniso, hasMipMap, colorSpace);
}

TextureID CreateTextureIDOnRealDevice()
{
    if (GetGfxDevicePtr() == nullptr)
        return TextureID();
    return GetRealGfxDevice().CreateTextureID();
}

void FreeTextureIDOnRealDevice(TextureID id)
{
    if (id.m_ID != 0 && GetGfxDevicePtr() != nullptr)
        GetRealGfxDevice().FreeTextureID(id);
}

bool HasNPOTSupport(bool mipmapped)
{
    const int support = GetGraphicsCaps().npotSupport;
    return mipmapped ? support == kNPOTFull : support != kNPOTNone;
}

Texture* ResolveTextureInstanceID(int instanceID)
{
    Object* object = FindLoadedObject(instanceID);
    if (object == nullptr)
        object = LoadPersistentObject(instanceID);
    return object != nullptr && object->IsDerivedFrom(Texture::kClassID) ? static_cast<Texture*>(object) : nullptr;
}

void SetTextureReloadHooks(const TextureReloadHooks& hooks)
{
    State().hooks = hooks;
}

const TextureReloadHooks& GetTextureReloadHooks()
{
    return State().hooks;
}

Texture::Texture(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    m_TexID = CreateTextureIDOnRealDevice();
}

Texture::~Texture()
{
    ReleaseTextureID();
}

TextureID Texture::EnsureTextureID(TextureID& id)
{
    if (id.m_ID == 0)
        id = CreateTextureIDOnRealDevice();
    return id;
}

bool Texture::ReleaseTextureID()
{
    EraseTextureID(m_TexID);
    FreeTextureIDOnRealDevice(m_TexID);
    m_TexID = TextureID();
    DetachTexEnvUsers();
    return true;
}

void Texture::CheckConsistency()
{
    Super::CheckConsistency();
    m_TextureSettings.m_FilterMode = std::clamp(m_TextureSettings.m_FilterMode, 0, 2);
    m_TextureSettings.m_WrapMode = std::clamp(m_TextureSettings.m_WrapMode, 0, 1);
}

void Texture::Reset()
{
    Super::Reset();
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

int Texture::GetActiveTextureColorSpace() const
{
    return GetActiveColorSpace() == kLinearColorSpace ? m_ColorSpace : 0;
}

void Texture::ApplySettings()
{
    m_TextureSettings.Apply(GetTextureID(), GetDimension(), HasMipMap(), GetActiveTextureColorSpace());
    NotifyTexEnvUsers();
}

void Texture::SetFilterMode(int mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetAnisoLevel(int level)
{
    if (m_TextureSettings.m_Aniso == level)
        return;
    m_TextureSettings.m_Aniso = level;
    ApplySettings();
}

void Texture::SetMipBias(float bias)
{
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplySettings();
}

void Texture::SetLightmapFormat(int format)
{
    if (m_LightmapFormat == format)
        return;
    m_LightmapFormat = format;
    ApplySettings();
}

void Texture::SetColorSpace(int colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

void Texture::SetTexelSize(float x, float y)
{
    m_TexelSizeX = x;
    m_TexelSizeY = y;
}

void Texture::SetUVScale(float x, float y)
{
    m_UVScaleX = x;
    m_UVScaleY = y;
}

intptr_t Texture::GetNativeTexturePtr() const
{
    GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr ? device->GetNativeTextureID(m_TexID) : 0;
}

intptr_t Texture::GetNativeTextureID() const
{
    GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr ? device->LookupTexture(m_TexID) : 0;
}

void Texture::AddTexEnvUser(TextureUser* user)
{
    user->m_UserTexture = this;
    user->m_UserIndex = int(m_TexEnvUsers.size());
    if (m_TexEnvUsers.size() == m_TexEnvUsers.capacity())
        m_TexEnvUsers.reserve(std::max<size_t>(1, m_TexEnvUsers.capacity() * 2));
    m_TexEnvUsers.push_back(user);
}

void Texture::RemoveTexEnvUser(TextureUser* user, int index)
{
    if (index < 0 || size_t(index) >= m_TexEnvUsers.size() || m_TexEnvUsers[size_t(index)] != user)
        return;
    TextureUser* last = m_TexEnvUsers.back();
    m_TexEnvUsers[size_t(index)] = last;
    last->m_UserTexture = this;
    last->m_UserIndex = index;
    m_TexEnvUsers.pop_back();
    user->m_UserTexture = nullptr;
    user->m_UserIndex = 0;
}

void Texture::DetachTexEnvUsers()
{
    for (TextureUser* user : m_TexEnvUsers)
    {
        user->m_UserTexture = nullptr;
        user->m_UserIndex = 0;
    }
    std::vector<TextureUser*>().swap(m_TexEnvUsers);
}

void Texture::NotifyTexEnvUsers()
{
    for (TextureUser* user : m_TexEnvUsers)
        user->SetMipBias(m_TextureSettings.m_MipBias);
}

void Texture::NotifyUVScaleUsers()
{
    for (TextureUser* user : m_TexEnvUsers)
        user->SetUVScale(m_UVScaleX, m_UVScaleY);
}

int Texture::GetMasterTextureLimit()
{
    return State().masterTextureLimit;
}

void Texture::SetMasterTextureLimit(int limit, bool reload)
{
    if (State().masterTextureLimit == limit)
        return;
    State().masterTextureLimit = limit;
    if (!reload)
        return;
    for (Texture* texture : CollectReloadableTextures(false))
    {
        if (texture->IsUnreloadable())
            continue;
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
    RunReloadHooks(true, true);
}

void Texture::ReloadAllTextures(bool unload, bool upload, bool force)
{
    for (Texture* texture : CollectReloadableTextures(true))
    {
        if (texture->IsUnreloadable() && !force)
            continue;
        if (unload)
        {
            texture->UnloadFromGfxDevice(force);
            texture->DetachTexEnvUsers();
        }
        if (upload)
            texture->UploadToGfxDevice();
    }
    RunReloadHooks(unload, upload);
}

void Texture::SetAnisotropicFiltering(int mode)
{
    ApplyAnisotropicFiltering(mode, false);
}

void Texture::ApplyAnisotropicFiltering(int mode, bool force)
{
    GlobalTextureState& state = State();
    if (mode == state.anisoMode && !force)
        return;
    state.anisoMode = mode;
    if (mode == 0)
        SetGlobalAnisoLimits(1, 1);
    else if (mode == 2)
        SetGlobalAnisoLimits(kForcedMinimumAniso, kMaximumAniso);
    else
        SetGlobalAnisoLimits(1, kMaximumAniso);
    std::vector<Object*> textures;
    Object::CollectObjectsOfClass(kClassID, &textures, false);
    for (Object* object : textures)
        static_cast<Texture*>(object)->ApplySettings();
}

int Texture::GetAnisotropicFilteringMode()
{
    return State().anisoMode;
}

void Texture::SetGlobalAnisoLimits(int minimum, int maximum)
{
    State().userMinAniso = minimum;
    State().userMaxAniso = maximum;
    if (minimum <= 0)
        ErrorString("gUserMinAniso < 1");
    if (maximum > kMaximumAniso)
        ErrorString("gUserMaxAniso > 16");
}

void Texture::GetGlobalAnisoLimits(int& minimum, int& maximum)
{
    minimum = State().userMinAniso;
    maximum = State().userMaxAniso;
}

void Texture::ResetGlobalTextureState()
{
    GlobalTextureState& state = State();
    state.masterTextureLimit = 0;
    state.anisoMode = 1;
    state.userMinAniso = 1;
    state.userMaxAniso = kMaximumAniso;
}

Texture* Texture::FindTextureByID(TextureID id)
{
    auto it = State().textureIDMap.find(id.m_ID);
    return it != State().textureIDMap.end() ? it->second : nullptr;
}

void Texture::EnterTextureID(TextureID id, Texture* texture)
{
    if (id.m_ID != 0)
        State().textureIDMap.emplace(id.m_ID, texture);
}

void Texture::EraseTextureID(TextureID id)
{
    if (id.m_ID != 0)
        State().textureIDMap.erase(id.m_ID);
}

template <class TransferFunction>
void Texture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(Texture)
