/*
 * Renders a light's shadow map for the forward passes and binds what those passes read. Where the
 * device supports screen-space collection, a directional light's map is then resolved into a
 * screen-sized texture: receivers with a collector pass are sorted by material and batching state,
 * drawn with the map bound, and the result optionally blurred. The shadow map is owned by the
 * collection step once passed in, and goes back to the buffer manager on success and on failure.
 * The texture left in the light's record is therefore either the map itself, the collected texture
 * or null.
 */
#include "Runtime/RenderLoops/ForwardShadows.h"

#include <algorithm>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/RenderLoops/RendererCustomProperties.h"
#include "Runtime/RenderLoops/ShadowMaps.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/FastPropertyName.h"

using Orrin::Material;

namespace
{
// Sort record for one receiver. From the top, key holds the mesh batch key, two bits of transform
// type and 14 bits of depth, so sorting by key groups batchable draws first and orders them near
// to far within a group. receiver is the index into the caller's receiver list, which stays
// unsorted.
struct ShadowCollectItem
{
    uint32_t key;
    uint32_t materialHash;
    int32_t receiver;
};

// At most this many collection items live on the stack.
constexpr size_t kShadowCollectStackItems = 165;

// Runs before a renderer's batch key is read and again before it draws; the dirty test makes the
// second call cheap.
void RefreshCollectorTransform(BaseRenderer& renderer)
{
    if (renderer.IsTransformOrBoundsDirty())
    {
        renderer.UpdateTransformInfo();
        renderer.ClearTransformAndBoundsDirty();
    }
}
} // namespace

void SetShadowMapShaderParams(Camera& camera, const Light& light, RenderTexture* shadowTexture,
                              const Matrix4x4f& worldToShadow, bool dualLightmaps)
{
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    values.SetMatrixParam(kShaderMatWorld2Shadow, worldToShadow);
    static PersistentPropertyName s_ShadowMapTextureName("_ShadowMapTexture");
    const int shadowMapTexture = s_ShadowMapTextureName.Index();
    if (Tintora::PropertySheet* global = Tintora::GetGlobalProperties())
        global->SetTexture(shadowMapTexture, shadowTexture);
    // A point light also needs its position, with 1 / range in w: a range of 20 gives 0.05.
    if (light.GetType() == kLightPoint)
    {
        const Vector3f p = light.GetWorldPosition();
        values.SetVectorParam(kShaderVecLightPositionRange, Vector4f(p.x, p.y, p.z, 1.0f / light.GetRange()));
    }
    Vector4f shadowData, fadeCenter;
    CalculateShadowFade(camera, light.GetShadowSettings().m_Strength, shadowData, fadeCenter);
    // The lightmap fade takes the vector before its z and w are zeroed for dual lightmaps;
    // swapping these steps would remove the distance fade from both parameters.
    values.SetVectorParam(kShaderVecOrrinLightmapFade, shadowData);
    if (dualLightmaps)
        shadowData.z = shadowData.w = 0.0f;
    values.SetVectorParam(kShaderVecLightShadowData, shadowData);
    values.SetVectorParam(kShaderVecOrrinShadowFadeCenterAndType, fadeCenter);
    // The offsets are derived from the texture, so a null map skips them.
    if (shadowTexture != nullptr)
        SetShadowOffsetParams(*shadowTexture);
}

void RenderLightShadowMap(RenderLoop& loop, ShadowedLight& record, ShadowLightCullData& cullData, bool softShadows,
                          bool dualLightmaps, bool clearFirst, const std::vector<ShadowReceiverDraw>& receivers)
{
    const ActiveLight& active = *record.light;
    const Light& light = *active.light;
    const int shadowType = light.GetShadowType();
    SetShadowKeywords(light.GetType(), shadowType, false, softShadows);
    GetGfxDevice().SetViewMatrix(loop.worldToCamera);
    Matrix4x4f matrices[4];
    record.texture = RenderShadowMap(cullData, active, record.receiverBounds, matrices);
    // Only the first matrix is kept in the record; the collection below needs all four for the
    // splits.
    record.worldToShadow = matrices[0];
    if (GetGraphicsCaps().screenShadowCollect && record.texture != nullptr && light.GetType() == kLightDirectional)
    {
        SetShadowKeywords(kLightDirectional, shadowType, false, softShadows);
        // The collection takes over the map and may return null, so the record must not keep the
        // old pointer.
        record.texture = CollectScreenSpaceShadows(loop, record.texture, light, matrices, cullData.splitDistances,
                                                   cullData.splitSpheres, softShadows, dualLightmaps, clearFirst,
                                                   receivers);
    }
    else
        SetNoShadowKeywords();
}

