/*
 * Turns the renderer lists of a cull into lists of visible indices, either by testing bounds
 * against the culling planes or by asking the occlusion kit. Both ways end in
 * FilterVisibleIndices, which applies the per-node rules; the resulting indices are positions in
 * the matching renderer list. The occlusion paths go back to the plane test when there is no query
 * set or the kit gives no answer. The query set must exist before the occlusion cull and outlive
 * it, and the shadow caster cull reads the visible lists that the camera's cull left behind.
 */
#include "Runtime/Camera/SceneCulling.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Math/AABB.h"

bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const SceneCullParameters& sc)
{
    // The range test comes first because shifting by a negative count or by 32 is undefined, and
    // because the layer indexes layerCullDistances further down.
    if (node.layer < 0 || node.layer >= 32 || (sc.cullingMask & (1u << node.layer)) == 0)
        return false;
    if (node.renderer == nullptr || node.pendingRemoval)
        return false;
    // A zero lodMask skips this test. Otherwise the node's mask must share a bit with its group's:
    // node mask 2 passes against group mask 3 and fails against 1. A group index outside the array
    // hides the node.
    if (node.lodMask != 0)
    {
        if (sc.lodMasks == nullptr || node.lodGroupIndex < 0 || node.lodGroupIndex >= sc.lodGroupCount ||
            (sc.lodMasks[node.lodGroupIndex] & node.lodMask) == 0)
            return false;
    }
    const float distance = sc.layerCullDistances[node.layer];
    if (sc.layerCullMode == kLayerCullSpherical)
    {
        // Zero means no limit in this mode. Otherwise squares are compared, which spares a root:
        // at distance 10, a centre 9 units away gives 81 <= 100 and stays. Only the centre counts,
        // not the size of the box.
        if (distance == 0.0f)
            return true;
        return SqrMagnitude(bounds.GetCenter() - sc.lodReferencePosition) <= distance * distance;
    }
    if (sc.layerCullMode == kLayerCullPlanar)
    {
        // Takes the direction of culling plane 5 and the layer's distance as the plane constant,
        // so at least six culling planes must be present in this mode.
        const Plane farPlane(sc.cullingPlanes[5].normal, distance);
        return bounds.IntersectsPlanes(&farPlane, 1);
    }
    return true;
}

void FilterVisibleIndices(IndexList& list, const SceneNode* nodes, const AABB* bounds, const SceneCullParameters& sc)
{
    // The write position never passes the read position, so the list can be compacted in place:
    // {4, 7, 9} with 7 hidden becomes {4, 9}.
    int kept = 0;
    for (int i = 0; i < list.size; ++i)
    {
        const int32_t index = list.indices[size_t(i)];
        if (IsNodeVisible(nodes[index], bounds[index], sc))
            list.indices[size_t(kept++)] = index;
    }
    list.size = kept;
}

void FrustumCullRendererLists(const SceneCullParameters& sc, IndexList* lists)
{
    for (int k = 0; k < kRendererListCount; ++k)
    {
        const RendererCullList& renderers = sc.rendererLists[k];
        IndexList& out = lists[k];
        int32_t* indices = out.indices.data();
        int size = 0;
        // The loop writes through a raw pointer, so the output's capacity bounds it; renderers
        // beyond that are not tested.
        const int count = std::min(renderers.count, out.GetCapacity());
        for (int i = 0; i < count; ++i)
            if (renderers.bounds[i].IntersectsPlanes(sc.cullingPlanes, sc.cullingPlaneCount))
                indices[size++] = i;
        // Must be set before the filter runs, which takes it as the number of entries to read.
        out.size = size;
        FilterVisibleIndices(out, renderers.nodes, renderers.bounds, sc);
    }
}

