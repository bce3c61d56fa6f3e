#include "Runtime/Camera/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"

IMPLEMENT_OBJECT_CLASS(RenderSettings)

namespace
{
constexpr int kLinearColorSpace = 1;
// Fog parameters when fog is off: far enough that a pass which fogs anyway shows none.
constexpr float kNoFogStart = 10000.0f;
constexpr float kNoFogEnd = 20000.0f;

PublishedFogAndAmbient s_Published;
bool s_DeviceSupportsSRGB = false;

void SetAll(float (&vector)[4], float value)
{
    std::fill(vector, vector + 4, value);
}

ColorRGBAf ToActiveColorSpace(const ColorRGBAf& color)
{
    if (GetActiveColorSpace() != kLinearColorSpace)
        return color;
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b),
                      color.a);
}
} // namespace

const PublishedFogAndAmbient& GetPublishedFogAndAmbient()
{
    return s_Published;
}

void ResetPublishedFogAndAmbient()
{
    s_Published = PublishedFogAndAmbient();
}

void SetDeviceSupportsSRGB(bool supported)
{
    s_DeviceSupportsSRGB = supported;
}

bool GetDeviceSupportsSRGB()
{
    return s_DeviceSupportsSRGB;
}

float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    // Values above one keep growing by the plain power.
    return std::pow(value, 2.4f);
}

RenderSettings::RenderSettings(MemLabelId label, ObjectCreationMode mode)
    : LevelGameManager(label, mode), m_AmbientLight(0.2f, 0.2f, 0.2f, 1.0f), m_HaloStrength(0.5f),
      m_FlareStrength(1.0f), m_FlareFadeSpeed(3.0f), m_Fog(false), m_FogMode(3), m_FogColor(0.5f, 0.5f, 0.5f, 1.0f),
      m_LinearFogStart(0.0f), m_LinearFogEnd(300.0f), m_FogDensity(0.01f)
{
}

RenderSettings::~RenderSettings() = default;

void RenderSettings::InitializeClass()
{
    RegisterFieldNameConversion("RenderSettings", "m_Ambient", "m_AmbientLight");
}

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
    m_FogDensity = std::min(1.0f, std::max(0.0f, m_FogDensity));
    m_HaloStrength = std::min(1.0f, std::max(0.0f, m_HaloStrength));
}

void RenderSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ApplyFog();
    ApplyHaloTexture();
    s_Published.lightsDisabled = true;
    // Lights refresh their halos and flares here once the light component exists (skipped for bit 0).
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

void RenderSettings::ApplyFog()
{
    const int mode = m_Fog ? m_FogMode : 0;
    s_Published.globalFogMode = mode;
    SetAll(s_Published.fogStart, mode != 0 ? m_LinearFogStart : kNoFogStart);
    SetAll(s_Published.fogEnd, mode != 0 ? m_LinearFogEnd : kNoFogEnd);
    SetAll(s_Published.fogDensity, mode != 0 ? m_FogDensity : 0.0f);
    s_Published.fogColor = ToActiveColorSpace(m_FogColor);
    ++s_Published.fogApplyCount;
}

void RenderSettings::ApplyHaloTexture()
{
    // No built-in falloff texture exists before the texture module does; 0 stands for it.
    Object* halo = m_HaloTexture.ResolveAs(Texture2DReferenceClass::kClassID);
    s_Published.haloFalloffTextureID = halo != nullptr ? halo->GetInstanceID() : 0;
}

void RenderSettings::SetupAmbient()
{
    s_Published.deviceAmbient = ToActiveColorSpace(m_AmbientLight) * 0.5f;
    ++s_Published.ambientSetupCount;
}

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
    return static_cast<RenderSettings*>(GetManagerPointerFromSlot(kRenderSettingsSlot));
}

Object* RenderSettings::GetDefaultSpotCookie() const
{
    return m_SpotCookie.ResolveAs(Texture2DReferenceClass::kClassID);
}

void RenderSettings::UpdateAllLights() {}

int GetGlobalFogMode()
{
    return s_Published.globalFogMode;
}

void SetLightRefreshFunction(LightRefreshFunction) {}
