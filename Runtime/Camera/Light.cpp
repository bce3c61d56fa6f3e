/*
 * Holds a light's settings and keeps what is derived from them in step: final colour, spot
 * factors, light texture, shader keyword, halo and flare. Most setters store a value and run
 * Precalc, which recomputes the derived state and ends by refreshing the halo and flare. World
 * position and matrix are cached separately by UpdateWorldTransform, which has to run before
 * anything that places the light. The device's vertex light is built lazily, guarded by
 * m_VertexLightValid, while the shader path reads the Precalc results directly.
 */
#include "Runtime/Camera/Light.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(Light)

namespace
{
constexpr int kCubemapClassID = 89;
constexpr int kLinearColorSpaceForLights = 1;
// Layers 1 and 2, whose colliders do not hide a flare.
constexpr int kFlareIgnoredLayers = 6;
// The five low global keyword bits, which SetLightKeyword clears before it sets the light's own.
constexpr uint32_t kLightKeywordBits = 0x1Fu;

Transform* LightTransform(const Light& light)
{
    Orrin::GameObject* go = light.GetGameObjectPtr();
    return go != nullptr ? go->GetTransformComponent() : nullptr;
}

bool IsLightActiveAndEnabled(const Light& light)
{
    Orrin::GameObject* go = light.GetGameObjectPtr();
    return go != nullptr && go->IsActiveInHierarchy() && light.GetEnabled();
}

// A light without a game object counts as layer 0 and gives mask 1; layer 5 gives 32, and a layer
// outside 0 to 31 gives an empty mask.
int LightLayerMask(const Light& light)
{
    Orrin::GameObject* go = light.GetGameObjectPtr();
    const int layer = go != nullptr ? int(go->GetLayer()) : 0;
    return layer >= 0 && layer < 32 ? int(1u << layer) : 0;
}
} // namespace

// Width and height of a texture object; false when it is not a texture.
bool GetTextureSize(Object& object, int& width, int& height)
{
    if (!object.IsDerivedFrom(Texture::kClassID))
        return false;
    const Texture& texture = static_cast<const Texture&>(object);
    width = texture.GetDataWidth();
    height = texture.GetDataHeight();
    return true;
}

// Instance id of the built-in point-light attenuation texture, 0 when absent.
int AttenuationTextureID()
{
    Texture2D* texture = GetBuiltinAttenuationTexture();
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

// Does nothing when the halo manager is already gone; callers clear their handle either way.
void DeleteLightHalo(int handle)
{
    if (HaloManager* manager = GetHaloManager())
        manager->DeleteHalo(handle);
}

template <class TransferFunction>
void ShadowSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Type, "m_Type", kSimpleEditorMetaFlag);
    transfer.Transfer(m_Resolution, "m_Resolution");
    transfer.Transfer(m_Strength, "m_Strength");
    transfer.Transfer(m_Bias, "m_Bias");
    transfer.Transfer(m_Softness, "m_Softness");
    transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
}