// Numbers the renderers of the lists from kDynamicRenderers on as one flat array for the kit,
// passes those the camera sees as shadow receivers, and splits the casters found back into their
// lists.
void OcclusionCullShadowCasters(const SceneCullParameters& sc, const Vector3f& towardsLight, IndexList* casterLists)
{
    const CullResults* camera = sc.results;
    const OcclusionQuerySet* set = camera != nullptr ? camera->occlusionQuery : nullptr;
    if (set == nullptr)
    {
        FrustumCullRendererLists(sc, casterLists);
        return;
    }
    // Lists of 3, 0 and 5 renderers get the offsets 0, 3 and 3, with a total of 8.
    int offsets[kRendererListCount] = {};
    int total = 0;
    for (int k = kDynamicRenderers; k < kRendererListCount; ++k)
    {
        offsets[k] = total;
        total += sc.rendererLists[k].count;
    }
    std::vector<int32_t> receivers;
    std::vector<float> boxes;
    boxes.reserve(size_t(total) * 6);
    for (int k = kDynamicRenderers; k < kRendererListCount; ++k)
    {
        const IndexList& visible = camera->visibleIndices[k];
        for (int i = 0; i < visible.size; ++i)
            receivers.push_back(offsets[k] + visible.indices[size_t(i)]);
        const RendererCullList& renderers = sc.rendererLists[k];
        for (int i = 0; i < renderers.count; ++i)
        {
            const Vector3f min = renderers.bounds[i].GetMin();
            const Vector3f max = renderers.bounds[i].GetMax();
            // Boxes are appended in flat order, six floats each, so the box of flat index n starts
            // at float 6 * n.
            boxes.insert(boxes.end(), {min.x, min.y, min.z, max.x, max.y, max.z});
        }
    }
    std::vector<int32_t> dynamicCasters(size_t(total) + 1);
    Occlusion::IndexList* staticCasters = Occlusion::CreateIndexList(
        casterLists[kStaticRenderers].indices.data(),
        std::min(sc.rendererLists[kStaticRenderers].count, casterLists[kStaticRenderers].GetCapacity()));
    std::vector<uint8_t> work(Occlusion::kShadowCullerSize + 16);
    // Rounds up to a multiple of 16 within the 16 spare bytes: a remainder of 8 adds 8, a
    // remainder of 0 adds (16 - 0) % 16 = 0.
    void* block = work.data() + (16 - reinterpret_cast<uintptr_t>(work.data()) % 16) % 16;
    Occlusion::ShadowCuller* culler = Occlusion::CreateShadowCuller(
        block, Occlusion::kShadowCullerSize, sc.occlusionData, set->objects, &towardsLight.x, boxes.data(), total,
        receivers.data(), int(receivers.size()));
    if (culler == nullptr)
    {
        Occlusion::DestroyIndexList(staticCasters);
        FrustumCullRendererLists(sc, casterLists);
        return;
    }
    casterLists[kStaticRenderers].size = Occlusion::QueryStaticCasters(culler, staticCasters);
    for (int k = kDynamicRenderers; k < kRendererListCount; ++k)
        casterLists[k].size = 0;
    const int found = Occlusion::QueryDynamicCasters(culler, dynamicCasters.data(), total);
    for (int i = 0; i < found; ++i)
    {
        const int flat = dynamicCasters[size_t(i)];
        // Searching from the top finds the list that really holds the index, even beside empty
        // ones: with offsets 0, 3, 3 and 8, flat index 4 stops at the third list and becomes local
        // index 1.
        int k = kRendererListCount - 1;
        while (k > kDynamicRenderers && offsets[k] > flat)
            --k;
        IndexList& list = casterLists[k];
        if (list.size < list.GetCapacity())
            list.indices[size_t(list.size++)] = flat - offsets[k];
    }
    for (int k = 0; k < kRendererListCount; ++k)
        FilterVisibleIndices(casterLists[k], sc.rendererLists[k].nodes, sc.rendererLists[k].bounds, sc);
    Occlusion::DestroyShadowCuller(culler);
    Occlusion::DestroyIndexList(staticCasters);
}

void SetupOcclusionCamera(const SceneCullParameters& sc, Occlusion::Camera& camera)
{
    // Only planes from index 6 on are handed over as clip planes; a count of 8 passes two.
    if (sc.cullingPlaneCount >= 7)
        Occlusion::SetCameraClipPlanes(&camera, &sc.cullingPlanes[6].normal.x, sc.cullingPlaneCount - 6);
    Occlusion::SetCameraTransform(&camera, sc.worldToClipMatrix.GetPtr(), &sc.lodReferencePosition.x);
    // What the camera does not draw hides nothing from it.
    Occlusion::SetCameraLayerMask(&camera, sc.cullingMask);
}