RenderTexture* CollectScreenSpaceShadows(RenderLoop& loop, RenderTexture* shadowMap, const Light& light,
                                         const Matrix4x4f shadowMatrices[4], const float splitDistances[5],
                                         const Vector4f splitSpheres[4], bool softShadows, bool dualLightmaps,
                                         bool clearFirst, const std::vector<ShadowReceiverDraw>& receivers)
{
    Camera& camera = *loop.camera;
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f& worldToClip = camera.GetWorldToClipMatrix();

    ShadowCollectItem stackItems[kShadowCollectStackItems];
    std::vector<ShadowCollectItem> heapItems;
    ShadowCollectItem* items = stackItems;
    // 165 receivers still fit on the stack; from 166 on the vector supplies the storage and must
    // outlive items.
    if (receivers.size() > kShadowCollectStackItems)
    {
        heapItems.resize(receivers.size());
        items = heapItems.data();
    }
    size_t count = 0;
    for (size_t i = 0; i < receivers.size(); ++i)
    {
        const ShadowReceiverDraw& receiver = receivers[i];
        // Receivers without a collector pass are dropped here, so count can end up smaller than
        // the list, or zero.
        if (receiver.shader == nullptr || receiver.shader->GetShadowCollectorPass(receiver.subShaderIndex) == nullptr)
            continue;
        BaseRenderer& renderer = *receiver.node->renderer;
        RefreshCollectorTransform(renderer);
        Vector3f clip;
        float depth = 0.0f;
        // When the centre can't be projected the depth stays 0, which sorts the receiver as
        // nearest.
        if (worldToClip.PerspectiveMultiplyPoint3(receiver.node->worldAABB.GetCenter(), clip))
            depth = std::max(clip.z, 0.0f);
        // Depth is quantised to 14 bits: 0.5 becomes 8191, and anything beyond 1 is held at 16383
        // so that it can't spill into the transform type bits.
        const uint32_t depthBits = depth > 1.0f ? 16383u : uint32_t(depth * 16383.0f) & 0x3fffu;
        // With batch key 3, transform type 2 and depth bits 8191 this gives 196608 + 32768 + 8191
        // = 237567.
        const uint32_t key = (uint32_t(renderer.GetMeshBatchKey()) << 16) |
                             (uint32_t(receiver.node->transformType & 3) << 14) | depthBits;
        items[count++] = {key, receiver.material->GetShadowCollectorHash(), int32_t(i)};
    }
    // The material hash outranks the key, since a change of material costs a flush and a new pass
    // in the draw loop.
    std::sort(items, items + count, [](const ShadowCollectItem& a, const ShadowCollectItem& b) {
        if (a.materialHash != b.materialHash)
            return a.materialHash < b.materialHash;
        return a.key < b.key;
    });

    RenderTexture* target = camera.GetCurrentRenderTarget();
    // The camera target's own depth can be reused when it has one and isn't multisampled; the
    // temporary buffer is then asked for without depth.
    const bool depthShared =
        target != nullptr && target->GetDepthFormat() != 0 && target->GetAntiAliasing() <= 1;
    RenderBufferManager& pool = GetRenderBufferManager();
    RenderTexture* screen = pool.GetTempBuffer(-1, -1, depthShared ? 0 : 1, kRTFormatARGB32, 0,
                                               RenderBufferManager::kReadWriteLinear, 1);
    if (screen == nullptr)
    {
        // The caller has handed the map over, so it's released here too, and null tells the caller
        // there is no shadow texture.
        pool.ReleaseTempBuffer(shadowMap);
        return nullptr;
    }
    if (!screen->IsCreated())
        screen->Create();
    if (depthShared)
    {
        RenderSurfaceHandle color = screen->GetColorSurface();
        RenderTexture::SetActiveSurfaces(1, &color, target->GetDepthSurface(), screen, 0, -1, 0);
    }
    else
        RenderTexture::SetActive(screen, 0, -1, 0);
    const float clearColor[4] = {1, 1, 1, 0};
    // Shared depth already holds the scene unless the camera is still to be cleared, so only
    // colour is cleared; clearing depth as well would lose what was drawn before.
    if (depthShared && !clearFirst)
    {
        ClearRenderTarget(kGfxClearColor, clearColor, 1.0f, 0);
        device.ResetActiveSurfaceLoadFlags();
    }
    else
        ClearRenderTarget(kGfxClearColor | kGfxClearDepth, clearColor, 1.0f, 0);

    camera.SetupRender(0);
    SetShadowMapShaderParams(camera, light, shadowMap, shadowMatrices[0], dualLightmaps);
    SetShadowSplitParams(shadowMatrices, splitDistances, splitSpheres);
    light.SetLightColorAndCookie(1.0f);
    device.SetViewMatrix(loop.worldToCamera);
    device.SetScaleParam(1.0f);

    DrawBatcher batcher;
    const VertexChannelMap* channels = nullptr;
    uint32_t previousKey = 0, previousMaterial = 0, previousHash = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const ShadowCollectItem& item = items[i];
        const ShadowReceiverDraw& receiver = receivers[size_t(item.receiver)];
        BaseRenderer& renderer = *receiver.node->renderer;
        RefreshCollectorTransform(renderer);
        ApplyCustomProperties(renderer, *receiver.material, *receiver.shader, receiver.subShaderIndex);
        const uint32_t hash = renderer.GetCustomPropertiesHash();
        // Depth is masked out because it only orders draws; two receivers differing in depth alone
        // can share a batch.
        const uint32_t stateKey = item.key & ~0x3fffu;
        // The first item, a change of custom properties and any draw against shared depth go out
        // on their own. The flush comes before the pass is set, so that queued draws still use the
        // state they were queued under.
        if (i == 0 || hash != previousHash || depthShared)
        {
            batcher.Flush();
            channels = receiver.material->SetShadowCollectorPassWithShader(receiver.shader, receiver.subShaderIndex);
            if (channels != nullptr)
            {
                SetDeviceWorldMatrix(receiver.node->worldMatrix, receiver.node->transformType);
                renderer.Render(receiver.subsetIndex, *channels);
            }
        }
        else
        {
            // Within equal custom properties, a new pass is needed only when the batch key,
            // transform type or material differs. Otherwise channels carries over from the
            // previous item, including one that was drawn directly.
            if (stateKey != previousKey || item.materialHash != previousMaterial)
            {
                batcher.Flush();
                channels =
                    receiver.material->SetShadowCollectorPassWithShader(receiver.shader, receiver.subShaderIndex);
            }
            if (channels != nullptr)
                batcher.Add(&renderer, receiver.subsetIndex, channels, receiver.node->worldMatrix, receiver.node->transformType);
        }
        previousKey = stateKey;
        previousMaterial = item.materialHash;
        previousHash = hash;
    }
    // The last batch is still queued and samples the shadow map, so it has to be drawn before the
    // map is released.
    batcher.Flush();
    pool.ReleaseTempBuffer(shadowMap);
    // Shadow type 2 is blurred only when the caller allows soft shadows; otherwise the collected
    // texture is returned as drawn.
    if (light.GetShadowType() == 2 && softShadows)
        return BlurScreenShadowMap(screen, camera.GetFar(), light.GetShadowSettings().m_Softness,
                                   light.GetShadowSettings().m_SoftnessFade);
    return screen;
}
