/*
 * Finds what a camera sees and which lights reach it, and leaves the answer in a CullResults.
 * Camera::Cull and CullWithReplacement both fill a CullParameters and go through CullCamera, which
 * prepares renderer lists, planes and LOD masks, then shadow data, and then runs CullScene. The
 * order matters because the SceneCullParameters inside the results point into arrays of the scene
 * and of those same results. Script handlers run in the middle and may remove or move renderers,
 * so the visible nodes are thinned out where needed and their transforms refreshed at the end.
 */
#include "Runtime/Camera/CameraCulling.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/TerrainManagerInterface.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/ShaderTags.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// These are compared as plain integers with the path from Camera::GetRenderingPath, so they have
// to keep the same numbering as that value.
constexpr int kCullVertexLitPath = 0;
constexpr int kCullForwardPath = 1;
constexpr int kCullPrePassPath = 2;
constexpr int kDualLightmapsMode = 1;

// Without lightmap settings the mode is 0, which differs from the dual mode, so callers need no
// null check of their own.
int CurrentLightmapsMode()
{
    LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? settings->m_LightmapsMode : 0;
}

bool UseDualLightmapsInForward()
{
    LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr && settings->m_UseDualLightmapsInForward;
}

// A null shader, one without a runtime shader and one without subshaders all count as having no
// pre-pass. The count is tested before the active subshader is asked for; a negative pass index
// means that no pass has the light mode.
bool ShaderHasPrePass(const Shader* shader)
{
    const Tintora::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return false;
    return runtime->GetActiveSubShader().FindPassWithLightMode(Tintora::kLightModePrepassBase) >= 0;
}

// A material of the renderer has a shader without a light pre-pass pass.
bool RendererNeedsForward(BaseRenderer& renderer)
{
    // Missing materials and materials without a shader are passed over, so they do not push a
    // renderer into forward. One material with a shader that lacks the pass is enough, even if the
    // others have it.
    for (int i = 0; i < renderer.GetMaterialCount(); ++i)
    {
        const Orrin::Material* material = static_cast<Orrin::Material*>(Object::IDToPointer(renderer.GetMaterialID(i)));
        if (material != nullptr && material->GetShader() != nullptr && !ShaderHasPrePass(material->GetShader()))
            return true;
    }
    return false;
}

bool HasLightProbes()
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr && probes->GetProbeCount() > 0;
}

bool UsesLightProbes(const BaseRenderer& renderer)
{
    return renderer.GetUseLightProbes();
}

// Instance id to shader (null for none or a destroyed one).
Shader* ResolveShader(int instanceID)
{
    // The id may belong to an object of another class, so the class is tested before the cast.
    Object* object = Object::IDToPointer(instanceID);
    return object != nullptr && object->IsDerivedFrom(Shader::kClassID) ? static_cast<Shader*>(object) : nullptr;
}

void SendToCameraGameObject(Camera& camera, const EngineMessage& message)
{
    if (Orrin::GameObject* go = camera.GetGameObjectPtr())
    {
        MessagePayload none;
        go->SendEngineMessage(message, none);
    }
}

// A camera without a game object counts as inactive. That stops a cull from Camera::Cull, while
// CullWithReplacement sets the force flag and skips this test.
bool IsCameraActive(Camera& camera)
{
    Orrin::GameObject* go = camera.GetGameObjectPtr();
    return go != nullptr && go->IsActiveInHierarchy() && camera.GetEnabled();
}

// Passes on the camera's wish only. PrepareCullResults still chooses frustum culling when the
// scene reports no occlusion data and a data size of zero.
uint32_t CullFlagsFor(Camera& camera, uint32_t base)
{
    return camera.GetOcclusionCulling() ? base | kCullFlagOcclusionCull : base;
}
} // namespace

void Camera::Cull(CullResults& results)
{
    CullParameters parameters;
    // PrepareCullResults takes the camera from the parameters, not from CullCamera's first
    // argument, so both must name the same one.
    parameters.camera = this;
    parameters.cullFlags = CullFlagsFor(*this, kCullFlagNeedsLighting);
    CullCamera(*this, parameters, results);
}

// Reads exactly 32 entries, one per layer, so the caller's array must be that long. In planar mode
// a zero entry stands for the far distance, see FillSceneCullParameters.
void Camera::SetLayerCullDistances(const float distances[32])
{
    std::copy(distances, distances + 32, m_LayerCullDistances);
}