void OcclusionCullRendererLists(SceneCullParameters& sc, CullResults& results)
{
    OcclusionQuerySet* set = results.occlusionQuery;
    Occlusion::Camera* camera = Occlusion::CreateCamera();
    SetupOcclusionCamera(sc, *camera);
    // Starts as failed, so a missing query set takes the same fallback as a failed query.
    int answer = Occlusion::kQueryFailed;
    if (set != nullptr)
    {
        Occlusion::SetQueryOccluderOutput(sc.sceneOcclusionQuery, set->clusters);
        answer = Occlusion::QueryVisibility(sc.sceneOcclusionQuery, set->objects, set->buffer, camera, 2);
        // Detached again at once, so the scene's query keeps no pointer to a list that is
        // destroyed with the set.
        Occlusion::SetQueryOccluderOutput(sc.sceneOcclusionQuery, nullptr);
    }
    Occlusion::DestroyCamera(camera);
    if (answer == Occlusion::kQueryFailed)
    {
        sc.useOcclusionCulling = false;
        sc.occlusionForObjects = false;
        FrustumCullRendererLists(sc, results.visibleIndices);
        return;
    }

    IndexList& staticList = results.visibleIndices[kStaticRenderers];
    // The kit has already written the indices into this list's storage; only the size is still to
    // be taken over.
    staticList.size = std::min(Occlusion::GetIndexListCount(set->objects), staticList.GetCapacity());
    const RendererCullList& staticRenderers = sc.rendererLists[kStaticRenderers];
    FilterVisibleIndices(staticList, staticRenderers.nodes, staticRenderers.bounds, sc);
    // The filter shortened the storage both lists share, so the kit's list needs the new count
    // too.
    Occlusion::SetIndexListCount(set->objects, staticList.size);

    for (int k = kDynamicRenderers; k < kRendererListCount; ++k)
    {
        const RendererCullList& renderers = sc.rendererLists[k];
        IndexList& out = results.visibleIndices[k];
        int size = 0;
        const int count = std::min(renderers.count, out.GetCapacity());
        for (int i = 0; i < count; ++i)
        {
            const Vector3f min = renderers.bounds[i].GetMin();
            const Vector3f max = renderers.bounds[i].GetMax();
            // Relies on the buffer filled by the query above, so the static query has to come
            // first.
            if (Occlusion::IsBoxVisible(set->buffer, &min.x, &max.x))
                out.indices[size_t(size++)] = i;
        }
        out.size = size;
        FilterVisibleIndices(out, renderers.nodes, renderers.bounds, sc);
    }
}

OcclusionQuerySet* CreateOcclusionQuerySet(const Occlusion::Tome* tome, IndexList& staticVisible)
{
    if (tome == nullptr)
        return nullptr;
    OcclusionQuerySet* set = new OcclusionQuerySet();
    // Wraps the storage of staticVisible instead of allocating its own, so that storage must not
    // move or go while the set is alive.
    set->objects = Occlusion::CreateIndexList(staticVisible.indices.data(), staticVisible.GetCapacity());
    set->bufferStorage = ::operator new(Occlusion::kVisibilityBufferSize);
    set->buffer = Occlusion::CreateVisibilityBuffer(set->bufferStorage, Occlusion::kVisibilityBufferSize);
    const int clusters = std::max(Occlusion::GetTomeClusterCount(tome), 0);
    set->clusterStorage = new int32_t[size_t(clusters) + 1];
    set->clusters = Occlusion::CreateIndexList(set->clusterStorage, clusters);
    return set;
}

void DestroyOcclusionQuerySet(OcclusionQuerySet* set)
{
    if (set == nullptr)
        return;
    // Each kit object is destroyed before the storage it was created on is released.
    Occlusion::DestroyIndexList(set->clusters);
    delete[] set->clusterStorage;
    Occlusion::DestroyVisibilityBuffer(set->buffer);
    ::operator delete(set->bufferStorage);
    Occlusion::DestroyIndexList(set->objects);
    delete set;
}
