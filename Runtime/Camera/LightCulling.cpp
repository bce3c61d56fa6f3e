/*
 * Works out which lights matter to one camera, and which of those touch a given renderer.
 * CullLights walks the light list, separates directional from local lights, sorts the local ones
 * by bounding sphere into in view, just outside and too far, and writes the records group by
 * group. CollectObjectLightIndices then tests one renderer against those records and returns
 * positions in that list, so its indices go stale when the list is culled again. The records point
 * at lights without owning them, so the lights must outlive the results.
 */
#include "Runtime/Camera/LightCulling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Math/FrustumGeometry.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr int kSpriteRendererType = 4;

// A spot or point light reduced to a bounding sphere. The fade stays at 1 unless the sphere lies
// wholly outside the view.
struct LocalLightCandidate
{
    Light* light;
    Vector3f center;
    float radius;
    float fade;
};

// Values shared by all local lights of one cull. It holds references to the caller's parameters,
// so it must not outlive the CullLights call.
struct LightCullContext
{
    const SceneCullParameters& sceneCull;
    const ShadowCullData& shadow;
    Plane cameraPlane;
    Plane rectClipPlane;
    float nearClip;
    float farClip;
    bool shadowsPossible;
};

// The mode as it applies now: a light that has not actually been lightmapped reports 0, the
// realtime-only value, whatever its setting.
int LightmappingModeOf(const Light& light)
{
    if (light.GetType() == kLightArea)
        return kLightmappingBakedOnly;
    return light.GetActuallyLightmapped() ? light.GetLightmappingMode() : 0;
}

bool IsBakedOnly(const Light& light)
{
    return light.GetActuallyLightmapped() && light.GetLightmappingMode() == kLightmappingBakedOnly;
}

// Ranks by intensity times perceived brightness, with a factor of 16 for shadows. A white light of
// intensity 1 scores 1, or 16 with shadows, so a shadowless white light needs an intensity above
// 16 to beat it. A result of 0 rules the light out as main light.
float DirectionalImportance(const Light& light)
{
    if (light.GetRenderMode() == kLightRenderModeForceVertex || light.GetType() == kLightArea || IsBakedOnly(light))
        return 0.0f;
    const ColorRGBAf& c = light.GetColor();
    float importance = light.GetIntensity() * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    if (light.GetShadowType() != 0)
        importance *= 16.0f;
    return importance;
}

// Fills what does not depend on the light's position. The remaining fields keep their defaults
// until the directional or local path sets them.
ActiveLight MakeRecordBase(Light& light)
{
    ActiveLight record;
    record.light = &light;
    record.lightmappingMode = LightmappingModeOf(light);
    record.cullingMask = light.GetCullingMask();
    record.hasCookie = light.HasCookie();
    record.renderMode = light.GetRenderMode();
    record.lightType = light.GetType();
    return record;
}

ActiveLight MakeDirectionalRecord(Light& light)
{
    ActiveLight record = MakeRecordBase(light);
    const float inf = std::numeric_limits<float>::infinity();
    record.shadowsAllowed = true;
    record.isPixelVisible = true;
    // Infinite extents, because a directional light has no position from which to bound it; the
    // rectangle likewise covers the whole viewport.
    record.worldBounds = AABB(Vector3f(0, 0, 0), Vector3f(inf, inf, inf));
    record.screenRect = Rectf(0, 0, 1, 1);
    return record;
}

Matrix4x4f LightToWorld(const Light& light)
{
    Matrix4x4f lightToWorld;
    Matrix4x4f::Invert(light.GetWorldToLightMatrix(), lightToWorld);
    return lightToWorld;
}