void Camera::SetReplacementShader(int shaderInstanceID, std::string_view tag)
{
    // Kept as an instance id instead of a pointer, so a shader destroyed later is noticed when
    // CullCamera resolves the id.
    m_ReplacementShader = shaderInstanceID;
    m_ReplacementTag = std::string(tag);
}

IntermediateRendererList& Camera::GetIntermediateRenderers()
{
    // Created on first use. PrepareCullResults asks for the list in every cull, so a camera that
    // has been culled has one even if nothing was queued.
    if (m_IntermediateRenderers == nullptr)
        m_IntermediateRenderers = std::make_unique<IntermediateRendererList>();
    return *m_IntermediateRenderers;
}

// With a null shader the tag is ignored and the parameters carry no replacement, so CullCamera
// falls back to the replacement shader stored on the camera, if there is one.
void CullWithReplacement(Camera& camera, Shader* shader, std::string_view tag, CullResults& results)
{
    CullParameters parameters;
    parameters.camera = &camera;
    parameters.cullFlags = CullFlagsFor(camera, kCullFlagNeedsLighting | kCullFlagForceEvenIfCameraIsNotActive);
    parameters.replacementShader = shader;
    if (shader != nullptr)
    {
        parameters.replacementTagID = GetShaderTagID(tag);
        parameters.replacementHasTag = !tag.empty();
    }
    CullCamera(camera, parameters, results);
}

void CullCamera(Camera& camera, const CullParameters& p, CullResults& results)
{
    // This return and the next one come before any write to the results, so a nested call on the
    // same camera leaves the outer cull's data alone.
    if (camera.IsCulling())
    {
        ErrorStringObject("Recursive culling with the same camera is not possible.", camera.GetInstanceID());
        return;
    }
    if (!camera.IsValidToRender())
        return;
    // The guard already covers "OnPreCull": a handler that culls or renders this camera on demand would
    // otherwise recurse without end.
    camera.SetIsCulling(true);
    SendToCameraGameObject(camera, kOnPreCull);
    // Tested after the handlers have run, so the state they leave decides: a camera switched off
    // in "OnPreCull" is not culled, one switched on is. The guard is lowered on this way out too,
    // otherwise each later cull of this camera would be refused as recursive.
    if ((p.cullFlags & kCullFlagForceEvenIfCameraIsNotActive) == 0 && !IsCameraActive(camera))
    {
        camera.SetIsCulling(false);
        return;
    }

    // Results kept from an earlier cull would otherwise have this cull's nodes appended to theirs.
    InitCullResults(results);
    // Terrains queue their patches among the camera's one-frame renderers, which the cull lists below take in.
    if (ITerrainManager* terrains = GetTerrainManagerInterface(); terrains != nullptr && camera.GetCullingMask() != 0)
        terrains->CullAllTerrains(int(camera.GetCullingMask()));
    RendererScene& scene = GetRendererScene();
    scene.UpdateDirtyBounds();
    PrepareCullResults(p, camera.GetRenderingPath(), results);

    // A shader given by the caller wins over the camera's own. If the camera's id no longer
    // resolves to a shader, no replacement is set and the cull goes on without one.
    if (p.replacementShader != nullptr)
    {
        results.replacementShader = p.replacementShader;
        results.replacementTagID = p.replacementTagID;
        results.replacementHasTag = p.replacementHasTag;
    }
    else if (camera.GetReplacementShaderID() != 0)
    {
        if (Shader* shader = ResolveShader(camera.GetReplacementShaderID()))
        {
            results.replacementShader = shader;
            results.replacementTagID = GetShaderTagID(camera.GetReplacementTag());
            results.replacementHasTag = !camera.GetReplacementTag().empty();
        }
    }

    if (results.sceneCull.gatherLighting)
    {
        // Built after the replacement shader is settled, because that is an input here, and before
        // CullScene, because BuildObjectLightLists hands this data to the light culling.
        ShadowCullData* shadow = new ShadowCullData();
        BuildShadowCullData(camera, camera.GetPosition(), results.replacementShader, results.replacementTagID,
                            results.replacementHasTag, results.sceneCull, *shadow);
        if (results.sceneCull.occlusionData != nullptr && results.occlusionQuery != nullptr)
            shadow->cullResults = &results;
        results.shadowCullData = shadow;
    }

    CullScene(results.sceneCull, results);
    // Set only once everything is filled in; the early returns above do not get here.
    results.isValid = true;
    camera.SetIsCulling(false);
}

