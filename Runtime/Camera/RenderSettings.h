#pragma once

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Camera/RenderingReferences.h"

// What the render settings publish for the drawing code, which reads it when it sets up passes and render
// loops: the fog mode in effect (0 is no fog), the four built-in fog vectors, the ambient colour as last sent
// to the device, and the halo falloff texture of the global property sheet. Without a graphics device this is
// the state itself; the device copies it when it binds its built-in parameters.
struct PublishedFogAndAmbient
{
    int globalFogMode = 0;
    float fogStart[4] = {};
    float fogEnd[4] = {};
    float fogDensity[4] = {};
    ColorRGBAf fogColor = ColorRGBAf(0, 0, 0, 0);
    ColorRGBAf deviceAmbient = ColorRGBAf(0, 0, 0, 0);
    int haloFalloffTextureID = 0;
    // Every fixed-function light was switched off by the last awake.
    bool lightsDisabled = false;
    // Counts of fog applications and of ambient set-ups.
    int fogApplyCount = 0;
    int ambientSetupCount = 0;
};
const PublishedFogAndAmbient& GetPublishedFogAndAmbient();
void ResetPublishedFogAndAmbient();

// Whether the device renders into sRGB surfaces; the graphics device records it at start-up (false until then),
// and the linear colour space is reported to scripts only with it.
void SetDeviceSupportsSRGB(bool supported);
bool GetDeviceSupportsSRGB();

// The colour-space conversion of authored colours (red, green and blue; alpha is left alone).
float GammaToLinearSpace(float value);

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
inline RenderSettings* GetRenderSettings() { return GetRenderSettingsPtr(); }

// The fog mode in effect (0: no fog); shader passes without a fog mode of their own take it.
int GetGlobalFogMode();