// The light volume's rectangle in clip x and y after clipping at the near plane; false when nothing is left.
bool ComputeLightScreenRect(const LocalLightCandidate& c, const LightCullContext& ctx, Rectf& rect)
{
    // Sized for the larger case: a point light's cube needs 6 faces of 4 vertices, a spot pyramid
    // 4 + 4 * 3 = 16.
    Vector3f vertices[24];
    uint8_t counts[6];
    int polygons = 0;
    const Light& light = *c.light;
    if (light.GetType() == kLightPoint)
    {
        const float r = light.GetRange();
        Vector3f corners[8];
        MinMaxAABB(c.center - Vector3f(r, r, r), c.center + Vector3f(r, r, r)).GetCorners(corners);
        // Each row walks around one face of the cube, so it depends on the corner order that
        // GetCorners produces.
        static const int kFaces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                                         {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 5, 6, 2}};
        for (int f = 0; f < 6; ++f)
        {
            for (int v = 0; v < 4; ++v)
                vertices[f * 4 + v] = corners[kFaces[f][v]];
            counts[f] = 4;
        }
        polygons = 6;
    }
    else
    {
        Vector3f p[5];
        GetSpotLightPyramid(light.GetRange(), light.GetCotanHalfSpotAngle(), LightToWorld(light), p);
        int n = 0;
        // The base comes first, from points 1 to 4. The side triangles then join the apex, point
        // 0, to neighbouring base points, and the modulo closes the ring: side 3 uses points 4 and
        // 1.
        for (int v = 1; v <= 4; ++v)
            vertices[n++] = p[v];
        counts[polygons++] = 4;
        for (int side = 0; side < 4; ++side)
        {
            vertices[n++] = p[0];
            vertices[n++] = p[1 + side];
            vertices[n++] = p[1 + (side + 1) % 4];
            counts[polygons++] = 3;
        }
    }
    MinMaxAABB box;
    GetClippedPolygonsScreenRect(counts, vertices, polygons, ctx.rectClipPlane, ctx.sceneCull.worldToClipMatrix,
                                 box);
    // Fails when the box has no extent on either axis. A box that is flat on one axis passes here
    // and is dropped by the size test in CullLights.
    if (!(box.min.x < box.max.x || box.min.y < box.max.y))
        return false;
    // Maps clip space, -1 to 1, to viewport units, 0 to 1. A span from -0.5 to 0.5 becomes a start
    // of 0.25 and a size of 0.5.
    rect = Rectf((box.min.x + 1.0f) * 0.5f, (box.min.y + 1.0f) * 0.5f, (box.max.x - box.min.x) * 0.5f,
                 (box.max.y - box.min.y) * 0.5f);
    return true;
}