void PrepareCullResults(const CullParameters& p, int path, CullResults& results)
{
    Camera& camera = *p.camera;
    RendererScene& scene = GetRendererScene();
    SceneCullParameters& sc = results.sceneCull;
    const bool useOcclusion = (p.cullFlags & kCullFlagOcclusionCull) != 0;
    const Occlusion::Tome* occlusionData = useOcclusion ? scene.GetOcclusionData() : nullptr;
    const int occlusionDataSize = useOcclusion ? scene.GetOcclusionDataSize() : 0;

    // The scene's nodes lie in one array with the static ones in front. With occlusion data they
    // are culled as two lists; without it the static list is empty and the dynamic list spans the
    // whole array. With 100 static and 40 dynamic nodes the counts are 100 and 40, or 0 and 140.
    sc.rendererLists[kStaticRenderers] = occlusionData != nullptr ? scene.GetStaticCullList() : RendererCullList{};
    sc.rendererLists[kDynamicRenderers] =
        occlusionData != nullptr ? scene.GetDynamicCullList()
                                 : RendererCullList{scene.GetStaticCullList().bounds, scene.GetStaticCullList().nodes,
                                                    scene.GetNodeCount()};
    sc.rendererLists[kSceneIntermediateRenderers] = scene.GetIntermediateRenderers().GetCullList();
    sc.rendererLists[kCameraIntermediateRenderers] = camera.GetIntermediateRenderers().GetCullList();
    results.terrainNodes.clear();
    results.terrainBounds.clear();
    if (ITerrainManager* terrains = GetTerrainManagerInterface())
        terrains->CollectTerrainTreeRenderers(results.terrainNodes, results.terrainBounds);
    // Points straight into the two vectors, so it is made after the terrains have filled them, and
    // they must not grow or shrink while the list is in use.
    sc.rendererLists[kTerrainRenderers] = RendererCullList{results.terrainBounds.data(), results.terrainNodes.data(),
                                                           int32_t(results.terrainNodes.size())};

    // Needs the counts of all the renderer lists above, and comes before the occlusion query set,
    // which is given the static index list.
    CreateVisibleIndexLists(results);
    results.occlusionQuery = CreateOcclusionQuerySet(occlusionData, results.visibleIndices[kStaticRenderers]);

    FillSceneCullParameters(camera, sc);
    sc.useOcclusionCulling = occlusionData != nullptr || occlusionDataSize != 0;
    sc.results = &results;
    sc.occlusionData = occlusionData;
    sc.occlusionDataSize = occlusionDataSize;
    sc.sceneOcclusionQuery = scene.GetOcclusionQuery();
    sc.occlusionForObjects = sc.occlusionForLights = sc.useOcclusionCulling && occlusionData != nullptr;
    sc.gatherLighting = (p.cullFlags & kCullFlagNeedsLighting) != 0;
    const bool dualInForward = UseDualLightmapsInForward();
    // True on the forward path unless the mode is dual and the forward option is on. Either one
    // alone is not enough: mode 0 with the option on still gives true.
    sc.forwardWithoutDualLightmaps = path == kCullForwardPath && !(CurrentLightmapsMode() == kDualLightmapsMode &&
                                                                   dualInForward);

    if (path != kCullPrePassPath)
        sc.needsForwardLighting = true;
    else
    {
        // The loops do not stop at the first hit, because the flag has to be stored on each
        // renderer: BuildObjectLightLists reads it to skip the ones that need no forward lights.
        // The combined result decides whether those light lists are built at all.
        bool any = false;
        for (const RendererCullList& list : sc.rendererLists)
            for (int i = 0; i < list.count; ++i)
            {
                BaseRenderer* renderer = list.nodes[i].renderer;
                if (renderer == nullptr)
                    continue;
                const bool needs = RendererNeedsForward(*renderer);
                renderer->SetNeedsForward(needs);
                any = any || needs;
            }
        sc.needsForwardLighting = any;
    }
    sc.renderingPath = path;

    LODGroupManager* lods = GetLODGroupManager();
    const int groups = lods != nullptr ? lods->GetLODGroupCount() : 0;
    // Sized afresh for the current number of groups and zeroed. ComputeLODs is given the camera
    // values filled in above, and the mask pointer is taken last, so the array must not be resized
    // until the cull is over.
    results.lodMaskArray.assign(size_t(groups), 0);
    results.lodFadeArray.assign(size_t(groups), 0.0f);
    if (lods != nullptr)
        lods->ComputeLODs(sc, results.lodMaskArray.data(), results.lodFadeArray.data());
    sc.lodMasks = results.lodMaskArray.data();
    sc.lodGroupCount = groups;
}

