/*
 * Holds a level's fog, ambient, halo and flare values and pushes them to where drawing reads them.
 * Fog, halo and ambient go into one shared published record; fog and ambient also go to the
 * graphics device when there is one. The setters store a value and republish the fog at once,
 * while ambient light reaches the device only through SetupAmbient. The record is shared by all
 * instances, so the last one to apply its fog is remembered and withdraws it when destroyed.
 */
#include "Runtime/Camera/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Camera/Light.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Tintora/FastPropertyName.h"

IMPLEMENT_OBJECT_CLASS(RenderSettings)

namespace
{
constexpr int kLinearColorSpace = 1;
// Fog parameters when fog is off: far enough that a pass which fogs anyway shows none.
constexpr float kNoFogStart = 10000.0f;
constexpr float kNoFogEnd = 20000.0f;

// The built-in "Soft.psd" once found; looked up again while it does not resolve.
int s_DefaultSpotCookieID = 0;
constexpr int kTexture2DClassIDForCookie = 28;

void SetAll(float (&vector)[4], float value)
{
    std::fill(vector, vector + 4, value);
}

// Colours are stored as gamma values and converted only when the active colour space is linear.
// Alpha is not a colour intensity and passes through unchanged.
ColorRGBAf ToActiveColorSpace(const ColorRGBAf& color)
{
    if (GetActiveColorSpace() != kLinearColorSpace)
        return color;
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b),
                      color.a);
}
// The settings whose fog is published, so that only they take it back when destroyed.
const RenderSettings* s_FogPublisher = nullptr;
} // namespace

// These defaults are repeated in Reset; a change to one belongs in the other as well.
RenderSettings::RenderSettings(MemLabelId label, ObjectCreationMode mode)
    : LevelGameManager(label, mode), m_AmbientLight(0.2f, 0.2f, 0.2f, 1.0f), m_HaloStrength(0.5f),
      m_FlareStrength(1.0f), m_FlareFadeSpeed(3.0f), m_Fog(false), m_FogMode(3), m_FogColor(0.5f, 0.5f, 0.5f, 1.0f),
      m_LinearFogStart(0.0f), m_LinearFogEnd(300.0f), m_FogDensity(0.01f)
{
}

RenderSettings::~RenderSettings()
{
    // Fog a destroyed level's settings published must not go on fogging what draws next.
    if (s_FogPublisher == this)
    {
        // With fog off, ApplyFog publishes mode 0, the far-away range and zero density.
        m_Fog = false;
        ApplyFog();
        // Must follow ApplyFog, which makes this object the publisher again; the other way round a
        // pointer to a destroyed object would remain.
        s_FogPublisher = nullptr;
    }
}

void RenderSettings::InitializeClass()
{
    // Lets data saved under the old field name still load into m_AmbientLight.
    RegisterFieldNameConversion("RenderSettings", "m_Ambient", "m_AmbientLight");
}

// Restores the plain values only: the cookie, halo and skybox references are kept, and nothing is
// published until the fog is next applied.
void RenderSettings::Reset()
{
    Super::Reset();
    m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    m_Fog = false;
    m_FogMode = 3;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_FogDensity = 0.01f;
}

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // A density of 1.7 becomes 1 and -0.2 becomes 0. With the constant as first argument of
    // std::max, a NaN ends as 0 too.
    m_FogDensity = std::min(1.0f, std::max(0.0f, m_FogDensity));
    m_HaloStrength = std::min(1.0f, std::max(0.0f, m_HaloStrength));
}

// Publishes everything the loaded values affect, except the ambient colour, which waits for
// SetupAmbient.
void RenderSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    static PersistentPropertyName s_LightTextureB0Name("_LightTextureB0");
    Tintora::SetGlobalTexture(s_LightTextureB0Name.Index(), GetBuiltinAttenuationTexture());
    ApplyFog();
    ApplyHaloTexture();
    if (GfxDevice* device = GetGfxDevicePtr())
        device->DisableLights(0);
    // Mirrors the device's state in the published record, and is set even when there is no device.
    GetPublishedFogAndAmbientForWriting().lightsDisabled = true;
    // Bit 0 of the mode suppresses the light refresh. It comes last, when the fog and halo texture
    // of these settings are already published.
    if ((int(mode) & 1) == 0)
        UpdateAllLights();
}

void RenderSettings::SetFogColor(const ColorRGBAf& color)
{
    m_FogColor = color;
    ApplyFog();
}

void RenderSettings::SetFogMode(int mode)
{
    m_FogMode = mode;
    ApplyFog();
}

void RenderSettings::SetFogDensity(float density)
{
    m_FogDensity = density;
    ApplyFog();
}

void RenderSettings::SetLinearFogStart(float start)
{
    m_LinearFogStart = start;
    ApplyFog();
}

void RenderSettings::SetLinearFogEnd(float end)
{
    m_LinearFogEnd = end;
    ApplyFog();
}

void RenderSettings::SetAmbientLight(const ColorRGBAf& color)
{
    m_AmbientLight = color;
    ApplyFog();
}

void RenderSettings::SetUseFog(bool fog)
{
    m_Fog = fog;
    ApplyFog();
}

