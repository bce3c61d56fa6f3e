/*
 * Accumulates the camera's pixel lights into a light buffer, using the scene's depth, stencil and
 * normals instead of redrawing objects. Each light sets its parameters, renders its shadows if it
 * has any, optionally marks its volume in the stencil, and then draws a quad or a mesh over the
 * pixels it may reach. A shared state carries the buffers, saved matrices and shadow settings from
 * light to light; the shadow step changes render target and matrices and must put them back before
 * lighting is drawn. The main light goes last, and its shadow texture is handed to the render loop
 * rather than released.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/RenderLoops/PrePassPrivate.h"
#include "Runtime/RenderLoops/ShadowMaps.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/FastPropertyName.h"

using Orrin::Material;

namespace
{
constexpr int kLightingLinearColorSpace = 1;
constexpr int kLightingDualLightmaps = 1;

struct LightingNames
{
    FastPropertyName lightPos{"_LightPos"};
    FastPropertyName lightDir{"_LightDir"};
    FastPropertyName lightColor{"_LightColor"};
    FastPropertyName lightTexture0{"_LightTexture0"};
    FastPropertyName lightTextureB0{"_LightTextureB0"};
    FastPropertyName lightAsQuad{"_LightAsQuad"};
    FastPropertyName shadowMapTexture{"_ShadowMapTexture"};
    FastPropertyName cameraDepthTexture{"_CameraDepthTexture"};
    FastPropertyName cameraNormalsTexture{"_CameraNormalsTexture"};
};

// Registered again after every clean-up of the name table, as the engine may start more than once a process.
const LightingNames& PrePassLightingNames()
{
    static LightingNames names;
    static int generation = GetFastPropertyNamesGeneration();
    // A changed generation means the stored indices belong to a cleared name table, so all the
    // names are looked up again before use.
    if (generation != GetFastPropertyNamesGeneration())
    {
        names = LightingNames();
        generation = GetFastPropertyNamesGeneration();
    }
    return names;
}

// Lighting shapes must cover their pixels completely, so wireframe is switched off while the scope
// lives, and the earlier setting returns on every exit path.
class WireframeOffScope
{
public:
    explicit WireframeOffScope(GfxDevice& device) : m_Device(device), m_Saved(device.GetWireframe())
    {
        device.SetWireframe(false);
    }
    ~WireframeOffScope() { m_Device.SetWireframe(m_Saved); }

private:
    GfxDevice& m_Device;
    bool m_Saved;
};

// Everything one light's drawing shares with the others of the camera.
struct LightingState
{
    RenderLoop* loop;
    RenderTexture* target;
    // A reference to the caller's pointer: the buffer created for the first light is seen by the
    // caller and reused by the lights after it.
    RenderTexture*& lightBuffer;
    const DeviceStencilState* noStencil;
    const LayerStencilTable& table;
    Vector4f shadowFade;
    int lightmapsMode;
    // View and projection as they were before any light; rendering a shadow map replaces them, and
    // they are restored from here.
    Matrix4x4f savedView;
    Matrix4x4f savedProjection;
    // The camera's shadow culling, copied once; each shadowed light starts from it. Null without one.
    const ShadowLightCullData* shadowCull;
    // 0 turns shadows off, and 1 reduces every shadowed light to shadow type 1.
    int shadowsQuality;
    // World bounds of the shadow receivers; when invalid, no light renders a shadow map.
    MinMaxAABB receivers;
};

// Leaves scale out because the light shapes are sized by range and angle alone. A light without an
// object or transform gets the identity.
Matrix4x4f LightTransformNoScale(const Light& light)
{
    Orrin::GameObject* go = light.GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->GetTransformComponent() : nullptr;
    return transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f::identity;
}

// Spot and point lights have a closed mesh that bounds their reach; other types are drawn as a
// screen quad.
bool IsPrePassVolumeLight(int type)
{
    return type == kLightSpot || type == kLightPoint;
}

// Draws the pixels a light may touch. The quad covers the light's screen rectangle; the meshes are
// unit shapes scaled to the light, so the depth and stencil tests set by the caller can reject
// pixels outside the volume.
void DrawLightShape(RenderLoop& loop, const ActiveLight& active, const Vector3f& p, const Matrix4x4f& lightMatrix,
                    bool asQuad)
{
    GfxDevice& device = GetGfxDevice();
    Camera& camera = *loop.camera;
    const Light& light = *active.light;
    const int type = light.GetType();
    if (asQuad || !IsPrePassVolumeLight(type))
    {
        DeviceViewProjectionScope scope(device);
        const Rectf& r = active.screenRect;
        // Just beyond the near plane, so that the corner rays don't lie exactly on it.
        const float z = camera.GetProjectionNear() * 1.001f;
        const float corners[4][2] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height},
                                     {r.x + r.width, r.y}};
        Vector3f rays[4];
        for (int i = 0; i < 4; ++i)
            rays[i] = camera.ViewportToCameraPoint(Vector3f(corners[i][0], corners[i][1], z));
        LoadOrthoProjection(0.0f, camera.GetProjectionFar(), true, device);
        device.ImmediateBegin(kPrimitiveQuads);
        for (int i = 0; i < 4; ++i)
        {
            // The normal carries the camera-space ray through the corner. Interpolated across the
            // quad, it gives the shader a view ray for each pixel.
            device.ImmediateNormal(rays[i].x, rays[i].y, rays[i].z);
            device.ImmediateVertex(corners[i][0], corners[i][1], 0.0f);
        }
        device.ImmediateEnd();
        return;
    }
    Matrix4x4f matrix;
    Mesh* mesh;
    if (type == kLightSpot)
    {
        // Range divided by the cotangent of the half angle is the pyramid's half width at full
        // range: range 10 with cotangent 2 gives 5, and a 90 degree spot with cotangent 1 gives
        // 10.
        const float side = light.GetRange() / light.GetCotanHalfSpotAngle();
        matrix = lightMatrix;
        matrix.Scale(Vector3f(side, side, light.GetRange()));
        mesh = GetPrePassPyramid();
    }
    else
    {
        matrix.SetTranslate(p);
        matrix.Scale(Vector3f(light.GetRange(), light.GetRange(), light.GetRange()));
        // Lights taller than a quarter of the viewport get the finer sphere; smaller ones make do
        // with the coarser icosahedron.
        mesh = active.screenRect.height > 0.25f ? GetPrePassIcosphere() : GetPrePassIcosahedron();
    }
    if (mesh == nullptr)
        return;
    VertexChannelMap channels;
    channels.Bind(0, 1);
    if (device.GetRenderer() == kGfxRendererMetal)
        channels.Bind(1, 3);
    DrawMeshNow(channels, *mesh, matrix, -1);
}

// Builds the world-to-light matrix used for cookie lookup. Point lights keep plain light space,
// while directional and spot lights are remapped so that the cookie spans 0 to 1.
Matrix4x4f PrePassLightMatrix0(const Light& light)
{
    const Matrix4x4f& worldToLight = light.GetWorldToLightMatrix();
    Matrix4x4f t, s;
    switch (light.GetType())
    {
    case kLightPoint:
        return worldToLight;
    case kLightDirectional:
    {
        // With a cookie size of 10, light-space x = -5 maps to 0 and x = 5 maps to 1. A size of 0
        // falls back to a scale of 1 to avoid dividing by zero.
        const float inv = light.GetCookieSize() != 0 ? 1.0f / light.GetCookieSize() : 1.0f;
        t.SetTranslate(Vector3f(0.5f, 0.5f, 0));
        s.SetScale(Vector3f(inv, inv, 0));
        return t * s * worldToLight;
    }
    case kLightSpot:
    {
        Matrix4x4f p;
        p.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 0.0f, light.GetRange());
        // The translation is applied after the projection, so it is multiplied by w and becomes an
        // offset of 0.5 once the shader divides.
        t.SetTranslate(Vector3f(0.5f, 0.5f, 0));
        s.SetScale(Vector3f(-0.5f, -0.5f, 1));
        return t * p * s * worldToLight;
    }
    default:
        // Other types get the current value back, so storing the result changes nothing.
        return GetGfxDevice().GetBuiltinParamValues().GetMatrixParam(kShaderMatLightMatrix0);
    }
}

// Marks the pixels whose surface lies inside the light's mesh, without writing colour or depth. A
// surface inside fails the depth test against the back face only, so its bit is inverted once and
// ends up set. A surface in front of the volume fails against both faces and is inverted back; one
// behind it fails against neither. The bit must be clear beforehand, which DrawLightingPass sees
// to.
void MarkLightVolume(LightingState& state, const ActiveLight& active, const Vector3f& p, const Matrix4x4f& lightMatrix,
                     int exclude)
{
    GfxDevice& device = GetGfxDevice();
    // The pass is set first so that the blend, raster, depth and stencil states below override its
    // own.
    if (Material* material = Material::GetDefaultMaterial())
        material->SetPass(0);
    BlendStateDesc blend;
    blend.renderTargetWriteMask = 0;
    device.SetBlendState(device.CreateBlendState(blend), 0);
    RasterStateDesc raster;
    // Both faces have to be drawn, as the inversion relies on counting front and back.
    raster.cullMode = kCullOff;
    device.SetRasterState(device.CreateRasterState(raster));
    DepthStateDesc depth;
    depth.depthWrite = 0;
    depth.depthFunc = kFuncLEqual;
    device.SetDepthState(device.CreateDepthState(depth));
    StencilStateDesc stencil;
    stencil.stencilEnable = 1;
    stencil.readMask = 0xFF;
    stencil.writeMask = kPrePassStencilLightVolume;
    stencil.stencilFuncFront = stencil.stencilFuncBack = exclude == 0 ? kFuncAlways : kFuncNotEqual;
    stencil.stencilZFailOpFront = stencil.stencilZFailOpBack = kStencilOpInvert;
    device.SetStencilState(device.CreateStencilState(stencil), exclude | 0xC0);
    DrawLightShape(*state.loop, active, p, lightMatrix, false);
    // Colour writes are turned back on for the lighting draws that follow.
    blend.renderTargetWriteMask = 15;
    device.SetBlendState(device.CreateBlendState(blend), 0);
}

// Draws one pass of one light. The stencil reference and read mask pick the pixels: covered by
// geometry, of the lightmap kind this pass serves, and not on a layer the light excludes.
void DrawLightingPass(LightingState& state, const ActiveLight& active, const Vector3f& p,
                      const Matrix4x4f& lightMatrix, bool asQuad, int pass, int mode, int addition, bool markVolume,
                      int exclude)
{
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    const Light& light = *active.light;
    const Vector4f& f = state.shadowFade;
    // The distance fade goes to one of two parameters. A first pass, or a light of mode 0, fades
    // its shadows; the second pass puts the same z and w into the lightmap fade instead.
    const bool first = pass == 0 || mode == 0;
    params.SetVectorParam(kShaderVecOrrinLightmapFade, Vector4f(f.x, f.y, first ? 0 : f.z, first ? 0 : f.w));
    // x is the light left in full shadow: a strength of 0.8 leaves 0.2.
    params.SetVectorParam(kShaderVecLightShadowData, Vector4f(1 - light.GetShadowSettings().m_Strength, f.y,
                                                              first ? f.z : 0, first ? f.w : 0));

    Material* material = GetPrePassLightingMaterial();
    if (material == nullptr)
        return;
    if (material->GetProperties() == nullptr)
        material->BuildProperties();
    // The strong negative bias holds cookie sampling at the sharpest mips, where jumps in the
    // projected coordinates would otherwise select blurry ones.
    if (Tintora::TexEnv* env = material->GetProperties()->FindTexEnv(PrePassLightingNames().lightTexture0.index))
        env->SetMipBias(-8.0f);
    Tintora::RuntimeShader* form = material->GetShader() != nullptr ? material->GetShader()->GetRuntimeShader() : nullptr;
    const int passCount = form != nullptr ? int(form->GetActiveSubShader().passes.size()) : 0;
    // The second shader pass serves HDR cameras; a shader with a single pass falls back to pass 0.
    material->SetPass(passCount >= 2 && state.loop->camera->IsUsingHDR() ? 1 : 0);

    StencilStateDesc stencil;
    stencil.stencilEnable = 1;
    stencil.stencilFuncFront = stencil.stencilFuncBack = kFuncEqual;
    stencil.writeMask = 0xFF;
    int ref = kPrePassStencilCovered + addition;
    int readMask = mode == 0 ? 0x80 : 0xC0;
    // The second pass of a lightmapped light also tests the beyond-shadows bit, which narrows it
    // to part of the pixels.
    if (mode != 0 && pass != 0)
        readMask |= kPrePassStencilBeyondShadows;
    // Excluded layer bits are read but not added to the reference, so a pixel carrying one fails
    // the equality test.
    readMask |= exclude;
    if (markVolume)
    {
        // Only marked pixels may be lit, and the mark is zeroed whether the tests pass or fail, so
        // the next light starts from a clear bit. The narrow write mask keeps the layer and
        // lightmap bits intact.
        ref |= kPrePassStencilLightVolume;
        readMask |= kPrePassStencilLightVolume;
        stencil.writeMask = kPrePassStencilLightVolume;
        stencil.stencilPassOpFront = stencil.stencilFailOpFront = stencil.stencilZFailOpFront = kStencilOpZero;
        stencil.stencilPassOpBack = stencil.stencilFailOpBack = stencil.stencilZFailOpBack = kStencilOpZero;
    }
    stencil.readMask = uint8_t(readMask);
    device.SetStencilState(device.CreateStencilState(stencil), ref);

    RasterStateDesc raster;
    DepthStateDesc depth;
    depth.depthWrite = 0;
    depth.depthFunc = kFuncLEqual;
    raster.cullMode = kCullBack;
    // With the camera's near plane cutting the volume, front faces may be clipped away. Back faces
    // are drawn instead, and the reversed depth test accepts surfaces lying in front of them.
    // Lights that cut both planes use the quad and keep the normal states.
    if (active.intersectsNear && !active.intersectsFar && IsPrePassVolumeLight(light.GetType()))
    {
        raster.cullMode = kCullFront;
        depth.depthFunc = kFuncGreater;
    }
    device.SetRasterState(device.CreateRasterState(raster));
    device.SetDepthState(device.CreateDepthState(depth));
    DrawLightShape(*state.loop, active, p, lightMatrix, asQuad);
}

// Creates the buffer when the first light needs it, so a camera without lights doesn't pay for a
// full-sized one. On failure the pointer stays null, the light is skipped and the next one tries
// again.
void EnsureLightBuffer(LightingState& state)
{
    if (state.lightBuffer != nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    const bool hdr = state.loop->camera->IsUsingHDR();
    const int format = hdr ? int(device.GetDefaultHDRRenderTextureFormat()) : 0;
    RenderTexture* buffer = GetRenderBufferManager().GetTempBuffer(-1, -1, 0, format, 0, 1, 1);
    if (buffer == nullptr)
        return;
    if (!buffer->IsCreated())
        buffer->Create();
    buffer->SetFilterMode(0);
    state.lightBuffer = buffer;
    RenderSurfaceHandle color = buffer->GetColorSurface();
    // The scene's depth surface is bound with the new colour surface, because the lighting draws
    // test against its depth and stencil.
    RenderTexture::SetActiveSurfaces(1, &color, state.target->GetDepthSurface(), buffer, 0, -1, 4);
    // HDR starts from 0 and the other format from 1. The small fallback buffer in
    // RenderPrePassLighting uses the same values, so the two must change together.
    const float clear = hdr ? 0.0f : 1.0f;
    const float rgba[4] = {clear, clear, clear, clear};
    device.Clear(kGfxClearColor, rgba, 1.0f, 0);
}

// Draws the directional light's shadows over the scene depth into a screen-sized texture; gives the map back.
RenderTexture* CollectPrePassShadows(LightingState& state, const Light& light, int shadowType, RenderTexture* map)
{
    GfxDevice& device = GetGfxDevice();
    RenderBufferManager& pool = GetRenderBufferManager();
    Camera& camera = *state.loop->camera;
    Material* collect = GetPrePassCollectMaterial();
    RenderTexture* collected = collect != nullptr ? pool.GetTempBuffer(-1, -1, 0, 0, 0, 1, 1) : nullptr;
    if (collected == nullptr || (!collected->IsCreated() && !collected->Create()))
    {
        // The map is released on this path as well; the caller must not touch it after the call.
        pool.ReleaseTempBuffer(collected);
        pool.ReleaseTempBuffer(map);
        return nullptr;
    }
    SetShadowKeywords(kLightDirectional, shadowType, false, false);
    RenderTexture::SetActive(collected, 0, -1, 0);
    const float unshadowed[4] = {1, 0, 1, 0};
    device.Clear(kGfxClearColor, unshadowed, 1.0f, 0);
    LoadOrthoProjection(-1.0f, 100.0f, false, device);
    collect->SetTexture(PrePassLightingNames().shadowMapTexture, map);
    collect->SetPass(0);

    // The normals carry the camera-space far-plane corners, which the shader scales by each pixel's depth.
    const float farPlane = camera.GetProjectionFar();
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    device.ImmediateBegin(kPrimitiveQuads);
    for (const auto& corner : corners)
    {
        device.ImmediateTexCoord(0, corner[0], corner[1], 0);
        const Vector3f ray = camera.ViewportToCameraPoint(Vector3f(corner[0], corner[1], farPlane));
        device.ImmediateNormal(ray.x, ray.y, ray.z);
        device.ImmediateVertex(corner[0], corner[1], 0.1f);
    }
    device.ImmediateEnd();

    // The quad was the map's last reader, so its memory can serve the blur or the next light.
    pool.ReleaseTempBuffer(map);
    // The quad was drawn with the map-reading keywords; the lighting passes need the screen-space
    // variant from here on.
    SetShadowKeywords(kLightDirectional, shadowType, true, true);
    // Quality level 1 has already lowered the type to 1, so the blur is skipped there.
    if (shadowType == 2 && SoftShadowsAllowed())
        return BlurScreenShadowMap(collected, farPlane, light.GetShadowSettings().m_Softness,
                                   light.GetShadowSettings().m_SoftnessFade);
    return collected;
}

// Renders the light's shadow map when it casts shadows onto the receivers and binds it to the lighting
// material; returns the texture the lighting passes read (the screen-space one for a directional light), or null.
RenderTexture* RenderPrePassLightShadows(LightingState& state, const ActiveLight& active, Material& material)
{
    const Light& light = *active.light;
    if (active.shadowedLight == nullptr || state.shadowCull == nullptr || !state.receivers.IsValid() ||
        state.shadowsQuality == 0)
    {
        SetNoShadowKeywords();
        return nullptr;
    }
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    const int type = light.GetType();
    int shadowType = light.GetShadowType();
    if (state.shadowsQuality == 1 && shadowType != 0)
        shadowType = 1;
    SetShadowKeywords(type, shadowType, false, true);
    device.SetViewMatrix(state.loop->worldToCamera);
    // The stencil still holds the scene's marks and must not reject shadow caster draws.
    device.SetStencilState(state.noStencil, 0);

    // A private copy for each light, since the split distances and spheres read below belong to
    // this light's render and must not carry over to the next.
    ShadowLightCullData cull(*state.shadowCull);
    Matrix4x4f matrices[4];
    RenderTexture* map = RenderShadowMap(cull, active, state.receivers, matrices);
    RenderTexture* shadowTexture = nullptr;
    if (map == nullptr)
        SetNoShadowKeywords();
    else
    {
        params.SetVectorParam(kShaderVecLightShadowData, Vector4f(1 - light.GetShadowSettings().m_Strength, 0, 0, 0));
        if (type == kLightDirectional)
        {
            params.SetMatrixParam(kShaderMatWorld2Shadow, matrices[0]);
            SetShadowSplitParams(matrices, cull.splitDistances, cull.splitSpheres);
            shadowTexture = CollectPrePassShadows(state, light, shadowType, map);
            if (shadowTexture == nullptr)
                SetNoShadowKeywords();
        }
        else
        {
            // Spot lights need the world-to-shadow matrix; for a point light the map is used
            // without one being set.
            if (type == kLightSpot)
                params.SetMatrixParam(kShaderMatWorld2Shadow, matrices[0]);
            shadowTexture = map;
        }
    }
    if (shadowTexture != nullptr)
    {
        SetShadowOffsetParams(*shadowTexture);
        material.SetTexture(PrePassLightingNames().shadowMapTexture, shadowTexture);
    }
    // Reached with or without a map: rendering one changes target, view and projection, and the
    // lighting draws expect the light buffer and the camera's matrices.
    RenderSurfaceHandle color = state.lightBuffer->GetColorSurface();
    RenderTexture::SetActiveSurfaces(1, &color, state.target->GetDepthSurface(), state.lightBuffer, 0, -1, 0);
    device.SetProjectionMatrix(state.savedProjection);
    device.SetViewMatrix(state.savedView);
    SetCameraWorldClipPlanes(device);
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    return shadowTexture;
}

// Draws one light from parameters to final pass. The shadow texture is returned for the main light
// only, and the caller then owns it; for other lights the result is null.
RenderTexture* RenderPrePassLight(LightingState& state, const ActiveLight& active, bool isMainLight)
{
    GfxDevice& device = GetGfxDevice();
    Tintora::PropertySheet* global = Tintora::GetGlobalProperties();
    const Light& light = *active.light;
    const LightingNames& names = PrePassLightingNames();
    const int mode = active.lightmappingMode;
    const Matrix4x4f transform = LightTransformNoScale(light);
    // Matrices are stored by column, so elements 12 to 14 are the position and 8 to 10 the light's
    // z axis.
    const Vector3f p(transform.m_Data[12], transform.m_Data[13], transform.m_Data[14]);
    const Vector3f d(transform.m_Data[8], transform.m_Data[9], transform.m_Data[10]);

    EnsureLightBuffer(state);
    if (state.lightBuffer == nullptr)
        return nullptr;
    light.SetLightKeyword();

    ColorRGBAf c = light.GetColor();
    // Only the colour channels are converted; alpha stays as set.
    if (GetActiveColorSpace() == kLightingLinearColorSpace)
        c = ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
    // Intensity is doubled before it multiplies the colour: a channel of 0.5 at intensity 1
    // reaches the shader as 1.0.
    const float scale = light.GetIntensity() * 2.0f;
    device.GetBuiltinParamValues().SetMatrixParam(kShaderMatLightMatrix0, PrePassLightMatrix0(light));

    Material* material = GetPrePassLightingMaterial();
    // Returning before the shadow step means there is no texture to give back.
    if (material == nullptr)
        return nullptr;
    if (Texture* cookie = static_cast<Texture*>(Object::IDToPointer(light.GetCookieInstanceID())))
        material->SetTexture(names.lightTexture0, cookie);
    else if (light.GetType() == kLightSpot)
    {
        // Fetched once: a missing cookie is not asked for again every frame.
        static bool fetched = false;
        static int defaultCookie = 0;
        if (!fetched)
            if (RenderSettings* settings = GetRenderSettingsPtr())
            {
                Object* cookie = settings->GetDefaultSpotCookie();
                defaultCookie = cookie != nullptr ? cookie->GetInstanceID() : 0;
                // Set only once render settings were available, so an early call without them
                // tries again later.
                fetched = true;
            }
        if (Texture* cookie = static_cast<Texture*>(Object::IDToPointer(defaultCookie)))
            material->SetTexture(names.lightTexture0, cookie);
    }

    // A volume cut by both the near and the far plane has no usable face set, so it's drawn as a
    // quad like a directional light.
    const bool asQuad = (active.intersectsNear && active.intersectsFar) || light.GetType() == kLightDirectional;
    if (global != nullptr)
    {
        global->SetFloat(names.lightAsQuad.index, asQuad ? 1.0f : 0.0f);
        // w holds 1 / range squared, so the shader can normalise a squared distance without a
        // root: range 10 gives 0.01.
        global->SetVector(names.lightPos.index, Vector4f(p.x, p.y, p.z, 1.0f / (light.GetRange() * light.GetRange())));
        global->SetVector(names.lightDir.index, Vector4f(d.x, d.y, d.z, 0));
        global->SetVector(names.lightColor.index, Vector4f(c.r * scale, c.g * scale, c.b * scale, c.a * scale));
    }
    if (Texture2D* attenuation = GetBuiltinAttenuationTexture())
        material->SetTexture(names.lightTextureB0, attenuation);

    // Has to come before the stencil marking and the lighting passes, since it switches render
    // targets and restores them afterwards.
    RenderTexture* shadowTexture = RenderPrePassLightShadows(state, active, *material);

    int passCount = 1, addition = 0;
    PrePassLightPasses(mode, state.lightmapsMode, passCount, addition);
    // Marking needs both faces of the mesh on screen, so it's limited to volumes that cut neither
    // plane, and to lights of mode 0, which draw a single pass.
    const bool markVolume = !active.intersectsNear && !active.intersectsFar && mode == 0 && IsPrePassVolumeLight(light.GetType());
    const int exclude = PrePassLayerExclusion(light.GetCullingMask(), state.table);
    if (markVolume)
        MarkLightVolume(state, active, p, transform, exclude);
    for (int i = 0; i < passCount; ++i)
        DrawLightingPass(state, active, p, transform, asQuad, i, mode, i == 0 ? addition : 0, markVolume, exclude);

    if (isMainLight)
        return shadowTexture;
    // Given back at once, so the next light's map can reuse the memory.
    if (shadowTexture != nullptr)
        GetRenderBufferManager().ReleaseTempBuffer(shadowTexture);
    return nullptr;
}
} // namespace

// Mode 0 lights every covered pixel in one pass. Mode 1 without dual lightmaps needs one pass over
// the realtime-only pixels. Everything else, such as mode 1 with dual lightmaps, takes two: the
// realtime-only pixels first, then a pass without that addition for the lightmapped ones.
void PrePassLightPasses(int lightmappingMode, int lightmapsMode, int& passCount, int& firstAddition)
{
    if (lightmappingMode == 0)
    {
        passCount = 1;
        firstAddition = 0;
    }
    else if (lightmappingMode == 1 && lightmapsMode != kLightingDualLightmaps)
    {
        passCount = 1;
        firstAddition = kPrePassStencilRealtimeOnly;
    }
    else
    {
        passCount = 2;
        firstAddition = kPrePassStencilRealtimeOnly;
    }
}

// Collects the stencil bits of the layers a light doesn't affect. Table entries are offset by one
// from the layer number, and -1 means the layer has no bit. A mask lacking only layer 8, with
// values[9] equal to 2, gives 1 << 2 = 4.
int PrePassLayerExclusion(uint32_t cullingMask, const LayerStencilTable& table)
{
    int bits = 0;
    for (int layer = 0; layer < 32; ++layer)
        if ((cullingMask & (1u << layer)) == 0 && table.values[layer + 1] != -1)
            bits |= 1 << table.values[layer + 1];
    return bits;
}

RenderTexture* RenderPrePassLighting(PrePassContext& context, ActiveLights& activeLights, RenderTexture& target,
                                     uint32_t depthTextureID, RenderTexture& normalsBuffer, RenderTexture*& lightBuffer,
                                     const Vector4f& shadowFade, const LayerStencilTable& table,
                                     PrePassReceiverBounds& receiverBounds)
{
    GfxDevice& device = GetGfxDevice();
    RenderLoop& loop = *context.loop;
    LightmapSettings* lightmaps = GetLightmapSettings();
    for (int i = 0; i < 3; ++i)
    {
        // A small margin keeps flat receivers from forming a box without thickness. The caller's
        // bounds are changed in place, so a second call would widen them again.
        receiverBounds.values[i] -= 0.01f;
        receiverBounds.values[i + 3] += 0.01f;
    }
    const LightingNames& names = PrePassLightingNames();
    Tintora::PropertySheet* global = Tintora::GetGlobalProperties();
    if (global != nullptr)
    {
        if (GetGraphicsCaps().hasDepthTextures)
            global->SetTextureByID(names.cameraDepthTexture.index, depthTextureID, normalsBuffer.GetDataWidth(),
                                   normalsBuffer.GetDataHeight(), target.GetTexelSizeX(), target.GetTexelSizeY(),
                                   target.GetUVScaleX(), target.GetUVScaleY());
        global->SetTexture(names.cameraNormalsTexture.index, &normalsBuffer);
    }
    WireframeOffScope wireframe(device);
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    StencilStateDesc off;
    off.stencilEnable = 0;
    const DeviceStencilState* noStencil = device.CreateStencilState(off);

    QualitySettings* quality = GetQualitySettingsPtr();
    std::optional<ShadowLightCullData> shadowCull;
    // Copied into local storage that outlives the light loop, as the state keeps only a pointer to
    // it.
    if (loop.shadowCullData != nullptr)
        shadowCull.emplace(*loop.shadowCullData);

    // Opened before the current matrices are read into the state, and restores them when the
    // function returns.
    DeviceMatrixScope matrices(device);
    LightingState state{&loop,
                        &target,
                        lightBuffer,
                        noStencil,
                        table,
                        shadowFade,
                        lightmaps != nullptr ? lightmaps->m_LightmapsMode : 0,
                        device.GetViewMatrix(),
                        device.GetProjectionMatrix(),
                        shadowCull ? &*shadowCull : nullptr,
                        quality != nullptr ? quality->GetCurrent().shadows : 0,
                        MinMaxAABB(Vector3f(receiverBounds.values[0], receiverBounds.values[1], receiverBounds.values[2]),
                                   Vector3f(receiverBounds.values[3], receiverBounds.values[4], receiverBounds.values[5]))};
    device.SetWorldMatrix(Matrix4x4f::identity);

    const ActiveLight* main = activeLights.GetMainLight();
    // The main light is left out here and drawn afterwards, because its shadow texture outlives
    // the lighting.
    for (const ActiveLight& active : activeLights.lights)
        if (active.isPixelVisible && &active != main && active.light != nullptr)
            RenderPrePassLight(state, active, false);
    RenderTexture* screenSpaceShadows = nullptr;
    if (main != nullptr && main->light != nullptr)
        if (RenderTexture* shadows = RenderPrePassLight(state, *main, true))
        {
            // Once registered, the texture belongs to the loop's temporaries. If that fails it's
            // released here, and null is returned so that the caller can't use it.
            if (AddTemporaryTexture(loop, shadows))
                screenSpaceShadows = shadows;
            else
                GetRenderBufferManager().ReleaseTempBuffer(shadows);
        }

    SetNoShadowKeywords();
    const bool dual = state.lightmapsMode == kLightingDualLightmaps;
    // Later passes read this fade too. With dual lightmaps they get the real distance fade;
    // otherwise z and w are set to 1, replacing what the last light left behind.
    device.GetBuiltinParamValues().SetVectorParam(
        kShaderVecOrrinLightmapFade,
        Vector4f(shadowFade.x, shadowFade.y, dual ? shadowFade.z : 1.0f, dual ? shadowFade.w : 1.0f));
    device.SetStencilState(noStencil, 0);

    // No light created a buffer, yet later passes still need one to sample. A uniform colour needs
    // no resolution, so 16 by 16 is enough. The pointer can remain null if this request fails as
    // well.
    if (lightBuffer == nullptr)
    {
        lightBuffer = GetRenderBufferManager().GetTempBuffer(16, 16, 0, 0, 0, 1, 1);
        if (lightBuffer != nullptr)
        {
            RenderTexture::SetActive(lightBuffer, 0, -1, 0);
            const float clear = loop.camera->IsUsingHDR() ? 0.0f : 1.0f;
            const float rgba[4] = {clear, clear, clear, clear};
            device.Clear(kGfxClearColor, rgba, 1.0f, 0);
        }
    }
    return screenSpaceShadows;
}