void CreateVisibleIndexLists(CullResults& results)
{
    // Makes room for the worst case, in which every node of a list is visible.
    for (int k = 0; k < kRendererListCount; ++k)
        results.visibleIndices[k].Reserve(results.sceneCull.rendererLists[k].count);
}

void FillSceneCullParameters(Camera& camera, SceneCullParameters& sc)
{
    sc.worldToClipMatrix = camera.GetWorldToClipMatrix();
    sc.lodReferencePosition = camera.GetPosition();
    Plane planes[6];
    float base = 0.0f;
    const float farDistance = camera.GetFar();
    SetupCullPlanes(camera, planes, sc.worldToClipMatrix, farDistance, base, 0);
    // The base part resets the layer mode to none, so the layer distances and their mode have to
    // be set after this call.
    FillSceneCullParametersBase(camera, sc, planes, 6);

    const float* distances = camera.GetLayerCullDistances();
    if (camera.GetLayerCullSpherical())
    {
        // Spherical distances are copied as they are, zeros included; base plays no part in them.
        std::copy(distances, distances + 32, sc.layerCullDistances);
        sc.layerCullMode = kLayerCullSpherical;
        return;
    }
    // Each value is the distance term of a far plane pulled in to that layer's range. With base
    // -10 and far 1000, a layer distance of 50 gives 40, and a zero entry gives 990, the camera's
    // own far plane.
    for (int i = 0; i < 32; ++i)
        sc.layerCullDistances[i] = base + (distances[i] != 0.0f ? distances[i] : farDistance);
    sc.layerCullMode = kLayerCullPlanar;
}

void FillSceneCullParametersBase(Camera& camera, SceneCullParameters& sc, const Plane* planes, int planeCount)
{
    sc.position = camera.GetPosition();
    sc.fieldOfView = camera.GetFieldOfView();
    sc.orthographicSize = camera.GetOrthographicSize();
    sc.pixelHeight = int32_t(camera.GetPixelRect(false).height);
    // Planes beyond the capacity of the array are dropped.
    sc.cullingPlaneCount = std::min(planeCount, kMaxCullingPlanes);
    std::copy(planes, planes + sc.cullingPlaneCount, sc.cullingPlanes);
    sc.layerCullMode = kLayerCullNone;
    sc.orthographic = camera.GetOrthographic();
    sc.cullingMask = camera.GetCullingMask();
    sc.worldToClipMatrix = camera.GetWorldToClipMatrix();
    sc.lodReferencePosition = camera.GetPosition();
}

// Planes 0 to 3 keep what the matrix gives; only near (4) and far (5) may be rebuilt. In both
// cases base plus farDistance equals the distance of plane 5, which is what the planar layer
// distances rely on.
void SetupCullPlanes(Camera& camera, Plane planes[6], const Matrix4x4f& m, float farDistance, float& base, int mode)
{
    ExtractFrustumPlanes(m, planes);
    // With an explicitly set view matrix, and unless mode is 1, the extracted planes stay and base
    // is worked back from the far one.
    if (!camera.IsWorldToCameraImplicit() && mode != 1)
    {
        base = planes[5].distance - farDistance;
        return;
    }
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f position = cameraToWorld.GetPosition();
    Vector3f z = cameraToWorld.GetAxisZ();
    const float length = Magnitude(z);
    // A near-zero axis becomes the zero vector instead of being divided by its tiny length.
    z = length > 1e-5f ? z / length : Vector3f(0, 0, 0);
    const float along = Dot(z, position);
    // The axis points backwards, away from the view. For a camera at z = 10 looking down -z, with
    // near 0.3 and far 1000, along is 10, so the near distance is 9.7, the far distance 990 and
    // base -10.
    planes[4] = Plane(-z, along - camera.GetNear());
    planes[5] = Plane(z, -along + farDistance);
    base = -along;
}

