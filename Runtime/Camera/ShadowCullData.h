#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

class Camera;
class Light;
class Shader;
struct SceneCullParameters;
struct CullResults;
struct IndexList;
struct SceneNode;
struct ActiveLight;
struct GraphicsCaps;
struct QualitySetting;

namespace Orrin
{
class Material;
}

// What light and shadow-caster culling read of the camera being culled: its view, the shadow range and the
// planes and sphere that bound it. Fixed once the camera is culled.
struct ShadowCullData
{
    Camera* camera = nullptr;
    Matrix4x4f cullingClipToWorld = Matrix4x4f::identity;
    Matrix4x4f cullingWorldToClip = Matrix4x4f::identity;
    Matrix4x4f cameraWorldToClip = Matrix4x4f::identity;
    Vector3f cameraPosition = Vector3f(0, 0, 0);
    Vector3f viewDirection = Vector3f(0, 0, 1);
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    float layerCullDistances[32] = {};
    bool layerCullSpherical = false;
    float farPlaneBase = 0.0f;
    Plane cameraCullPlanes[6] = {};
    Plane shadowCullPlanes[6] = {};
    Vector3f shadowSphereCenter = Vector3f(0, 0, 0);
    float shadowSphereRadius = 0.0f;
    float shadowSphereRadiusSq = 0.0f;
    bool useShadowSphere = false;
    float shadowDistance = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    float shadowDistanceRatio = 0.0f;
    CullResults* cullResults = nullptr;
    const SceneCullParameters* cullResultsView = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTag = 0;
    bool hasReplacementTag = false;
};

constexpr int kMaxShadowSplits = 4;

// The camera's record and, per light in turn, what shadow map rendering decided of the splits. Every slot has a
// defined value: slots a light does not use keep the series or the values of the previous light.
struct ShadowLightCullData : ShadowCullData
{
    ShadowLightCullData() = default;
    explicit ShadowLightCullData(const ShadowCullData& camera) : ShadowCullData(camera) {}

    int32_t splitCount = 1;
    float splitDistances[kMaxShadowSplits + 1] = {0, 0, 0, 0, 0};
    float splitPercentages[kMaxShadowSplits + 1] = {0, 1, 1.1f, 1.21f, 1.331f};
    Vector4f splitSpheres[kMaxShadowSplits] = {};
    int32_t resolutionShift = 0;
};

// The volume that holds every caster able to throw a shadow into the shadow range.
struct ShadowCullPlanes
{
    static constexpr int kMaxPlanes = 10;
    Plane planes[kMaxPlanes] = {};
    int32_t count = 0;
};

// One renderer that casts into the current map.
struct ShadowCaster
{
    const SceneNode* node = nullptr;
    const AABB* worldBounds = nullptr;
    int32_t partsBegin = 0;
    int32_t partsEnd = 0;
    // Bit i: drawn into split i.
    uint32_t visibleSplits = 1;
};

// One material of a caster whose shader has a shadow caster pass.
struct ShadowCasterPart
{
    int32_t subsetIndex = 0;
    Shader* shader = nullptr;
    int32_t subShaderIndex = 0;
    Orrin::Material* material = nullptr;
};

// One directional split: the light's placement and projection for it.
struct ShadowSplit
{
    bool enabled = false;
    Matrix4x4f lightToWorld = Matrix4x4f::identity;
    Matrix4x4f worldToLight = Matrix4x4f::identity;
    Matrix4x4f projection = Matrix4x4f::identity;
    Matrix4x4f viewProjection = Matrix4x4f::identity;
    Matrix4x4f shadowMatrix = Matrix4x4f::identity;
    Vector3f sphereCenter = Vector3f(0, 0, 0);
    float sphereRadius = -1e9f;
    float splitNear = 0.0f;
    float splitFar = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
};

void BuildShadowCullData(Camera& camera, const Vector3f& cameraPosition, Shader* replacementShader,
                         int32_t replacementTag, bool hasReplacementTag, const SceneCullParameters& sceneCull,
                         ShadowCullData& out);
// The stable-fit sphere of the shadow range; false (nothing written) under close fit. radius comes in as the
// range to use when the camera gives none.
bool CalculateShadowSphere(const Camera& camera, Vector3f& center, float& radius);
float ShadowSphereForwardFactor(const Camera& camera);
// lightShadowData goes to "_LightShadowData", fadeCenterAndType to "orrin_ShadowFadeCenterAndType".
void CalculateShadowFade(const Camera& camera, float shadowStrength, Vector4f& lightShadowData,
                         Vector4f& fadeCenterAndType);
// Whether a box reaches into the shadow range.
bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds);

void CalculateSplitDistances(float nearPlane, float farPlane, int count, float distances[kMaxShadowSplits + 1],
                             float percentages[kMaxShadowSplits + 1]);
// The split count, distances and sphere reset of one light at the start of its shadow map.
void CalculateLightSplits(const Light& light, const Camera& camera, const GraphicsCaps& caps,
                          const QualitySetting& quality, ShadowLightCullData& data);

// lightVector is the light's forward direction (directional) or its position (others); a set skip flag leaves
// the frustum plane out.
void CalculateShadowCasterCullPlanes(const Plane frustum[6], const Matrix4x4f& clipToWorld,
                                     const Vector3f& cameraPosition, float nearRatio, float farRatio, int lightType,
                                     const Vector3f& lightVector, ShadowCullPlanes& out, const bool skip[6]);

bool IsShadowCasterVisible(const ShadowCullData& data, bool excludeLightmapped, uint32_t layerMask,
                           const SceneNode& node, const AABB& bounds);
// Fills the five caller-made index lists with the renderers that may cast this light's shadows.
void CullShadowCasters(const Light& light, const ShadowCullData& data, bool excludeLightmapped,
                       IndexList* visibleLists);
// Sets every caster's visibleSplits from the split volumes; the light's axes are the columns of lightToWorld.
void CullCastersPerSplit(std::vector<ShadowCaster>& casters, const ShadowSplit* splits, int splitCount,
                         const Matrix4x4f& lightToWorld, const ShadowCullData& data);

// Side of the (square) shadow map, before the memory budget, and its render-texture format; format -1 when the
// light cannot have one.
int CalculateShadowMapSize(const ShadowLightCullData& data, const ActiveLight& light, const GraphicsCaps& caps);
int ChooseShadowMapFormat(int lightType, const GraphicsCaps& caps);
// Halves width and height until the map fits the share of video memory left; false when it ends below 5 pixels.
bool FitShadowMapToMemory(int& width, int& height, int format, bool cube, const GraphicsCaps& caps,
                          uint64_t usedBytes);

// The directional split i of the map. receiverBounds and casterBounds are min/max boxes (casterBounds non-empty).
void CalculateDirectionalSplit(int splitIndex, const ShadowLightCullData& data, const MinMaxAABB& receiverBounds,
                               const MinMaxAABB& casterBounds, const Matrix4x4f& lightTransform, int tileWidth,
                               int tileHeight, int shadowProjection, ShadowSplit& split, Vector4f& splitSphere);
