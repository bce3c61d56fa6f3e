#pragma once

#include <cstdint>

class AABB;
struct Vector3f;
struct IndexList;
struct SceneCullParameters;
struct SceneNode;
struct CullResults;
namespace Occlusion
{
struct Camera;
struct Tome;
} // namespace Occlusion

// Whether a node that passed the plane test survives the layer mask, removal mark, level of detail and
// per-layer cull distance.
bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const SceneCullParameters& sceneCull);
// Keeps, in order, the indices of the list whose node is visible.
void FilterVisibleIndices(IndexList& list, const SceneNode* nodes, const AABB* bounds,
                          const SceneCullParameters& sceneCull);
// Culls the five renderer lists by the culling planes into the five index lists.
void FrustumCullRendererLists(const SceneCullParameters& sceneCull, IndexList* visibleLists);
// Culls by the scene's occlusion data; falls back to the planes (and turns occlusion off for the rest of the cull)
// when the occlusion query fails.
void OcclusionCullRendererLists(SceneCullParameters& sceneCull, CullResults& results);
// The casters of a directional light by the occlusion data. The occlusion kit has no shadow culler, so the
// caster volume's planes decide, as they do without occlusion data.
void OcclusionCullShadowCasters(const SceneCullParameters& sceneCull, const Vector3f& towardsLight,
                                IndexList* casterLists);
void SetupOcclusionCamera(const SceneCullParameters& sceneCull, Occlusion::Camera& camera);

namespace Occlusion
{
struct IndexList;
struct VisibilityBuffer;
} // namespace Occlusion

// The occlusion kit's per-cull objects: the visible static objects (written into visible list 0), the
// visibility buffer the dynamic boxes are tested against, and the query's second index output.
struct OcclusionQuerySet
{
    Occlusion::IndexList* objects = nullptr;
    void* bufferStorage = nullptr;
    Occlusion::VisibilityBuffer* buffer = nullptr;
    int32_t* clusterStorage = nullptr;
    Occlusion::IndexList* clusters = nullptr;
};
// Null without occlusion data.
OcclusionQuerySet* CreateOcclusionQuerySet(const Occlusion::Tome* tome, IndexList& staticVisible);
void DestroyOcclusionQuerySet(OcclusionQuerySet* set);