// Appends exactly one record on every path, even when the light loses its pixel visibility below.
// CullLights relies on this, as it derives its counts from the growth of the list.
void AddLocalRecord(const LocalLightCandidate& c, bool pixelVisible, const Rectf& rect, const LightCullContext& ctx,
                    ActiveLights& out)
{
    Light& light = *c.light;
    ActiveLight record = MakeRecordBase(light);
    record.isPixelVisible = pixelVisible;
    record.isOffscreen = !pixelVisible;
    record.fadeWeight = pixelVisible ? 1.0f : c.fade;
    record.screenRect = pixelVisible ? rect : Rectf(0, 0, 0, 0);
    const float dist = ctx.cameraPlane.GetDistanceToPoint(c.center);
    float nearest;
    if (light.GetType() == kLightPoint)
    {
        record.worldBounds = AABB(c.center, Vector3f(c.radius, c.radius, c.radius));
        // The factor 1.27 widens the sphere so that the near and far flags err towards true. With
        // radius 10, centre depth 12.5 and near plane 0.3, 12.5 - 12.7 = -0.2 sets the flag
        // although the sphere starts at depth 2.5.
        record.intersectsNear = dist - 1.27f * c.radius <= ctx.nearClip * 1.001f;
        record.intersectsFar = dist + 1.27f * c.radius >= ctx.farClip * 0.999f;
        nearest = dist - c.radius;
    }
    else
    {
        Vector3f p[5];
        GetSpotLightPyramid(light.GetRange(), light.GetCotanHalfSpotAngle(), LightToWorld(light), p);
        MinMaxAABB box;
        float smallest = std::numeric_limits<float>::infinity();
        float largest = -smallest;
        for (const Vector3f& point : p)
        {
            const float d = ctx.cameraPlane.GetDistanceToPoint(point);
            smallest = std::min(smallest, d);
            largest = std::max(largest, d);
            box.Encapsulate(point);
        }
        record.intersectsNear = smallest <= ctx.nearClip * 1.001f;
        record.intersectsFar = largest >= ctx.farClip * 0.999f;
        // Both values are lower bounds on the light's depth, one from the pyramid and one from the
        // sphere, so the larger is the tighter bound.
        nearest = std::max(smallest, dist - c.radius);
        // The pyramid begins beyond the far plane, so no pixel can be lit. The record stays in the
        // list and in its group's count.
        if (nearest > ctx.farClip)
        {
            record.isPixelVisible = false;
            record.screenRect = Rectf(0, 0, 0, 0);
        }
        record.worldBounds = AABB(box);
    }
    // A light whose closest point is at or past the shadow distance cannot show shadows, so the
    // sphere tests are left for nearer ones.
    if (nearest >= ctx.shadow.shadowDistance)
        record.shadowsAllowed = false;
    else
    {
        record.shadowsAllowed = ctx.shadowsPossible;
        if (ctx.shadow.useShadowSphere)
        {
            // Two spheres touch when their centres are no further apart than the sum of their
            // radii. Comparing squares avoids a root: radii 10 and 50 give a limit of 3600.
            const float reach = c.radius + ctx.shadow.shadowSphereRadius;
            if (SqrMagnitude(c.center - ctx.shadow.shadowSphereCenter) > reach * reach ||
                !IsInShadowRange(ctx.shadow, record.worldBounds))
                record.shadowsAllowed = false;
        }
    }
    // An auto light stays pixel visible only where its shadows are allowed. This must follow the
    // shadow tests above, which settle that flag.
    if (record.lightmappingMode == kLightmappingAuto && !record.shadowsAllowed)
    {
        record.isPixelVisible = false;
        record.screenRect = Rectf(0, 0, 0, 0);
    }
    out.lights.push_back(record);
}

// Drops the in-view lights that the occlusion data proves hidden.
void OcclusionCullLights(const SceneCullParameters& sc, std::vector<LocalLightCandidate>& inView)
{
    // Without occlusion data the list is left as it is.
    const CullResults* results = sc.results;
    if (results == nullptr || results->occlusionQuery == nullptr)
        return;
    const Occlusion::VisibilityBuffer* buffer = results->occlusionQuery->buffer;
    std::vector<LocalLightCandidate> kept;
    kept.reserve(inView.size());
    for (const LocalLightCandidate& c : inView)
    {
        // First pass: the box around each sphere. Survivors are packed into a separate list, whose
        // positions become the indices for the second query.
        const Vector3f min = c.center - Vector3f(c.radius, c.radius, c.radius);
        const Vector3f max = c.center + Vector3f(c.radius, c.radius, c.radius);
        if (Occlusion::IsBoxVisible(buffer, &min.x, &max.x))
            kept.push_back(c);
    }
    std::vector<float> spheres;
    std::vector<int32_t> indices;
    for (size_t i = 0; i < kept.size(); ++i)
    {
        // Four floats per light, centre then radius, in the same order as the kept list so that an
        // index finds the right candidate.
        spheres.insert(spheres.end(), {kept[i].center.x, kept[i].center.y, kept[i].center.z, kept[i].radius});
        indices.push_back(int32_t(i));
    }
    const int count = Occlusion::QueryLightVisibility(sc.sceneOcclusionQuery, buffer, spheres.data(),
                                                      indices.data(), int(indices.size()));
    // The query hands its survivors back through the index array. Both the count and each index
    // are range-checked before they select a candidate.
    inView.clear();
    for (int i = 0; i < count && i < int(indices.size()); ++i)
        if (indices[size_t(i)] >= 0 && indices[size_t(i)] < int(kept.size()))
            inView.push_back(kept[size_t(indices[size_t(i)])]);
}
} // namespace

void ActiveLights::Clear()
{
    lights.clear();
    hasMainLight = false;
    numDirLights = numSpotLights = numPointLights = numOffscreenSpotLights = numOffscreenPointLights = 0;
}