namespace
{
// Scene nodes removed from inside the cull's callbacks (a script destroying a renderer in "OnBecameVisible" or
// "OnWillRenderObject") still hold their renderer pointer until the removal is applied; the render must not
// reach those renderers, so they leave the visible lists and the per-object light lists here.
void DropRemovedVisibleNodes(SceneCullParameters& sc, CullResults& results)
{
    // Built offsets hold at least their closing entry, so an empty vector means that no light
    // lists were made in this cull.
    const bool hasLightLists = !results.perObjectLightOffsets.empty();
    std::vector<int32_t> lightIndices, lightOffsets;
    // CullScene appended the visible nodes list by list, so one running read index follows them
    // across all the lists. It advances for dropped nodes too, and write never passes it, which
    // allows compacting in place.
    size_t read = 0, write = 0;
    for (int k = 0; k < kRendererListCount; ++k)
    {
        IndexList& list = results.visibleIndices[k];
        int kept = 0;
        for (int i = 0; i < list.size; ++i, ++read)
        {
            const int32_t index = list[i];
            // Only the static and dynamic lists are tested for removal; entries of the other lists
            // are kept.
            if (k <= kDynamicRenderers && sc.rendererLists[k].nodes[index].pendingRemoval)
                continue;
            list.indices[size_t(kept++)] = index;
            if (hasLightLists)
            {
                // Offsets are rebuilt as the light indices are copied. Offsets 0, 2, 5, 6 with the
                // middle node dropped become 0, 2, 3, and the kept indices are the old entries 0,
                // 1 and 5.
                lightOffsets.push_back(int32_t(lightIndices.size()));
                lightIndices.insert(lightIndices.end(),
                                    results.perObjectLightIndices.begin() + results.perObjectLightOffsets[read],
                                    results.perObjectLightIndices.begin() + results.perObjectLightOffsets[read + 1]);
            }
            results.visibleNodes[write++] = results.visibleNodes[read];
        }
        list.size = kept;
    }
    results.visibleNodes.resize(write);
    if (hasLightLists)
    {
        lightOffsets.push_back(int32_t(lightIndices.size()));
        results.perObjectLightIndices.swap(lightIndices);
        results.perObjectLightOffsets.swap(lightOffsets);
    }
}
} // namespace

void CullScene(SceneCullParameters& sc, CullResults& results)
{
    if (sc.useOcclusionCulling)
        OcclusionCullRendererLists(sc, results);
    else
        FrustumCullRendererLists(sc, results.visibleIndices);

    std::vector<const SceneNode*> willRender;
    size_t visibleCount = 0;
    for (const IndexList& list : results.visibleIndices)
        visibleCount += size_t(list.size);
    // The nodes are gathered before the light lists, which are built by walking them in this
    // order. Their transform part is filled in later by UpdateVisibleNodes.
    results.visibleNodes.reserve(visibleCount);
    for (int k = 0; k < kRendererListCount; ++k)
    {
        const RendererCullList& renderers = sc.rendererLists[k];
        const IndexList& list = results.visibleIndices[k];
        for (int i = 0; i < list.size; ++i)
        {
            const SceneNode& node = renderers.nodes[list[i]];
            if (node.wantsWillRender)
                willRender.push_back(&node);
            VisibleNode visible;
            visible.renderer = node.renderer;
            visible.lodFade = 0.0f;
            results.visibleNodes.push_back(visible);
        }
    }

    if (sc.gatherLighting)
        BuildObjectLightLists(sc, results);

    RendererScene& scene = GetRendererScene();
    // Compared again after both rounds of callbacks, so the lists are only rewritten when a
    // handler changed the number of pending removals.
    const int pendingBefore = scene.GetPendingRemovalCount();
    const IndexList& staticVisible = results.visibleIndices[kStaticRenderers];
    const IndexList& dynamicVisible = results.visibleIndices[kDynamicRenderers];
    // The last argument is zero when the dynamic list spans the whole node array; its indices then
    // already count from the array's start.
    scene.NotifyVisible(staticVisible.indices.data(), staticVisible.size, dynamicVisible.indices.data(),
                        dynamicVisible.size, sc.rendererLists[kStaticRenderers].count);
    SendWillRenderObject(willRender);
    if (scene.GetPendingRemovalCount() != pendingBefore)
        DropRemovedVisibleNodes(sc, results);
    // Handlers may have moved renderers since the light lists were built, so the transforms are
    // copied again. It follows the dropping of removed nodes because it reaches through each
    // renderer pointer.
    UpdateVisibleNodes(results.visibleNodes);
}

