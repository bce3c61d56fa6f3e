#pragma once

#include "Runtime/Camera/RenderingReferences.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Shaders/FogAndAmbient.h"

// The scene-wide look of the loaded level: fog, ambient light, halos, flares and the skybox (slot 18).
class RenderSettings : public LevelGameManager
{
    DECLARE_OBJECT_CLASS(RenderSettings, LevelGameManager, 104)
    DECLARE_TRANSFER_FUNCTIONS()

    RenderSettings(MemLabelId label, ObjectCreationMode mode);
    ~RenderSettings() override;

    // Registers the former field name "m_Ambient".
    static void InitializeClass();

    void Reset() override;
    // Density and halo strength into [0, 1]; the setters store unchecked.
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Each stores its value unchanged and re-applies the fog.
    void SetFogColor(const ColorRGBAf& color);
    void SetFogMode(int mode);
    void SetFogDensity(float density);
    void SetLinearFogStart(float start);
    void SetLinearFogEnd(float end);
    // Also re-applies the fog; the device gets the colour at the next SetupAmbient.
    void SetAmbientLight(const ColorRGBAf& color);
    void SetUseFog(bool fog);

    void ApplyFog();
    void ApplyHaloTexture();
    // Sends the halved ambient colour to the device; the render loops call it before they draw.
    void SetupAmbient();
    // The share of fog colour at a distance, in [0, 1).
    float CalcFogFactor(float distance) const;
    // The scene's spot cookie, else the built-in "Soft.psd"; null when neither exists.
    Object* GetDefaultSpotCookie() const;
    // Every loaded light refreshes its halo and lens flare.
    void UpdateAllLights();

    ColorRGBAf m_AmbientLight;
    float m_HaloStrength;
    float m_FlareStrength;
    float m_FlareFadeSpeed;
    bool m_Fog;
    int m_FogMode;
    ColorRGBAf m_FogColor;
    float m_LinearFogStart;
    float m_LinearFogEnd;
    float m_FogDensity;
    PPtr<Texture2DReferenceClass> m_SpotCookie;
    PPtr<Texture2DReferenceClass> m_HaloTexture;
    PPtr<MaterialReferenceClass> m_SkyboxMaterial;
};

// Slot 18; null before a scene has provided one.
RenderSettings* GetRenderSettingsPtr();
inline RenderSettings* GetRenderSettings()
{
    return GetRenderSettingsPtr();
}