void CullLights(const SceneCullParameters& sc, const ShadowCullData& shadow, ActiveLights& out)
{
    // Clearing first makes the result independent of the previous cull, while the vector keeps its
    // capacity for reuse.
    out.Clear();
    LightManager& manager = GetLightManager();
    const int lightCount = manager.GetLightCount();

    const Vector3f viewDir = shadow.viewDirection;
    const float nearClip = shadow.camera != nullptr ? shadow.camera->GetNear() : shadow.projectionNear;
    const float farClip = shadow.camera != nullptr ? shadow.camera->GetFar() : shadow.projectionFar;
    // The near plane's position along the view direction. The clip plane below is pushed slightly
    // past it, and the absolute value keeps that push forward when the position is negative: -100
    // becomes -99.99.
    const float nearPlaneAt = Dot(shadow.cameraPosition + viewDir * shadow.projectionNear, viewDir);
    LightCullContext ctx{sc,
                         shadow,
                         Plane(viewDir, -Dot(viewDir, shadow.cameraPosition)),
                         Plane(viewDir, -(nearPlaneAt + 0.0001f * std::fabs(nearPlaneAt))),
                         nearClip,
                         farClip,
                         shadow.shadowDistance > nearClip};

    std::vector<Light*> directional;
    std::vector<LocalLightCandidate> local;
    directional.reserve(size_t(lightCount));
    local.reserve(size_t(lightCount));
    for (Light* light = manager.First(); light != nullptr; light = manager.Next(light))
    {
        // Cheap rejections come before any geometry: area and baked-only lights, lights sharing no
        // layer with the camera, intensities below 0.01, and lights without visible extent.
        if (light->GetType() == kLightArea || IsBakedOnly(*light) ||
            ((shadow.camera != nullptr ? shadow.camera->GetCullingMask() : 0u) & light->GetCullingMask()) == 0 || light->GetIntensity() < 0.01f ||
            !light->HasVisibleExtent())
            continue;
        switch (light->GetType())
        {
        case kLightDirectional:
            directional.push_back(light);
            break;
        case kLightSpot:
            local.push_back({light, light->GetWorldPosition(), light->GetRange() * light->GetInvCosHalfSpotAngle(),
                             1.0f});
            break;
        case kLightPoint:
            local.push_back({light, light->GetWorldPosition(), light->GetRange(), 1.0f});
            break;
        default:
            ErrorStringObject("Unsupported light type", light->GetInstanceID());
            break;
        }
    }

    std::vector<LocalLightCandidate> inView, offscreen;
    inView.reserve(local.size());
    offscreen.reserve(local.size());
    for (LocalLightCandidate& c : local)
    {
        const float d = DistanceOutsidePlanes(c.center, sc.cullingPlanes, sc.cullingPlaneCount);
        // With radius 10, a light less than 10 outside the planes still reaches the view. From 10
        // up to 20 it is kept as off-screen with a falling weight, so 15 gives 0.5, and from 20 on
        // it is dropped.
        if (d < c.radius)
            inView.push_back(c);
        else if (d < 2.0f * c.radius)
        {
            c.fade = 1.0f - (d - c.radius) / c.radius;
            offscreen.push_back(c);
        }
    }
    // Applies to the in-view list alone. A light found hidden here is removed altogether, not
    // moved to the off-screen list.
    if (sc.occlusionForLights)
        OcclusionCullLights(sc, inView);

    out.lights.reserve(inView.size() + offscreen.size() + directional.size());
    Light* mainLight = nullptr;
    float bestImportance = 0.0f;
    for (Light* light : directional)
    {
        const float importance = DirectionalImportance(*light);
        // The strict comparison keeps the earlier light on a tie and leaves no main light when all
        // score 0.
        if (importance > bestImportance)
        {
            bestImportance = importance;
            mainLight = light;
        }
    }
    if (mainLight != nullptr)
    {
        // Has to be the first record, because GetMainLight returns element 0.
        out.lights.push_back(MakeDirectionalRecord(*mainLight));
        out.hasMainLight = true;
    }
    for (Light* light : directional)
        if (light != mainLight)
            out.lights.push_back(MakeDirectionalRecord(*light));
    out.numDirLights = int32_t(out.lights.size());

    const int kinds[2] = {kLightSpot, kLightPoint};
    int32_t* onScreenCounts[2] = {&out.numSpotLights, &out.numPointLights};
    // Spots go before points, and each count is the number of records its pass added. This loop
    // must finish before the off-screen one, since it can still add lights there.
    for (int k = 0; k < 2; ++k)
    {
        const size_t before = out.lights.size();
        for (const LocalLightCandidate& c : inView)
        {
            if (c.light->GetType() != kinds[k])
                continue;
            Rectf rect;
            if (!ComputeLightScreenRect(c, ctx, rect))
            {
                // Nothing of the volume is left after clipping, yet its sphere reaches the view,
                // so it goes on as an off-screen light at full weight.
                LocalLightCandidate moved = c;
                moved.fade = 1.0f;
                offscreen.push_back(moved);
                continue;
            }
            if (rect.width <= 0.00001f || rect.height <= 0.00001f)
                continue;
            AddLocalRecord(c, true, rect, ctx, out);
        }
        *onScreenCounts[k] = int32_t(out.lights.size() - before);
    }
    int32_t* offscreenCounts[2] = {&out.numOffscreenSpotLights, &out.numOffscreenPointLights};
    for (int k = 0; k < 2; ++k)
    {
        const size_t before = out.lights.size();
        for (const LocalLightCandidate& c : offscreen)
            if (c.light->GetType() == kinds[k])
                AddLocalRecord(c, false, Rectf(0, 0, 0, 0), ctx, out);
        *offscreenCounts[k] = int32_t(out.lights.size() - before);
    }
}