void BuildObjectLightLists(SceneCullParameters& sc, CullResults& results)
{
    // Stands in when the results carry no shadow data, so the light culling can take a reference
    // in either case.
    static const ShadowCullData kNoShadowCullData;
    CullLights(sc, results.shadowCullData != nullptr ? *results.shadowCullData : kNoShadowCullData,
               results.activeLights);
    // The loop below tests lights against each node's bounds and matrix, which are not filled in
    // until this call.
    UpdateVisibleNodes(results.visibleNodes);

    const int lightmapsMode = CurrentLightmapsMode();
    const bool dualLightmaps = lightmapsMode == kDualLightmapsMode;
    if (sc.needsForwardLighting)
    {
        const size_t count = results.visibleNodes.size();
        results.perObjectLightIndices.reserve(count * 3);
        results.perObjectLightOffsets.reserve(count + 1);
        const bool probes = HasLightProbes();
        for (const VisibleNode& node : results.visibleNodes)
        {
            // Node i owns the light indices from offset i up to offset i + 1. The offset is pushed
            // before the skip below, so a skipped node gets an empty range and the numbering
            // holds: 2 lights, a skipped node and 1 light give 0, 2, 2, 3.
            results.perObjectLightOffsets.push_back(int32_t(results.perObjectLightIndices.size()));
            BaseRenderer& renderer = *node.renderer;
            if (sc.renderingPath == kCullPrePassPath && !renderer.GetNeedsForward())
                continue;
            // Renderers lit by probes are treated like lightmapped ones, but not on the vertex lit
            // path, in dual mode or for intermediate renderers, and only if there are probes.
            const bool lightmapped =
                renderer.IsLightmapped() ||
                (sc.renderingPath != kCullVertexLitPath && lightmapsMode != kDualLightmapsMode &&
                 renderer.GetRendererType() != kRendererIntermediate && UsesLightProbes(renderer) && probes);
            const int layer = renderer.GetLayer();
            // Layer 5 gives the mask 32. A layer outside 0 to 31 gives an empty mask, since
            // shifting by such an amount is undefined.
            const uint32_t layerMask = layer >= 0 && layer < 32 ? 1u << layer : 0u;
            CollectObjectLightIndices(results.activeLights, node.worldAABB, node.localAABB, node.worldMatrix,
                                      node.invScale, renderer.GetRendererType(), layerMask, lightmapped,
                                      dualLightmaps, results.perObjectLightIndices);
        }
        results.perObjectLightOffsets.push_back(int32_t(results.perObjectLightIndices.size()));
    }

    QualitySettings* quality = GetQualitySettingsPtr();
    if (quality == nullptr || quality->GetCurrent().shadows == 0)
        return;
    ActiveLights& active = results.activeLights;
    const int onScreen = active.numDirLights + active.numSpotLights + active.numPointLights;
    // Reserved once, so the entries the records point at never move.
    results.shadowedLightIndices.reserve(size_t(onScreen));
    // An entry holds the light's position in the active list, and the light points back at its
    // entry: if lights 0 and 2 qualify, the entries are 0 and 2, and light 2 points at the second.
    for (int i = 0; i < onScreen; ++i)
    {
        ActiveLight& light = active.lights[size_t(i)];
        if (light.isPixelVisible && light.shadowsAllowed && light.light->GetShadowType() != 0 &&
            BuildAllowsShadows(light.light->GetType() != kLightDirectional))
        {
            results.shadowedLightIndices.push_back(i);
            light.shadowedLight = &results.shadowedLightIndices.back();
        }
        else
            light.shadowedLight = nullptr;
    }
}

void SendWillRenderObject(const std::vector<const SceneNode*>& nodes)
{
    // Nothing to send, so the scene is not put into its callback state either.
    if (nodes.empty())
        return;
    RendererScene& scene = GetRendererScene();
    scene.BeginCallbacks();
    // Nodes neither move nor go while callbacks run; one removed by an earlier handler is passed over.
    for (const SceneNode* node : nodes)
        if (!node->pendingRemoval && node->renderer != nullptr)
            node->renderer->SendWillRenderObject();
    scene.EndCallbacks();
}

void UpdateVisibleNodes(std::vector<VisibleNode>& visibleNodes)
{
    for (VisibleNode& node : visibleNodes)
    {
        BaseRenderer& renderer = *node.renderer;
        // The dirty flag is cleared once the update is done, so a second pass over an unmoved
        // renderer just copies the stored values.
        if (renderer.IsTransformOrBoundsDirty())
        {
            renderer.UpdateTransformInfo();
            renderer.ClearTransformAndBoundsDirty();
        }
        // Assigns the TransformInfo base part alone; the node's renderer pointer and LOD fade stay
        // as they are.
        static_cast<TransformInfo&>(node) = renderer.GetTransformInfo();
    }
}
