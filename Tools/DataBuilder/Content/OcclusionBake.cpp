/*
 * Bakes occlusion data for scene settings objects found among built assets. For each stored static
 * renderer ID, the mesh bounds are taken to world space and recorded as an object box. If the
 * renderer is active and opaque and its mesh proves to be a closed convex solid, its inside is
 * also cut into boxes recorded as occluders. Object boxes err on the large side and occluder boxes
 * on the small side, so rounding cannot hide something visible. The result is serialized into the
 * settings only when every listed renderer baked, and is then read back as a check.
 */
#include "Tools/DataBuilder/Content/OcclusionBake.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Platform/Occlusion/OcclusionTome.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"

namespace
{
// Queues from alpha testing on draw with holes or see-through.
constexpr int kFirstNotOpaqueQueue = 2450;
// Cells per axis of an object's box when its inside is filled; the largest boxes of the fill are kept.
constexpr int kMaxCells = 24;
constexpr size_t kMaxOccludersPerObject = 8;
// Boxes grow (objects) or shrink (occluders) by this share of their size, and by kAbsoluteMargin, so that the
// rounding of the run time's own bounds never makes the data claim more than is true.
constexpr float kRelativeMargin = 1e-4f;
constexpr float kAbsoluteMargin = 1e-4f;

// An axis-aligned box in world space, used both for an object's bounds and for the pieces that
// fill its inside.
struct Box
{
    float min[3];
    float max[3];
};

// A plane in the mesh's local space with a unit normal. Dot(normal, p) + distance is zero on the
// face, negative inside the solid and positive outside, and both the convexity check and the fill
// rely on that sign.
struct FacePlane
{
    Vector3f normal;
    float distance;
};

// The planes of a closed convex mesh, outward; none when it is open, not convex, or wound inward.
std::vector<FacePlane> ConvexSolidPlanes(const Mesh& mesh)
{
    std::vector<Vector3f> vertices(mesh.GetVertexCount());
    if (vertices.empty())
        return {};
    mesh.GetVertices(vertices.data());
    std::vector<int32_t> triangles;
    mesh.GetTriangles(triangles);
    if (triangles.empty() || triangles.size() % 3 != 0)
        return {};
    // Faces keep their own copies of shared corners (for their normals and texture coordinates): one welded
    // index per position.
    std::map<std::array<float, 3>, int> welded;
    // The size passed to emplace is read before the insertion, so a new position gets the next
    // free index and a repeated one gets the index stored first. A cube with 24 vertices, three at
    // each corner, ends up with indices 0 to 7. Positions must match exactly: corners that differ
    // by a rounding error stay apart and leave their edges open.
    std::vector<int> weld(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        weld[i] = welded.emplace(std::array<float, 3>{vertices[i].x, vertices[i].y, vertices[i].z}, int(welded.size()))
                      .first->second;
    // Counts how many triangles use each edge. The key holds the smaller welded index first, so
    // both directions of an edge share one entry.
    std::map<std::pair<int, int>, int> edges;
    float scale = 0;
    for (const Vector3f& v : vertices)
        scale = std::max({scale, std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    // Relative to the largest coordinate, so the checks behave alike for small and large meshes:
    // coordinates up to 0.5 give 5e-6. It is squared where it meets the cross product, whose
    // length is an area.
    const float tolerance = std::max(scale, 1e-6f) * 1e-5f;
    // Convex and closed, the solid holds the mean of its corners: each face's normal points away from it,
    // whichever way the faces wind.
    Vector3f centre(0, 0, 0);
    for (const Vector3f& v : vertices)
        centre += v;
    centre /= float(vertices.size());
    std::vector<FacePlane> planes;
    for (size_t t = 0; t < triangles.size(); t += 3)
    {
        int corner[3];
        for (int c = 0; c < 3; ++c)
        {
            // Checked before use, because the index goes straight into the vertex and weld arrays.
            const int32_t index = triangles[t + size_t(c)];
            if (index < 0 || size_t(index) >= vertices.size())
                return {};
            corner[c] = index;
        }
        for (int c = 0; c < 3; ++c)
        {
            const int a = weld[size_t(corner[c])], b = weld[size_t(corner[(c + 1) % 3])];
            // Edges are counted before triangles without area are skipped: such a triangle gives
            // no plane, but its edges still take part in the closedness test.
            ++edges[{std::min(a, b), std::max(a, b)}];
        }
        const Vector3f& p0 = vertices[size_t(corner[0])];
        const Vector3f n = Cross(vertices[size_t(corner[1])] - p0, vertices[size_t(corner[2])] - p0);
        const float length = Magnitude(n);
        if (length <= tolerance * tolerance)
            continue;
        Vector3f outward = n / length;
        if (Dot(outward, centre - p0) > 0)
            outward = -outward;
        planes.push_back({outward, -Dot(outward, p0)});
    }
    // On a closed surface two triangles meet at each edge. A count of 1 is a hole, and 3 or more
    // means that sheets meet there; both reject the mesh.
    for (const auto& edge : edges)
        if (edge.second != 2)
            return {};
    // The mesh is convex when no vertex lies in front of any face plane, beyond the tolerance.
    // This compares every plane with every vertex, so the cost grows with their product.
    for (const FacePlane& plane : planes)
        for (const Vector3f& v : vertices)
            if (Dot(plane.normal, v) + plane.distance > tolerance)
                return {};
    return planes;
}

// The inside of a convex solid filled with cells whose corners all lie inside it, joined into boxes.
std::vector<Box> FillSolid(const std::vector<FacePlane>& localPlanes, const Matrix4x4f& worldToLocal,
                           const Box& world, float tolerance)
{
    int cells[3];
    float step[3];
    for (int k = 0; k < 3; ++k)
    {
        const float size = world.max[k] - world.min[k];
        const float largest = std::max({world.max[0] - world.min[0], world.max[1] - world.min[1],
                                        world.max[2] - world.min[2]});
        // Cells are close to cubes, sized by the longest side: a box of 6 x 3 x 1 has cells of
        // 0.25, so 24 x 12 x 4 of them. A flat side still gets one cell, with a step of zero.
        cells[k] = std::clamp(int(std::ceil(size / std::max(largest / kMaxCells, 1e-6f))), 1, kMaxCells);
        step[k] = size / float(cells[k]);
    }
    auto cornerIndex = [&](int x, int y, int z) { return (size_t(z) * size_t(cells[1] + 1) + size_t(y)) *
                                                             size_t(cells[0] + 1) + size_t(x); };
    // One flag per grid corner, shared by the neighbouring cells, so each point is tested against
    // the planes once. There is one corner more than cells on each axis.
    std::vector<char> inside(size_t(cells[0] + 1) * size_t(cells[1] + 1) * size_t(cells[2] + 1));
    for (int z = 0; z <= cells[2]; ++z)
        for (int y = 0; y <= cells[1]; ++y)
            for (int x = 0; x <= cells[0]; ++x)
            {
                const Vector3f p(world.min[0] + step[0] * float(x), world.min[1] + step[1] * float(y),
                                 world.min[2] + step[2] * float(z));
                // The planes are in mesh space, so the grid point is moved there rather than the
                // planes into the world.
                const Vector3f local = worldToLocal.MultiplyPoint3(p);
                bool in = true;
                for (const FacePlane& plane : localPlanes)
                    in = in && Dot(plane.normal, local) + plane.distance <= tolerance;
                inside[cornerIndex(x, y, z)] = in;
            }
    auto cellIndex = [&](int x, int y, int z) { return (size_t(z) * size_t(cells[1]) + size_t(y)) * size_t(cells[0]) +
                                                           size_t(x); };
    std::vector<char> solid(size_t(cells[0]) * size_t(cells[1]) * size_t(cells[2]));
    for (int z = 0; z < cells[2]; ++z)
        for (int y = 0; y < cells[1]; ++y)
            for (int x = 0; x < cells[0]; ++x)
            {
                // The bits of c pick the corner: 5 is binary 101, so x + 1, y, z + 1. Eight inside
                // corners prove the whole cell is inside only because the solid is convex, which
                // is why other meshes must be turned away beforehand.
                bool all = true;
                for (int c = 0; c < 8; ++c)
                    all = all && inside[cornerIndex(x + (c & 1), y + ((c >> 1) & 1), z + ((c >> 2) & 1))];
                solid[cellIndex(x, y, z)] = all;
            }
    // Greedy joining: a run along x, grown along y while the whole run is solid, then along z.
    std::vector<std::pair<float, Box>> boxes;
    // Cells taken by a box are cleared below, so boxes never overlap and each solid cell ends up
    // in exactly one. A fully solid grid gives a single box.
    for (int z = 0; z < cells[2]; ++z)
        for (int y = 0; y < cells[1]; ++y)
            for (int x = 0; x < cells[0]; ++x)
            {
                if (!solid[cellIndex(x, y, z)])
                    continue;
                int x1 = x + 1;
                while (x1 < cells[0] && solid[cellIndex(x1, y, z)])
                    ++x1;
                // Captures x1 by reference, so the run along x must have stopped growing before
                // the first call. The slice test below depends on y1 in the same way.
                auto rowSolid = [&](int yy, int zz) {
                    for (int xx = x; xx < x1; ++xx)
                        if (!solid[cellIndex(xx, yy, zz)])
                            return false;
                    return true;
                };
                int y1 = y + 1;
                while (y1 < cells[1] && rowSolid(y1, z))
                    ++y1;
                int z1 = z + 1;
                auto sliceSolid = [&](int zz) {
                    for (int yy = y; yy < y1; ++yy)
                        if (!rowSolid(yy, zz))
                            return false;
                    return true;
                };
                while (z1 < cells[2] && sliceSolid(z1))
                    ++z1;
                for (int zz = z; zz < z1; ++zz)
                    for (int yy = y; yy < y1; ++yy)
                        for (int xx = x; xx < x1; ++xx)
                            solid[cellIndex(xx, yy, zz)] = 0;
                const int from[3] = {x, y, z}, to[3] = {x1, y1, z1};
                Box box;
                float volume = 1;
                for (int k = 0; k < 3; ++k)
                {
                    box.min[k] = world.min[k] + step[k] * float(from[k]);
                    // The last cell ends on the exact world bound instead of a multiple of the
                    // step, which could round to slightly past it.
                    box.max[k] = to[k] == cells[k] ? world.max[k] : world.min[k] + step[k] * float(to[k]);
                    volume *= box.max[k] - box.min[k];
                }
                boxes.emplace_back(volume, box);
            }
    // Largest volume first. The stable sort leaves boxes of equal volume in scan order, so the
    // same input keeps the same boxes.
    std::stable_sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Box> kept;
    for (size_t i = 0; i < boxes.size() && i < kMaxOccludersPerObject; ++i)
        kept.push_back(boxes[i].second);
    return kept;
}

// One missing material, missing shader or late queue disqualifies the whole renderer, since part
// of its surface could then be seen through. A renderer without materials draws nothing and does
// not count either.
bool DrawnOpaque(const Renderer& renderer)
{
    if (renderer.GetMaterialCount() == 0)
        return false;
    for (int i = 0; i < renderer.GetMaterialCount(); ++i)
    {
        const Orrin::Material* material = renderer.GetMaterial(i);
        if (material == nullptr || material->GetShader() == nullptr ||
            material->GetRenderQueue() >= kFirstNotOpaqueQueue)
            return false;
    }
    return true;
}

// A side of 10 units gives 10 * 1e-4 + 1e-4 = 0.0011. The absolute part keeps the margin above
// zero for flat boxes.
float Margin(const Box& box, int axis)
{
    return (box.max[axis] - box.min[axis]) * kRelativeMargin + kAbsoluteMargin;
}

// The object and its occluders; false with the reason when the renderer cannot be baked.
bool BakeRenderer(Object* object, int userIndex, Occlusion::TomeContents& tome, std::string& error)
{
    auto* renderer = dynamic_pptr_cast<MeshRenderer>(object);
    if (renderer == nullptr)
    {
        error = "is not a mesh renderer";
        return false;
    }
    Orrin::GameObject& gameObject = renderer->GetGameObject();
    const MeshFilter* filter = gameObject.QueryComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? filter->GetSharedMesh() : nullptr;
    if (mesh == nullptr)
    {
        error = "has no mesh to bake";
        return false;
    }
    Transform& transform = renderer->GetTransform();
    const Matrix4x4f localToWorld = transform.GetLocalToWorldMatrix();
    // All eight corners of the local bounds are moved, since under rotation any of them can become
    // the extreme on a world axis. The resulting box encloses the mesh but can be larger than a
    // tight fit.
    Vector3f corners[8];
    mesh->GetBounds().GetCorners(corners);
    // Starts inverted, so the first corner replaces every bound.
    Box world{{INFINITY, INFINITY, INFINITY}, {-INFINITY, -INFINITY, -INFINITY}};
    for (const Vector3f& corner : corners)
    {
        const Vector3f moved = localToWorld.MultiplyPoint3(corner);
        const float p[3] = {moved.x, moved.y, moved.z};
        for (int k = 0; k < 3; ++k)
        {
            world.min[k] = std::min(world.min[k], p[k]);
            world.max[k] = std::max(world.max[k], p[k]);
        }
    }
    Occlusion::TomeObject baked;
    // The position in the settings' static renderer list, which ties the baked object back to its
    // renderer.
    baked.userIndex = userIndex;
    baked.layer = int32_t(gameObject.GetLayer() & 31);
    for (int k = 0; k < 3; ++k)
    {
        baked.min[k] = world.min[k] - Margin(world, k);
        baked.max[k] = world.max[k] + Margin(world, k);
    }
    // Read before the push, so it is the position the object is about to take; its occluders refer
    // to it by this number.
    const int32_t index = int32_t(tome.objects.size());
    tome.objects.push_back(baked);

    // Only what is drawn, whole and opaque, hides anything.
    if (!renderer->GetEnabled() || !ActiveAsStored(transform) || !DrawnOpaque(*renderer))
        return true;
    const std::vector<FacePlane> planes = ConvexSolidPlanes(*mesh);
    if (planes.empty())
        return true;
    // Slack in mesh units for grid corners that lie right on a face: extents of 0.5 on each axis
    // give 1.5e-6. Without it, rounding could put those corners outside and lose the outer layer
    // of cells.
    const float tolerance = (std::fabs(mesh->GetBounds().GetExtent().x) + std::fabs(mesh->GetBounds().GetExtent().y) +
                             std::fabs(mesh->GetBounds().GetExtent().z)) * 1e-6f;
    for (const Box& box : FillSolid(planes, transform.GetWorldToLocalMatrix(), world, tolerance))
    {
        Occlusion::TomeOccluder occluder;
        occluder.object = index;
        bool empty = false;
        for (int k = 0; k < 3; ++k)
        {
            occluder.min[k] = box.min[k] + Margin(box, k);
            occluder.max[k] = box.max[k] - Margin(box, k);
            // Shrinking from both sides can turn a very thin box inside out. One of zero thickness
            // ends with its minimum 0.0002 above its maximum and is dropped, while the object
            // itself stays recorded.
            empty = empty || occluder.min[k] >= occluder.max[k];
        }
        if (!empty)
            tome.occluders.push_back(occluder);
    }
    return true;
}
} // namespace

bool ActiveAsStored(const Transform& transform)
{
    // Walks from the object to the root, because an inactive ancestor makes everything below it
    // inactive.
    for (const Transform* at = &transform; at != nullptr; at = at->GetParent())
        if (!at->GetGameObject().IsActive())
            return false;
    return true;
}

void BakeOcclusionData(const std::vector<ContentAsset*>& assets, ContentBuildContext& context)
{
    for (ContentAsset* asset : assets)
        for (const ContentObject& entry : asset->objects)
        {
            auto* settings = dynamic_pptr_cast<SceneSettings>(entry.object);
            if (settings == nullptr)
                continue;
            const std::vector<int> renderers = settings->GetStoredStaticRendererIDs();
            if (renderers.empty())
                continue;
            // Started afresh for each settings object, so object indices count from zero in each
            // one's data.
            Occlusion::TomeContents tome;
            // A failure does not end the loop: every bad renderer in the list gets its own error
            // in one build. The partial result is then discarded and the settings keep the data
            // they had.
            bool baked = true;
            for (size_t i = 0; i < renderers.size(); ++i)
            {
                std::string error;
                if (!BakeRenderer(Object::IDToPointer(renderers[i]), int(i), tome, error))
                {
                    context.Error(*asset, entry.line, entry.column,
                                  "static renderer " + std::to_string(i) + " of the scene settings " + error);
                    baked = false;
                }
            }
            if (!baked)
                continue;
            const std::vector<uint8_t> bytes = Occlusion::WriteTomeBytes(tome);
            settings->ReplaceOcclusionData(bytes);
            // Reading the data back through the settings turns bytes that cannot be loaded into a
            // build error here.
            if (settings->GetOcclusionData() == nullptr)
                context.Error(*asset, entry.line, entry.column, "the baked occlusion data does not load again");
        }
}