void CollectObjectLightIndices(const ActiveLights& active, const AABB& worldAABB, const AABB& localAABB,
                               const Matrix4x4f& localToWorld, float inverseScale, int rendererType,
                               uint32_t layerMask, bool objectLightmapped, bool dualLightmaps,
                               std::vector<int32_t>& out)
{
    // Directional records face only the lightmap and layer test, as neither shape branch below
    // applies to them.
    for (size_t i = 0; i < active.lights.size(); ++i)
    {
        const ActiveLight& record = active.lights[i];
        if ((objectLightmapped && record.lightmappingMode == kLightmappingAuto && !dualLightmaps) ||
            (layerMask & record.cullingMask) == 0)
            continue;
        const Light& light = *record.light;
        if (record.lightType == kLightSpot)
        {
            if (!worldAABB.Intersects(record.worldBounds))
                continue;
            const float range = light.GetRange();
            Matrix4x4f projection;
            // The near distance follows the range but stops at 0.0001: a range of 5 would give
            // 0.00005 and is raised, while 100 gives 0.001.
            projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), std::max(range * 0.00001f, 0.0001f), range);
            Matrix4x4f flipZ;
            flipZ.SetScale(Vector3f(1, 1, -1));
            // Including the object's own matrix puts the extracted planes in its local space, so
            // they can be tested against the tight local box instead of the looser world one.
            const Matrix4x4f frustum = projection * flipZ * light.GetWorldToLightMatrix() * localToWorld;
            Plane planes[6];
            ExtractFrustumPlanes(frustum, planes);
            if (!localAABB.IntersectsPlanes(planes, 6))
                continue;
        }
        else if (record.lightType == kLightPoint)
        {
            if (!worldAABB.Intersects(record.worldBounds))
                continue;
            // Sprite renderers settle for the world bounds test above; others get a sphere test in
            // local space.
            if (rendererType != kSpriteRendererType)
            {
                const Vector3f local =
                    localToWorld.InverseMultiplyPoint3Affine(light.GetWorldPosition()) * (inverseScale * inverseScale);
                // The range has to shrink with the object's scale: at scale 2 the inverse is 0.5,
                // and a range of 10 becomes 5 local units. Just touching the sphere does not
                // count.
                const float radius = light.GetRange() * inverseScale;
                if (!(localAABB.SqrDistanceToPoint(local) < radius * radius))
                    continue;
            }
        }
        out.push_back(int32_t(i));
    }
}