// Writes the record first and then copies it to the device's shader parameters, so both hold the
// same values, and the record is current even without a device. Each call counts in fogApplyCount,
// whether or not a value changed.
void RenderSettings::ApplyFog()
{
    s_FogPublisher = this;
    // Mode 0 stands for no fog, whatever m_FogMode holds.
    const int mode = m_Fog ? m_FogMode : 0;
    PublishedFogAndAmbient& published = GetPublishedFogAndAmbientForWriting();
    published.globalFogMode = mode;
    // With fog off, the stored range 0 to 300 is published as 10000 to 20000 and the density as 0;
    // the members keep their values for when fog is switched on again. All four components carry
    // the same number.
    SetAll(published.fogStart, mode != 0 ? m_LinearFogStart : kNoFogStart);
    SetAll(published.fogEnd, mode != 0 ? m_LinearFogEnd : kNoFogEnd);
    SetAll(published.fogDensity, mode != 0 ? m_FogDensity : 0.0f);
    published.fogColor = ToActiveColorSpace(m_FogColor);
    ++published.fogApplyCount;
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
        const float* start = published.fogStart;
        const float* end = published.fogEnd;
        const float* density = published.fogDensity;
        values.SetVectorParam(kShaderVecOrrinFogStart, Vector4f(start[0], start[1], start[2], start[3]));
        values.SetVectorParam(kShaderVecOrrinFogEnd, Vector4f(end[0], end[1], end[2], end[3]));
        values.SetVectorParam(kShaderVecOrrinFogDensity, Vector4f(density[0], density[1], density[2], density[3]));
        const ColorRGBAf& c = published.fogColor;
        values.SetVectorParam(kShaderVecOrrinFogColor, Vector4f(c.r, c.g, c.b, c.a));
    }
}

// Uses the level's own halo texture, else the built-in one.
void RenderSettings::ApplyHaloTexture()
{
    Object* halo = m_HaloTexture.ResolveAs(Texture2DReferenceClass::kClassID);
    if (halo == nullptr)
        halo = GetBuiltinHaloTexture();
    // 0 while the built-in texture has not been made.
    GetPublishedFogAndAmbientForWriting().haloFalloffTextureID = halo != nullptr ? halo->GetInstanceID() : 0;
    // With neither texture the global shader texture keeps its previous value, while the published
    // ID is already 0.
    if (halo != nullptr)
    {
        static PersistentPropertyName s_HaloFalloffName("_HaloFalloff");
        Tintora::SetGlobalTexture(s_HaloFalloffName.Index(), static_cast<Texture*>(halo));
    }
}

void RenderSettings::SetupAmbient()
{
    PublishedFogAndAmbient& published = GetPublishedFogAndAmbientForWriting();
    // Converted before halving: the gamma curve is not linear, so the other order would give a
    // different colour. In gamma space a channel of 0.2 is sent as 0.1.
    published.deviceAmbient = ToActiveColorSpace(m_AmbientLight) * 0.5f;
    ++published.ambientSetupCount;
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        const ColorRGBAf& c = published.deviceAmbient;
        const float ambient[4] = {c.r, c.g, c.b, c.a};
        device->SetAmbient(ambient);
    }
}

// Follows the squared exponential curve, 1 - exp(-(density * distance)^2); the fog mode and the
// linear range play no part. Density 0.01 at distance 100 gives 1 - exp(-1), about 0.63.
float RenderSettings::CalcFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    return 1.0f - std::exp(-(m_FogDensity * m_FogDensity * distance * distance));
}

template <class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Fog, "m_Fog", kSimpleEditorMetaFlag);
    // The bool before it takes a single byte; aligning brings the stream back to its boundary
    // before the colour.
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", kSimpleEditorMetaFlag);
    transfer.Transfer(m_FogMode, "m_FogMode", kSimpleEditorMetaFlag);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kSimpleEditorMetaFlag);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kSimpleEditorMetaFlag);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kSimpleEditorMetaFlag);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", kSimpleEditorMetaFlag);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kSimpleEditorMetaFlag);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
    // The level manager part holds nothing and comes last.
    Super::Transfer(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(RenderSettings)

RenderSettings* GetRenderSettingsPtr()
{
    // The cast is unchecked and relies on this slot holding nothing but a RenderSettings; null
    // passes through.
    return static_cast<RenderSettings*>(GetManagerPointerFromSlot(kRenderSettingsSlot));
}

Object* RenderSettings::GetDefaultSpotCookie() const
{
    if (Object* cookie = m_SpotCookie.ResolveAs(Texture2DReferenceClass::kClassID))
        return cookie;
    // The texture is remembered by instance ID and not by pointer, so once it has been destroyed
    // the ID no longer resolves and the lookup below runs again.
    Object* builtin = Object::IDToPointer(s_DefaultSpotCookieID);
    if (builtin == nullptr)
    {
        builtin = GetBuiltinResourceManager().GetResource(kTexture2DClassIDForCookie, "Soft.psd");
        s_DefaultSpotCookieID = builtin != nullptr ? builtin->GetInstanceID() : 0;
    }
    return builtin;
}

void RenderSettings::UpdateAllLights()
{
    std::vector<int> lights;
    // The IDs are gathered first and each is resolved just before use, so a light that disappears
    // while earlier ones refresh is skipped.
    Object::CollectObjectIDsOfClass(Light::kClassID, &lights, false);
    for (int id : lights)
        if (auto* light = static_cast<Light*>(Object::IDToPointer(id)))
        {
            light->SetupHalo();
            light->SetupFlare();
        }
}