// The two spot factors are the cotangent and inverse cosine of 15 degrees, half the default spot
// angle, so they agree with it before Precalc first runs. Handle 0 means no halo, while for flares
// it is -1.
Light::Light(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_WorldToLight(Matrix4x4f::identity), m_WorldPosition(0, 0, 0),
      m_Color(1, 1, 1, 1), m_FinalColor(1, 1, 1, 1), m_Intensity(1), m_Range(10), m_SpotAngle(30), m_CookieSize(10),
      m_CotanHalfSpotAngle(3.7320509f), m_InvCosHalfSpotAngle(1.0352762f), m_RenderMode(kLightRenderModeAuto),
      m_Lightmapping(kLightmappingAuto), m_Type(kLightPoint), m_DrawHalo(false), m_ActuallyLightmapped(false),
      m_LightTexture(0), m_LightTextureMode(kLightTexturePoint), m_LightKeyword(kLightKeywordDirectional),
      m_HaloHandle(0), m_FlareHandle(-1), m_VertexLightValid(false)
{
    m_VertexLight.position[0] = m_VertexLight.position[1] = m_VertexLight.position[2] = 0.0f;
    m_VertexLight.position[3] = 1.0f;
    m_VertexLight.spotDirection[0] = m_VertexLight.spotDirection[1] = 0.0f;
    m_VertexLight.spotDirection[2] = m_VertexLight.spotDirection[3] = 1.0f;
    m_VertexLight.color[0] = m_VertexLight.color[1] = m_VertexLight.color[2] = 0.0f;
    m_VertexLight.color[3] = 1.0f;
    m_VertexLight.range = m_VertexLight.quadAtten = m_VertexLight.spotAngle = 0.0f;
    m_VertexLight.type = kLightDirectional;
}

// RemoveFromManager makes the same call, so RemoveLight has to accept a light that it no longer
// holds.
Light::~Light()
{
    GetLightManager().RemoveLight(this);
}

void Light::InitializeClass()
{
    // The data builder registers classes without a message table; its lights never move.
    if (kOnTransformChanged.index >= 0)
        AddMessageCallback(kClassID, kOnTransformChanged, &MessageHandlerNoPayload<Light, &Light::OnTransformChanged>,
                           kMessageParameterInt);
}

// Restores settings and the two spot factors only. Final colour, light texture and keyword follow
// at the next Precalc.
void Light::Reset()
{
    Super::Reset();
    m_Shadows = ShadowSettings();
    m_Color = ColorRGBAf(1, 1, 1, 1);
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_Lightmapping = kLightmappingAuto;
    m_CotanHalfSpotAngle = 3.7320509f;
    m_InvCosHalfSpotAngle = 1.0352762f;
    m_RenderMode = kLightRenderModeAuto;
    m_DrawHalo = false;
    m_Type = kLightPoint;
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    if (Object* cookie = m_Cookie.ResolveAs(TextureReferenceClass::kClassID))
    {
        const bool isCube = cookie->GetClassID() == kCubemapClassID;
        // Point lights take only cubemaps and the other types take only textures that are not
        // cubemaps. A point light with a 2D cookie compares true with false, so the cookie is
        // dropped.
        if ((m_Type == kLightPoint) != isCube)
            m_Cookie.SetInstanceID(0);
        else if (m_Type == kLightSpot)
        {
            int width = 0, height = 0;
            if (GetTextureSize(*cookie, width, height) && width != height)
            {
                ErrorStringObject("Spotlight cookies must be square (width and height must be equal)",
                                  GetInstanceID());
                m_Cookie.SetInstanceID(0);
            }
        }
    }
    // With 0 as the first argument, std::max also turns a NaN range into 0.
    m_Range = std::max(0.0f, m_Range);
    // Keeps the half angle between 0.5 and 89.5 degrees, so neither the sine nor the cosine that
    // Precalc divides by reaches 0.
    m_SpotAngle = std::clamp(m_SpotAngle, 1.0f, 179.0f);
    m_CookieSize = std::max(0.0f, m_CookieSize);
    m_Shadows.m_Bias = std::clamp(m_Shadows.m_Bias, 0.0f, 10.0f);
    m_Shadows.m_Softness = std::clamp(m_Shadows.m_Softness, 1.0f, 8.0f);
    m_Shadows.m_SoftnessFade = std::clamp(m_Shadows.m_SoftnessFade, 0.1f, 5.0f);
}

void Light::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // With bit 0 of the mode set, or on an inactive light, the cached transform is left alone and
    // only Precalc runs.
    if ((int(mode) & 1) == 0 && IsLightActiveAndEnabled(*this))
    {
        UpdateWorldTransform();
        SetupHalo();
        SetupFlare();
    }
    m_VertexLightValid = false;
    // SetupFlare above may still have sent the old final colour; Precalc computes the new one and
    // sets up the flare again.
    Precalc();
}

void Light::AddToManager()
{
    // OnTransformChanged skips this update while the light is not added, so the cached position
    // may be stale here. The halo and flare set up below read it.
    UpdateWorldTransform();
    GetLightManager().AddLight(this);
    SetupHalo();
    SetupFlare();
}

