/*
 * Declares the light component together with the enums and shadow settings that describe it.
 * Setters take the authored values, while derived ones, such as the world-to-light matrix and the
 * figures for half the spot angle, sit in members that culling reads through plain getters. While
 * a light is linked through its ListElement base, LightManager can step to it, and CullLights can
 * turn it into a record for one camera.
 */
#pragma once

#include <cstdint>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderingReferences.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class Object;

// Compared with the plain int that GetType returns. Culling makes records for spot, directional
// and point lights, leaves area lights out, and treats an area light as baked-only whatever its
// lightmapping mode says.
enum LightType
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3,
};

// Force-vertex gives a directional light an importance of 0, which keeps it from becoming the main
// light.
enum LightRenderMode
{
    kLightRenderModeAuto = 0,
    kLightRenderModeForcePixel = 1,
    kLightRenderModeForceVertex = 2,
};

// Culling honours the mode once the light is marked as actually lightmapped; until then it reports
// 0, which equals realtime-only. A marked baked-only light gets no record, and a marked auto light
// loses its pixel visibility wherever its shadows are not allowed.
enum LightmappingMode
{
    kLightmappingRealtimeOnly = 0,
    kLightmappingAuto = 1,
    kLightmappingBakedOnly = 2,
};

// Index into the first five built-in shader keywords.
enum LightKeyword
{
    kLightKeywordSpot = 0,
    kLightKeywordDirectional = 1,
    kLightKeywordDirectionalCookie = 2,
    kLightKeywordPoint = 3,
    kLightKeywordPointCookie = 4,
};

enum LightTextureMode
{
    kLightTextureSpot = 0,
    kLightTexturePoint = 1,
    kLightTextureDirectionalCookie = 2,
    kLightTextureDirectional = 3,
};

struct ShadowSettings
{
    // Any non-zero type counts as casting shadows when the main light is ranked.
    int32_t m_Type = 0;
    int32_t m_Resolution = -1;
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;

    static const char* GetTypeString() { return "ShadowSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The scene component that lights renderers: the serialized description of one light, the values derived from
// it, its place in the light list while it is enabled on an active game object, and the operations with which
// the render loops set it up on the device.
class Light : public Behaviour, public ListElement
{
    DECLARE_OBJECT_CLASS(Light, Behaviour, 108)
    DECLARE_TRANSFER_FUNCTIONS()

    Light(MemLabelId label, ObjectCreationMode mode);
    ~Light() override;

    // Registers the transform-changed handler.
    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void Precalc();
    void SetColor(const ColorRGBAf& color);
    // Clamped to [0, 8].
    void SetIntensity(float intensity);
    void SetType(int type);
    void SetRange(float range);
    void SetSpotAngle(float degrees);
    // One bit per layer: a mask of 5 covers layers 0 and 2. A mask of 0 shares no layer with a
    // camera, so culling drops the light.
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    void SetShadowType(int type) { m_Shadows.m_Type = type; }
    void SetCookieSize(float size);
    void SetCookie(int textureInstanceID);
    void SetDrawHalo(bool drawHalo);
    void SetFlare(int flareInstanceID);
    void SetLightmapping(int mode) { m_Lightmapping = mode; }
    // While this is false, a light set to baked-only still passes through culling like a realtime
    // one.
    void SetActuallyLightmapped(bool baked) { m_ActuallyLightmapped = baked; }

    int GetType() const { return m_Type; }
    // The colour without intensity applied by the caller's side: scripts read this one, and the
    // main-light ranking multiplies it by the intensity itself.
    const ColorRGBAf& GetColor() const { return m_Color; }
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetIntensity() const { return m_Intensity; }
    float GetRange() const { return m_Range; }
    float GetSpotAngle() const { return m_SpotAngle; }
    float GetCookieSize() const { return m_CookieSize; }
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    // Times the range, this is the radius of the sphere around the apex that culling uses for a
    // spot light. A 60 degree angle gives 1 / cos 30 = 1.155, so a range of 10 needs a radius of
    // 11.55.
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    int GetRenderMode() const { return m_RenderMode; }
    int GetLightmappingMode() const { return m_Lightmapping; }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    bool GetDrawHalo() const { return m_DrawHalo; }
    const ShadowSettings& GetShadowSettings() const { return m_Shadows; }
    int GetShadowType() const { return m_Shadows.m_Type; }
    int GetCookieInstanceID() const { return m_Cookie.GetInstanceID(); }
    int GetFlareInstanceID() const { return m_Flare.GetInstanceID(); }
    // The cookie resolves to an object.
    bool HasCookie() const;
    int GetLightTexture() const { return m_LightTexture; }
    int GetLightTextureMode() const { return m_LightTextureMode; }
    int GetLightKeyword() const { return m_LightKeyword; }
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }
    // Refers to the member itself, so the reference must not outlive the light. Culling inverts
    // this matrix to place the spot pyramid in the world.
    const Matrix4x4f& GetWorldToLightMatrix() const { return m_WorldToLight; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // The transform's forward axis in world space.
    Vector3f GetWorldForward() const;
    bool IsVertexLightValid() const { return m_VertexLightValid; }

    // The quality level's resolution when the light asks for none of its own.
    int GetShadowResolution() const;
    // CullLights skips the light while this is false.
    bool HasVisibleExtent() const;
    float AttenuateApprox(float sqrDistance) const;
    void BuildVertexLight(GfxVertexLight& out) const;
    void SetupVertexLight(int index, float scale);
    void SetLightColorAndCookie(float scale) const;
    void SetLightKeyword() const;
    void CalculateLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    void SetupHalo();
    void SetupFlare();

    void OnTransformChanged();

private:
    void UpdateWorldTransform();

    Matrix4x4f m_WorldToLight;
    Vector3f m_WorldPosition;
    ShadowSettings m_Shadows;
    ColorRGBAf m_Color;
    ColorRGBAf m_FinalColor;
    PPtr<FlareReferenceClass> m_Flare;
    PPtr<TextureReferenceClass> m_Cookie;
    BitField m_CullingMask;
    float m_Intensity;
    float m_Range;
    float m_SpotAngle;
    float m_CookieSize;
    float m_CotanHalfSpotAngle;
    float m_InvCosHalfSpotAngle;
    int m_RenderMode;
    int m_Lightmapping;
    int m_Type;
    bool m_DrawHalo;
    bool m_ActuallyLightmapped;
    int m_LightTexture;
    int m_LightTextureMode;
    int m_LightKeyword;
    // AddLightHalo yields 0 when there is no halo manager, so 0 stands for holding no halo.
    int m_HaloHandle;
    int m_FlareHandle;
    GfxVertexLight m_VertexLight;
    bool m_VertexLightValid;
};
