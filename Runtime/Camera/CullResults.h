#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Shader;
struct CullResults;
struct ShadowCullData;
struct OcclusionQuerySet;
namespace Occlusion
{
struct Tome;
struct Query;
} // namespace Occlusion

enum CullFlag : uint32_t
{
    // Cull even when the camera is disabled or its game object inactive (on-demand renders).
    kCullFlagForceEvenIfCameraIsNotActive = 1,
    kCullFlagOcclusionCull = 2,
    // Light culling, per-object light lists and shadow culling data.
    kCullFlagNeedsLighting = 4,
};

enum RendererListKind
{
    kStaticRenderers = 0,
    kDynamicRenderers = 1,
    kSceneIntermediateRenderers = 2,
    kCameraIntermediateRenderers = 3,
    kTerrainRenderers = 4,
    kRendererListCount = 5,
};

enum LayerCullMode
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2,
};

constexpr int kMaxCullingPlanes = 10;

struct CullParameters
{
    Camera* camera = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTagID = 0;
    bool replacementHasTag = false;
    uint32_t cullFlags = 0;
};

// A list of visible positions in one renderer list; the storage holds capacity entries, the first size valid.
struct IndexList
{
    std::vector<int32_t> indices;
    int32_t size = 0;

    int32_t GetCapacity() const { return int32_t(indices.size()); }
    void Reserve(int capacity)
    {
        indices.assign(size_t(capacity), 0);
        size = 0;
    }
    int32_t operator[](int i) const { return indices[size_t(i)]; }
};

// One visible renderer with the transform information the render loops read.
struct VisibleNode : TransformInfo
{
    BaseRenderer* renderer = nullptr;
    float lodFade = 0.0f;
};

// What scene, light, LOD and shadow culling read of one cull.
struct SceneCullParameters
{
    Vector3f position = Vector3f(0, 0, 0);
    float fieldOfView = 0.0f;
    float orthographicSize = 0.0f;
    int32_t pixelHeight = 0;
    Plane cullingPlanes[kMaxCullingPlanes];
    int32_t cullingPlaneCount = 0;
    uint32_t cullingMask = 0;
    float layerCullDistances[32] = {};
    int32_t layerCullMode = kLayerCullNone;
    bool orthographic = false;
    Matrix4x4f worldToClipMatrix = Matrix4x4f::identity;
    Vector3f lodReferencePosition = Vector3f(0, 0, 0);
    RendererCullList rendererLists[kRendererListCount] = {};
    const uint8_t* lodMasks = nullptr;
    int32_t lodGroupCount = 0;
    bool useOcclusionCulling = false;
    bool occlusionForObjects = false;
    bool occlusionForLights = false;
    bool forwardWithoutDualLightmaps = false;
    bool needsForwardLighting = false;
    bool gatherLighting = false;
    int32_t renderingPath = 1;
    CullResults* results = nullptr;
    const Occlusion::Tome* occlusionData = nullptr;
    int32_t occlusionDataSize = 0;
    Occlusion::Query* sceneOcclusionQuery = nullptr;
};

// One camera render's visible renderers, lights and per-object light lists. Created empty, filled by culling,
// read by the render, destroyed right after it. Render does nothing unless isValid.
struct CullResults
{
    CullResults();
    ~CullResults();
    CullResults(const CullResults&) = delete;
    CullResults& operator=(const CullResults&) = delete;

    IndexList visibleIndices[kRendererListCount];
    OcclusionQuerySet* occlusionQuery = nullptr;
    std::vector<VisibleNode> visibleNodes;
    ActiveLights activeLights;
    std::vector<int32_t> perObjectLightIndices;
    // Start of each visible node's lights in perObjectLightIndices, and the end after the last.
    std::vector<int32_t> perObjectLightOffsets;
    std::vector<int32_t> shadowedLightIndices;
    SceneCullParameters sceneCull;
    std::vector<uint8_t> lodMaskArray;
    std::vector<float> lodFadeArray;
    std::vector<SceneNode> terrainNodes;
    std::vector<AABB> terrainBounds;
    ShadowCullData* shadowCullData = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTagID = 0;
    bool replacementHasTag = false;
    bool isValid = false;
};

void InitCullResults(CullResults& results);
void DestroyCullResults(CullResults& results);