void Light::RemoveFromManager()
{
    GetLightManager().RemoveLight(this);
    // Both handles go back to their "none" value after deletion, so a second removal leaves the
    // managers alone and a later AddToManager requests new ones.
    if (m_HaloHandle != 0)
    {
        DeleteLightHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
    if (m_FlareHandle != -1)
    {
        GetFlareManager().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

void Light::OnTransformChanged()
{
    if (IsAddedToManager())
    {
        UpdateWorldTransform();
        // Precalc is called for its last step, which moves the halo and flare to the new position.
        Precalc();
    }
    // Cleared even for a light that is not added, since BuildVertexLight copies position and
    // direction into the cached struct.
    m_VertexLightValid = false;
}

void Light::UpdateWorldTransform()
{
    Transform* transform = LightTransform(*this);
    // Without a transform the last cached matrix and position stay in use.
    if (transform == nullptr)
        return;
    m_WorldToLight = transform->GetWorldToLocalMatrixNoScale();
    m_WorldPosition = transform->GetPosition();
}

// Read from the transform at each call, unlike the cached m_WorldPosition; falls back to +Z
// without a transform.
Vector3f Light::GetWorldForward() const
{
    Transform* transform = LightTransform(*this);
    return transform != nullptr ? transform->TransformDirection(Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
}

bool Light::HasCookie() const
{
    return m_Cookie.ResolveAs(TextureReferenceClass::kClassID) != nullptr;
}

// Must run after a change to type, colour, intensity, spot angle or cookie, because the drawing
// methods use only the results stored here. It takes the position as cached and does not refresh
// it.
void Light::Precalc()
{
    Object* cookie = m_Cookie.ResolveAs(TextureReferenceClass::kClassID);
    const int cookieID = cookie != nullptr ? cookie->GetInstanceID() : 0;
    switch (m_Type)
    {
    case kLightDirectional:
        m_LightTexture = cookieID;
        m_LightTextureMode = cookie != nullptr ? kLightTextureDirectionalCookie : kLightTextureDirectional;
        m_LightKeyword = cookie != nullptr ? kLightKeywordDirectionalCookie : kLightKeywordDirectional;
        break;
    case kLightPoint:
        m_LightTexture = cookie != nullptr ? cookieID : AttenuationTextureID();
        // The mode is the same with or without a cookie because both use the matrix scaled by
        // range; only the keyword tells them apart.
        m_LightTextureMode = kLightTexturePoint;
        m_LightKeyword = cookie != nullptr ? kLightKeywordPointCookie : kLightKeywordPoint;
        break;
    case kLightSpot:
    {
        int texture = cookieID;
        // A spot light without its own cookie borrows the default one from the render settings,
        // which is why a single keyword is enough. The id stays 0 when that is absent too.
        if (texture == 0)
            if (RenderSettings* settings = GetRenderSettingsPtr())
                if (Object* spot = settings->GetDefaultSpotCookie())
                    texture = spot->GetInstanceID();
        m_LightTexture = texture;
        m_LightTextureMode = kLightTextureSpot;
        m_LightKeyword = kLightKeywordSpot;
        break;
    }
    // Other types, such as area lights, keep the texture, mode and keyword they had before.
    default:
        break;
    }

    ColorRGBAf color = m_Color;
    // Conversion comes before the intensity factor, so doubling the intensity doubles the linear
    // colour. Alpha is not converted.
    if (GetActiveColorSpace() == kLinearColorSpaceForLights)
    {
        color.r = GammaToLinearSpace(color.r);
        color.g = GammaToLinearSpace(color.g);
        color.b = GammaToLinearSpace(color.b);
    }
    m_FinalColor = color * m_Intensity;

    // Half the spot angle in radians: 30 degrees gives 0.2618, with cotangent 3.732 and inverse
    // cosine 1.035.
    const float half = m_SpotAngle * 0.5f / 360.0f * 2.0f * 3.14159265358979f;
    m_CotanHalfSpotAngle = std::cos(half) / std::sin(half);
    m_InvCosHalfSpotAngle = 1.0f / std::cos(half);
    // Kept last because the flare is sent m_FinalColor, computed above.
    SetupHalo();
    SetupFlare();
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    m_VertexLightValid = false;
    Precalc();
}

// Limits the value to 0 to 8: 12 is stored as 8 and -1 as 0.
void Light::SetIntensity(float intensity)
{
    // Written so that NaN stores 0.
    m_Intensity = intensity > 0.0f ? std::min(intensity, 8.0f) : 0.0f;
    m_VertexLightValid = false;
    Precalc();
}

void Light::SetType(int type)
{
    // The type decides the vertex light's layout, the light texture mode and whether the flare is
    // infinitely far, so both caches are renewed.
    m_Type = type;
    m_VertexLightValid = false;
    Precalc();
}

void Light::SetRange(float range)
{
    m_Range = range;
    m_VertexLightValid = false;
    Precalc();
}

void Light::SetSpotAngle(float degrees)
{
    m_SpotAngle = degrees;
    m_VertexLightValid = false;
    Precalc();
}

void Light::SetCookieSize(float size)
{
    // No Precalc is needed, as CalculateLightMatrix reads the size directly.
    m_CookieSize = size;
}

void Light::SetCookie(int textureInstanceID)
{
    m_Cookie.SetInstanceID(textureInstanceID);
    // The vertex light stays valid because BuildVertexLight does not use the cookie.
    Precalc();
}

void Light::SetDrawHalo(bool drawHalo)
{
    m_DrawHalo = drawHalo;
    SetupHalo();
}

void Light::SetFlare(int flareInstanceID)
{
    m_Flare.SetInstanceID(flareInstanceID);
    SetupFlare();
}

int Light::GetShadowResolution() const
{
    // -1 means that the light has no resolution of its own and takes the current quality level's,
    // or 0 without quality settings.
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent().shadowResolution : 0;
}

// Only point and spot lights can be too small to matter; every other type reports true whatever
// its range.
bool Light::HasVisibleExtent() const
{
    switch (m_Type)
    {
    case kLightPoint:
        return m_Range >= 1e-8f;
    case kLightSpot:
        return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    default:
        return true;
    }
}

// Uses the same 25 / range² factor as the vertex light. With range 10 the result is 1 at the
// light, 0.138 at 5 units and 0.038 at 10, so it never quite reaches 0.
float Light::AttenuateApprox(float sqrDistance) const
{
    return 1.0f / (1.0f + sqrDistance * 25.0f / (m_Range * m_Range));
}

// Fills the struct from cached position and final colour, so UpdateWorldTransform and Precalc have
// to be current. An area light writes only type, colour and range and leaves the other fields as
// they were.
void Light::BuildVertexLight(GfxVertexLight& out) const
{
    out.type = m_Type;
    const Vector3f forward = GetWorldForward();
    auto set4 = [](float* v, float x, float y, float z, float w) {
        v[0] = x;
        v[1] = y;
        v[2] = z;
        v[3] = w;
    };
    switch (m_Type)
    {
    case kLightSpot:
        set4(out.position, m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.0f);
        set4(out.spotDirection, forward.x, forward.y, forward.z, 0.0f);
        out.spotAngle = m_SpotAngle;
        // For range 10 this is 0.25, which makes the divisor 1 + 0.25 * 100 = 26 at the edge of
        // the range.
        out.quadAtten = 25.0f / (m_Range * m_Range);
        break;
    case kLightDirectional:
        // A w of 0 marks the vector as a direction instead of a point. Zero attenuation keeps the
        // light equally strong everywhere, and spot angle -1 means no cone.
        set4(out.position, forward.x, forward.y, forward.z, 0.0f);
        out.quadAtten = 0.0f;
        out.spotAngle = -1.0f;
        set4(out.spotDirection, 1, 0, 0, 0);
        break;
    case kLightPoint:
        set4(out.position, m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.0f);
        out.spotAngle = -1.0f;
        out.quadAtten = 25.0f / (m_Range * m_Range);
        set4(out.spotDirection, 1, 0, 0, 0);
        break;
    case kLightArea:
        break;
    default:
        ErrorStringObject("Unsupported light type", GetInstanceID());
        break;
    }
    set4(out.color, m_FinalColor.r, m_FinalColor.g, m_FinalColor.b, m_FinalColor.a);
    out.range = m_Range;
}

void Light::SetupVertexLight(int index, float scale)
{
    if (!m_VertexLightValid)
    {
        BuildVertexLight(m_VertexLight);
        m_VertexLightValid = true;
    }
    // Rewritten on every call because the scale belongs to the call, not to the cached struct.
    // Alpha is left unscaled.
    m_VertexLight.color[0] = m_FinalColor.r * scale;
    m_VertexLight.color[1] = m_FinalColor.g * scale;
    m_VertexLight.color[2] = m_FinalColor.b * scale;
    m_VertexLight.color[3] = m_FinalColor.a;
    GetGfxDevice().SetLight(index, m_VertexLight);
}

void Light::SetLightColorAndCookie(float scale) const
{
    const ColorRGBAf c = m_FinalColor * scale;
    GetGfxDevice().GetBuiltinParamValues().SetVectorParam(kShaderVecLightColor0, Vector4f(c.r, c.g, c.b, c.a));
    // Only the id is stored, so the texture is looked up at each use. If it no longer resolves,
    // the global light texture keeps its previous value.
    Object* texture = m_LightTexture != 0 ? Object::IDToPointer(m_LightTexture) : nullptr;
    if (texture != nullptr && texture->IsDerivedFrom(Texture::kClassID))
    {
        static PersistentPropertyName s_LightTextureName("_LightTexture0");
        Tintora::SetGlobalTexture(s_LightTextureName.Index(), static_cast<Texture*>(texture));
    }
}

void Light::SetLightKeyword() const
{
    // The old light keyword has to go first, or two light variants would be enabled together.
    // Keywords outside these bits are preserved.
    ShaderKeywordSet keywords = GetGlobalShaderKeywords() & ~ShaderKeywordSet(kLightKeywordBits);
    SetGlobalShaderKeywords(keywords | ShaderKeywordMask(m_LightKeyword));
}

// Builds the matrix from world space to light texture space, relying on the mode and cotangent
// from Precalc. A directional light without a cookie has no such matrix, so out is left untouched
// and the caller must not count on it being written.
void Light::CalculateLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const
{
    Matrix4x4f m;
    switch (m_LightTextureMode)
    {
    case kLightTexturePoint:
    {
        // Makes the length 1 at the edge of the range: with range 10, a point 5 units away lands
        // at 0.5.
        const float s = 1.0f / m_Range;
        m.SetScale(Vector3f(s, s, s));
        break;
    }
    case kLightTextureDirectionalCookie:
    {
        // Scales first and then shifts by half, so the cookie is centred on the light. With size
        // 10, x = -5 maps to 0 and x = 5 to 1; depth is flattened to 0.
        const float s = 1.0f / m_CookieSize;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(s, s, 0.0f));
        m.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        m = m * scale;
        break;
    }
    case kLightTextureSpot:
    {
        Matrix4x4f projection = Matrix4x4f::identity;
        // Makes w equal to 2 * z * tan(half angle), so after the divide the cone's edge lies at
        // 0.5 from the axis. At 90 degrees and range 10, the point (5, 0, 5) scales to (0.5, 0,
        // 0.5) with w = 1, giving x = 0.5.
        projection.Get(3, 2) = 2.0f / m_CotanHalfSpotAngle;
        projection.Get(3, 3) = 0.0f;
        const float s = 1.0f / m_Range;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(s, s, s));
        m = projection * scale;
        break;
    }
    default:
        return;
    }
    out = m * worldToLight;
}

// Can be called repeatedly: it requests a halo on first need, updates it afterwards, and deletes
// it once the halo is switched off or the light becomes inactive.
void Light::SetupHalo()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    if (m_DrawHalo && IsLightActiveAndEnabled(*this))
    {
        const float strength = settings != nullptr ? settings->m_HaloStrength : 0.0f;
        // Without a halo manager in the level the light keeps no handle.
        HaloManager* manager = GetHaloManager();
        if (m_HaloHandle == 0 && manager != nullptr)
            m_HaloHandle = manager->AddHalo();
        if (m_HaloHandle == 0)
            return;
        // Starts from the raw m_Color, not m_FinalColor, so intensity is applied here and no
        // linear conversion takes place. Strength also scales the size: 0.5 with range 10 gives 5.
        const ColorRGBA32 color = ConvertToColorRGBA32(m_Color * (strength * m_Intensity * m_Color.a));
        if (manager != nullptr)
            manager->UpdateHalo(m_HaloHandle, m_WorldPosition, color, strength * m_Range,
                                uint32_t(LightLayerMask(*this)));
        return;
    }
    if (m_HaloHandle != 0)
    {
        DeleteLightHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

// Follows the same pattern as SetupHalo, with a resolvable flare asset as the switch and -1 as the
// empty handle.
void Light::SetupFlare()
{
    Object* flare = m_Flare.ResolveAs(FlareReferenceClass::kClassID);
    if (flare != nullptr && IsLightActiveAndEnabled(*this))
    {
        const bool infinite = m_Type == kLightDirectional;
        // A directional light has no place of its own, so the position argument carries its
        // forward direction and the infinite flag tells the manager which one it gets.
        const Vector3f position = infinite ? GetWorldForward() : m_WorldPosition;
        FlareManager& manager = GetFlareManager();
        if (m_FlareHandle == -1)
            m_FlareHandle = manager.AddFlare();
        if (m_FlareHandle == -1)
            return;
        RenderSettings* settings = GetRenderSettingsPtr();
        manager.UpdateFlare(m_FlareHandle, flare->GetInstanceID(), position, infinite,
                            settings != nullptr ? settings->m_FlareStrength : 1.0f, m_FinalColor,
                            settings != nullptr ? settings->m_FlareFadeSpeed : 3.0f, uint32_t(LightLayerMask(*this)),
                            uint32_t(kFlareIgnoredLayers));
        return;
    }
    if (m_FlareHandle != -1)
    {
        GetFlareManager().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

// Covers the settings only. Handles, the cached transform and Precalc's other results are left out
// and are rebuilt after loading.
template <class TransferFunction>
void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Type, "m_Type", kSimpleEditorMetaFlag);
    transfer.Transfer(m_Color, "m_Color", kSimpleEditorMetaFlag);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", kSimpleEditorMetaFlag);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", kSimpleEditorMetaFlag);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", kSimpleEditorMetaFlag);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", kNotEditableMetaFlag);
    // The two flags before this can leave the data position unaligned, so it is realigned before
    // the flare reference. Moving this call changes the stored layout.
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}

IMPLEMENT_TRANSFER_FUNCTIONS(Light)
