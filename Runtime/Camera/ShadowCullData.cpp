/*
 * Works out, for one camera, how far shadows reach, which objects can cast into that range and how
 * a directional light's shadow map is fitted to each cascade. BuildShadowCullData fills the
 * per-camera data first, and the culling functions then read its planes, sphere and distances.
 * CullShadowCasters extrudes the camera volume towards the light and filters the scene's lists,
 * while CullCastersPerSplit narrows casters to single cascades once CalculateDirectionalSplit has
 * placed them. A shadowProjection of 0 bounds the range by a far plane; other values bound it by a
 * sphere.
 */
#include "Runtime/Camera/ShadowCullData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraCulling.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/FrustumGeometry.h"
#include "Runtime/Misc/QualitySettings.h"

namespace
{
// The fallback is a function-local static, so the reference stays valid after the call even when
// no quality settings exist.
const QualitySetting& CurrentShadowQuality()
{
    static const QualitySetting kNoQuality;
    QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent() : kNoQuality;
}

// Shadows end at the camera's far plane at the latest: a shadow distance of 150 with a far plane
// at 100 gives 100.
float ShadowRangeOf(const Camera& camera)
{
    return std::min(CurrentShadowQuality().shadowDistance, camera.GetFar());
}

// The corner of the clip cube on the edge ray, placed along it by ratio from the camera.
Vector3f ShadowEdgePoint(const Matrix4x4f& clipToWorld, const Vector3f& clip, const Vector3f& cameraPosition,
                         float nearRatio, float farRatio)
{
    Vector3f world;
    if (!clipToWorld.PerspectiveMultiplyPoint3(clip, world))
        world = Vector3f(0, 0, 0);
    // Clip corners at z = -1 take the near ratio and those at z = 1 the far one. A ratio of 1
    // keeps the corner; a far ratio of 0.1 pulls it to a tenth of its distance from the camera.
    // That stays on the frustum's edge only if near and far corners share a ray through the
    // camera.
    const float ratio = clip.z < 0.0f ? nearRatio : farRatio;
    return cameraPosition + (world - cameraPosition) * ratio;
}

// Indexed like the frustum plane arrays (left, right, bottom, top, near, far), so one index picks
// both a plane and its side of the clip cube.
const Vector3f kShadowClipDirections[6] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0), Vector3f(0, -1, 0),
                                           Vector3f(0, 1, 0),  Vector3f(0, 0, -1), Vector3f(0, 0, 1)};
// Left, bottom, right, top: the side planes in the order their edges meet around the frustum.
const int kShadowSideCycle[4] = {0, 2, 1, 3};

// Adds the plane that holds the edge shared by planes a and b and runs towards the light. c names
// the clip axis along that edge: for a = 0, b = 2, c = 5 the ends are (-1, -1, -1) and (-1, -1,
// 1), the left-bottom edge from near to far.
void AddShadowEdgePlane(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& cameraPosition,
                        float nearRatio, float farRatio, int lightType, const Vector3f& lightVector, int a, int b,
                        int c, ShadowCullPlanes& out)
{
    if (out.count >= ShadowCullPlanes::kMaxPlanes)
        return;
    const Vector3f base = kShadowClipDirections[a] + kShadowClipDirections[b];
    const Vector3f p0 =
        ShadowEdgePoint(clipToWorld, base - kShadowClipDirections[c], cameraPosition, nearRatio, farRatio);
    const Vector3f p1 =
        ShadowEdgePoint(clipToWorld, base + kShadowClipDirections[c], cameraPosition, nearRatio, farRatio);
    // A directional light passes a direction and the others a position, which is turned into a
    // direction from the edge here. Its sign is irrelevant, as the normal is oriented below.
    const Vector3f toLight = lightType == kLightDirectional ? lightVector : lightVector - p0;
    Vector3f normal = Cross(p1 - p0, toLight);
    const float length = Magnitude(normal);
    // An edge that points at the light, or has almost no length, spans no plane. Leaving it out
    // only makes the volume larger, so no caster is lost.
    if (length < 0.001f)
        return;
    normal /= length;
    // The cross product's sign depends on the edge's direction; siding with the two neighbouring
    // planes makes the normal point into the volume, as theirs do.
    if (Dot(normal, frustum[a].normal + frustum[b].normal) < 0.0f)
        normal = -normal;
    out.planes[out.count++] = Plane(normal, -Dot(normal, p0));
}

bool ShadowBoxBehindPlane(const AABB& bounds, const Plane& plane)
{
    return !bounds.IntersectsPlanes(&plane, 1);
}
} // namespace

// Share of the shadow range by which the sphere's centre lies ahead of the camera: 60 degrees
// gives 0.4 * (1 - 1/3) = 0.267, and 180 gives 0. It stays within 0 to 0.4, which keeps the square
// root in CalculateDirectionalSplit real.
float ShadowSphereForwardFactor(const Camera& camera)
{
    return 0.4f * std::clamp(1.0f - camera.GetFieldOfView() / 180.0f, 0.0f, 1.0f);
}

// Places the sphere so that it touches the shadow range straight ahead: with k = 0.267 and a range
// of 100, the centre is 26.7 ahead and the radius 73.3. On false neither output is written, so
// callers set their own defaults beforehand.
bool CalculateShadowSphere(const Camera& camera, Vector3f& center, float& radius)
{
    if (CurrentShadowQuality().shadowProjection == 0)
        return false;
    Camera& mutableCamera = const_cast<Camera&>(camera);
    const Matrix4x4f cameraToWorld = mutableCamera.GetCameraToWorldMatrix();
    // The camera looks down its negative z axis.
    const Vector3f forward = NormalizeSafe(-cameraToWorld.GetAxisZ());
    const float range = ShadowRangeOf(camera);
    const float k = ShadowSphereForwardFactor(camera);
    center = camera.GetPosition() + forward * (k * range);
    radius = (1.0f - k) * range;
    return true;
}

// Packs the fade as a linear ramp, distance * z + w, that runs from 0 to 1 over the last fifth of
// the range. With a range and radius of 100, z is 0.05 and w is -4, giving 0 at distance 80 and 1
// at 100.
void CalculateShadowFade(const Camera& camera, float shadowStrength, Vector4f& lightShadowData,
                         Vector4f& fadeCenterAndType)
{
    const float range = ShadowRangeOf(camera);
    // These stand when there is no shadow sphere: the fade is then centred on the camera and ends
    // at the range itself.
    Vector3f center = camera.GetPosition();
    float radius = range;
    const bool sphere = CalculateShadowSphere(camera, center, radius);
    lightShadowData.x = 1.0f - shadowStrength;
    if (radius > 0.0f)
    {
        lightShadowData.y = camera.GetFar() / range;
        lightShadowData.z = 1.0f / (0.2f * range);
        lightShadowData.w = -(radius - 0.2f * range) * lightShadowData.z;
    }
    else
    {
        // With no range the divisions above would be by zero; z = 0 and w = 1 make the ramp 1 at
        // every distance.
        lightShadowData.y = std::numeric_limits<float>::infinity();
        lightShadowData.z = 0.0f;
        lightShadowData.w = 1.0f;
    }
    fadeCenterAndType = Vector4f(center.x, center.y, center.z, sphere ? 1.0f : 0.0f);
}

// Fills the data shared by the culling of the camera's lights. It keeps pointers to the camera and
// to sceneCull, so both must outlive the use of out.
void BuildShadowCullData(Camera& camera, const Vector3f& cameraPosition, Shader* replacementShader,
                         int32_t replacementTag, bool hasReplacementTag, const SceneCullParameters& sceneCull,
                         ShadowCullData& out)
{
    const Rectf viewport = camera.GetPixelRect(false);
    out.viewportWidth = viewport.width;
    out.viewportHeight = viewport.height;
    out.shadowDistance = ShadowRangeOf(camera);
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f back = cameraToWorld.GetAxisZ();
    const float length = Magnitude(back);
    // A collapsed z axis gives a zero direction instead of a division by almost nothing.
    out.viewDirection = length > 1e-5f ? -back / length : Vector3f(0, 0, 0);
    out.camera = &camera;
    out.cameraPosition = cameraPosition;
    out.projectionNear = camera.GetProjectionNear();
    out.projectionFar = camera.GetProjectionFar();
    // Scales the frustum's far corners back to the shadow distance: 100 with a projection far of
    // 1000 gives 0.1.
    out.shadowDistanceRatio = out.projectionFar != 0.0f ? out.shadowDistance / out.projectionFar : 0.0f;
    out.cameraWorldToClip = camera.GetWorldToClipMatrix();
    out.cullResults = nullptr;

    out.cullingWorldToClip = out.cameraWorldToClip;
    Matrix4x4f::Invert(out.cullingWorldToClip, out.cullingClipToWorld);
    Vector3f corners[8];
    GetFrustumCorners(out.cullingClipToWorld, corners);
    // An oblique or custom projection does not put its far corners on the rays through its near ones; culling
    // then works from a plain frustum with the camera's clip planes.
    const float ratio = out.projectionNear != 0.0f ? out.projectionFar / out.projectionNear : 0.0f;
    // Each near corner, pushed away from the camera by far / near, has to land on its far corner.
    // The limit of 0.01 is on squared lengths, so the miss may be up to a tenth of the edge
    // between the two corners.
    bool plain = true;
    for (int i = 0; i < 4 && plain; ++i)
    {
        const Vector3f& n = corners[i];
        const Vector3f& f = corners[i + 4];
        const Vector3f expected = cameraPosition + (n - cameraPosition) * ratio;
        plain = SqrMagnitude(expected - f) <= 0.01f * SqrMagnitude(f - n);
    }
    // An orthographic camera's edges are parallel and do not meet at the camera, so failing the
    // test means nothing there and it keeps its own matrix.
    if (!plain && !camera.GetOrthographic())
    {
        Matrix4x4f projection;
        projection.SetPerspective(camera.GetFieldOfView(), camera.GetAspect(), camera.GetNear(), camera.GetFar());
        out.cullingWorldToClip = projection * camera.GetWorldToCameraMatrix();
        Matrix4x4f::Invert(out.cullingWorldToClip, out.cullingClipToWorld);
    }

    SetupCullPlanes(camera, out.shadowCullPlanes, out.cullingWorldToClip, out.shadowDistance, out.farPlaneBase, 1);
    std::copy(out.shadowCullPlanes, out.shadowCullPlanes + 6, out.cameraCullPlanes);
    // The two plane sets differ only in the far plane. farPlaneBase is that plane's distance term
    // at depth zero, so adding a depth moves the plane there; the normal points inwards, and a
    // larger distance lets more in.
    out.cameraCullPlanes[5].distance = out.farPlaneBase + camera.GetFar();

    out.shadowSphereCenter = Vector3f(0, 0, 0);
    // Stands in for an unlimited radius when there is no sphere, yet its square, 1e30, still fits
    // in a float.
    float radius = 1e15f;
    out.useShadowSphere = CalculateShadowSphere(camera, out.shadowSphereCenter, radius);
    out.shadowSphereRadius = radius;
    out.shadowSphereRadiusSq = radius * radius;

    std::copy(camera.GetLayerCullDistances(), camera.GetLayerCullDistances() + 32, out.layerCullDistances);
    out.layerCullSpherical = camera.GetLayerCullSpherical();
    out.replacementShader = replacementShader;
    out.replacementTag = replacementTag;
    out.hasReplacementTag = hasReplacementTag;
    out.cullResultsView = &sceneCull;
}

// Without a sphere only the far plane at the shadow distance counts. With one, a box whose centre
// is inside is accepted at once, and only the others need the full box test.
bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds)
{
    if (!data.useShadowSphere)
        return !ShadowBoxBehindPlane(bounds, data.shadowCullPlanes[5]);
    if (SqrMagnitude(bounds.GetCenter() - data.shadowSphereCenter) < data.shadowSphereRadiusSq)
        return true;
    return bounds.IntersectsSphere(Sphere(data.shadowSphereCenter, data.shadowSphereRadius));
}

// Splits near to far so that each slice is twice as long as the one before. Four slices take 1, 2,
// 4 and 8 fifteenths: from 0 to 150 the borders are 0, 10, 30, 70 and 150. Percentages are shares
// of the span from near to far, and entries past count are left untouched.
void CalculateSplitDistances(float nearPlane, float farPlane, int count, float distances[kMaxShadowSplits + 1],
                             float percentages[kMaxShadowSplits + 1])
{
    count = std::clamp(count, 1, kMaxShadowSplits);
    percentages[0] = 0.0f;
    percentages[count] = 1.0f;
    if (count == 4)
    {
        percentages[1] = 1.0f / 15.0f;
        percentages[2] = 3.0f / 15.0f;
        percentages[3] = 7.0f / 15.0f;
    }
    else if (count == 2)
        percentages[1] = 1.0f / 3.0f;
    else if (count == 3)
    {
        // Not a tiling the map has; any rising borders do.
        percentages[1] = 1.0f / 7.0f;
        percentages[2] = 3.0f / 7.0f;
    }
    for (int i = 0; i <= count; ++i)
        distances[i] = nearPlane + (farPlane - nearPlane) * percentages[i];
}

// Reads data.shadowDistance, which must be set already. Only a directional light seen by a
// perspective camera can get several cascades, and only where the device supports
// screenShadowCollect.
void CalculateLightSplits(const Light& light, const Camera& camera, const GraphicsCaps& caps,
                          const QualitySetting& quality, ShadowLightCullData& data)
{
    if (light.GetType() == kLightDirectional && !camera.GetOrthographic())
    {
        data.splitCount = caps.screenShadowCollect ? std::clamp(quality.shadowCascades, 1, kMaxShadowSplits) : 1;
        CalculateSplitDistances(camera.GetNear(), data.shadowDistance, data.splitCount, data.splitDistances,
                                data.splitPercentages);
        // Entries past the last split keep rising, so the borders stay in order for whoever reads
        // the whole array: one split ending at 100 is followed by 110, 121 and so on.
        for (int i = data.splitCount + 1; i <= kMaxShadowSplits; ++i)
        {
            data.splitDistances[i] = data.splitDistances[i - 1] * 1.1f;
            data.splitPercentages[i] = data.splitPercentages[i - 1] * 1.1f;
        }
    }
    else
    {
        data.splitCount = 1;
        data.splitDistances[0] = camera.GetNear();
        data.splitDistances[1] = data.shadowDistance;
        data.splitPercentages[0] = 0.0f;
        data.splitPercentages[1] = 1.0f;
    }
    const float inf = std::numeric_limits<float>::infinity();
    // The fourth component holds a squared radius; no squared distance lies below minus infinity,
    // so the sphere contains no point until a split fills it in.
    for (Vector4f& sphere : data.splitSpheres)
        sphere = Vector4f(0, 0, 0, -inf);
}

// Builds the volume in which a caster can throw a shadow into the frustum: the frustum stretched
// towards the light. Planes with the light on their inner side stay, the others are dropped, and
// each edge between a kept and a dropped plane gets a new plane running towards the light.
// lightVector is the direction the light travels for directional lights, and its position
// otherwise.
void CalculateShadowCasterCullPlanes(const Plane frustum[6], const Matrix4x4f& clipToWorld,
                                     const Vector3f& cameraPosition, float nearRatio, float farRatio, int lightType,
                                     const Vector3f& lightVector, ShadowCullPlanes& out, const bool skip[6])
{
    out.count = 0;
    bool facing[6];
    bool usable[6];
    const bool directional = lightType == kLightDirectional;
    for (int i = 0; i < 6; ++i)
    {
        Plane plane = frustum[i];
        usable[i] = true;
        bool used;
        if (directional)
        {
            // With light shining straight down on a level camera, the bottom plane's normal points
            // up and the product is negative, so the plane stays. The top plane is dropped, which
            // lets in casters above the view.
            facing[i] = Dot(plane.normal, lightVector) < 0.0f;
            used = facing[i];
        }
        else
        {
            const float v = plane.GetDistanceToPoint(lightVector);
            facing[i] = false;
            used = v > -0.01f;
            if (used)
            {
                facing[i] = true;
                // Within 0.01 of the plane the light lies almost in it, and an edge plane through
                // the light would nearly coincide with the plane itself. The plane is kept, but
                // its edges are not used.
                usable[i] = v >= 0.01f;
                // The light stands just behind the plane: move the plane onto it.
                if (v < 0.0f)
                    plane.distance -= v;
            }
        }
        // A skipped plane is not emitted, but its facing has been recorded, because the cap edges
        // below still need it.
        if (used && !skip[i] && out.count < ShadowCullPlanes::kMaxPlanes)
            out.planes[out.count++] = plane;
    }
    // Neighbours in the cycle share a side edge, and the modulo closes it from top back to left.
    // Only edges where the facing changes form the outline seen from the light; index 5 makes the
    // edge run along the depth.
    for (int k = 0; k < 4; ++k)
    {
        const int a = kShadowSideCycle[k];
        const int b = kShadowSideCycle[(k + 1) % 4];
        if (!skip[a] && facing[a] != facing[b] && usable[a] && usable[b])
            AddShadowEdgePlane(frustum, clipToWorld, cameraPosition, nearRatio, farRatio, lightType, lightVector, a,
                               b, 5, out);
    }
    // The near and far planes each share an edge with all four sides. The side after a in the
    // cycle is perpendicular to it and so gives the axis along the edge: near with left runs along
    // the bottom-top axis.
    for (int cap = 4; cap < 6; ++cap)
    {
        if (skip[cap])
            continue;
        for (int k = 0; k < 4; ++k)
        {
            const int a = kShadowSideCycle[k];
            const int next = kShadowSideCycle[(k + 1) % 4];
            if (facing[cap] != facing[a] && usable[cap] && usable[a])
                AddShadowEdgePlane(frustum, clipToWorld, cameraPosition, nearRatio, farRatio, lightType,
                                   lightVector, cap, a, next, out);
        }
    }
}

// Filters by renderer, layer and layer distance, cheapest tests first. It does not look at the
// light's shape, which CullShadowCasters tests itself.
bool IsShadowCasterVisible(const ShadowCullData& data, bool excludeLightmapped, uint32_t layerMask,
                           const SceneNode& node, const AABB& bounds)
{
    const BaseRenderer& renderer = *node.renderer;
    if (!renderer.GetCastShadows())
        return false;
    if (excludeLightmapped && renderer.HasLightmapIndex())
        return false;
    // The mask keeps the shift below 32, and the index within the 32 layer distances.
    const int layer = node.layer & 31;
    if ((layerMask & (1u << layer)) == 0)
        return false;
    const float distance = data.layerCullDistances[layer];
    // Zero means the layer has no distance of its own, not that it is hidden.
    if (distance == 0.0f)
        return true;
    // Spherical distance is measured to the box's centre, so its size does not count; the plane
    // test below keeps a box that still reaches over the limit.
    if (data.layerCullSpherical)
        return SqrMagnitude(bounds.GetCenter() - data.cameraPosition) <= distance * distance;
    const Plane far(data.shadowCullPlanes[5].normal, distance + data.farPlaneBase);
    return !ShadowBoxBehindPlane(bounds, far);
}

// Culls the scene against the light's caster volume, then filters each list in place by caster
// settings and the light's own shape. On return visibleLists holds indices into the scene's
// renderer lists, in the order the scene culling gave them.
void CullShadowCasters(const Light& light, const ShadowCullData& data, bool excludeLightmapped,
                       IndexList* visibleLists)
{
    ShadowCullPlanes volume;
    const bool noSkip[6] = {};
    const int type = light.GetType();
    const Vector3f lightVector = type == kLightDirectional ? light.GetWorldForward() : light.GetWorldPosition();
    // The near ratio of 1 leaves the near corners alone, while the far ones move in to the shadow
    // distance, to match the far plane in shadowCullPlanes.
    CalculateShadowCasterCullPlanes(data.shadowCullPlanes, data.cullingClipToWorld, data.cameraPosition, 1.0f,
                                    data.shadowDistanceRatio, type, lightVector, volume, noSkip);
    // Works on a copy, because the light's planes are written into it and data is read-only here.
    SceneCullParameters sc = *data.cullResultsView;
    FillSceneCullParametersBase(*data.camera, sc, volume.planes, volume.count);
    if (type == kLightDirectional && sc.occlusionForObjects)
        OcclusionCullShadowCasters(sc, -light.GetWorldForward(), visibleLists);
    else
        FrustumCullRendererLists(sc, visibleLists);

    // A caster's layer must be both lit by this light and drawn by this camera.
    const uint32_t layerMask = light.GetCullingMask() & data.camera->GetCullingMask();
    Matrix4x4f spotMatrix;
    Plane spotPlanes[6];
    if (type == kLightSpot)
    {
        Matrix4x4f projection;
        projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 0.0001f, light.GetRange());
        Matrix4x4f flip;
        // The projection looks down negative z but the light shines along its positive z, so z is
        // flipped between the two.
        flip.SetScale(Vector3f(1, 1, -1));
        spotMatrix = projection * flip * light.GetWorldToLightMatrix();
        ExtractFrustumPlanes(spotMatrix, spotPlanes);
    }
    const Sphere pointSphere(light.GetWorldPosition(), light.GetRange());
    for (int k = 0; k < kRendererListCount; ++k)
    {
        const RendererCullList& renderers = sc.rendererLists[k];
        IndexList& list = visibleLists[k];
        // Counts the survivors and is their write position. It never overtakes i, so no entry is
        // overwritten before it is read: 4, 7, 9 with 7 rejected becomes 4, 9 and size 2.
        int kept = 0;
        for (int i = 0; i < list.size; ++i)
        {
            const int32_t index = list[i];
            const SceneNode& node = renderers.nodes[index];
            const AABB& bounds = renderers.bounds[index];
            if (!IsShadowCasterVisible(data, excludeLightmapped, layerMask, node, bounds))
                continue;
            if (type == kLightSpot)
            {
                if (!bounds.IntersectsPlanes(spotPlanes, 6))
                    continue;
                BaseRenderer& renderer = *node.renderer;
                // The test below reads the world matrix, so a pending change has to be applied
                // first; otherwise the object would be tested where it used to be.
                if (renderer.IsTransformOrBoundsDirty())
                {
                    renderer.UpdateTransformInfo();
                    renderer.ClearTransformAndBoundsDirty();
                }
                Plane local[6];
                // Planes taken from the combined matrix are in the object's own space, where its
                // local box fits more tightly than the world box around a rotated object.
                ExtractFrustumPlanes(spotMatrix * renderer.GetTransformInfo().worldMatrix, local);
                if (!renderer.GetTransformInfo().localAABB.IntersectsPlanes(local, 6))
                    continue;
            }
            else if (type == kLightPoint && !bounds.IntersectsSphere(pointSphere))
                continue;
            list.indices[size_t(kept++)] = index;
        }
        list.size = kept;
    }
}

// Clears a bit in visibleSplits for each cascade a caster cannot affect. A single split with
// projection 0 returns at once and leaves the masks as they were.
void CullCastersPerSplit(std::vector<ShadowCaster>& casters, const ShadowSplit* splits, int splitCount,
                         const Matrix4x4f& lightToWorld, const ShadowCullData& data)
{
    const int projection = CurrentShadowQuality().shadowProjection;
    if (projection == 0 && splitCount == 1)
        return;
    // Each caster starts in all splits, so four splits give binary 1111. Disabled splits are
    // passed over below and keep their bits set.
    for (ShadowCaster& caster : casters)
        caster.visibleSplits = (1u << splitCount) - 1u;
    const Vector3f right = lightToWorld.GetAxisX();
    const Vector3f up = lightToWorld.GetAxisY();
    const Vector3f forward = lightToWorld.GetAxisZ();
    const float nearClip = data.camera->GetNear();
    for (int s = 0; s < splitCount; ++s)
    {
        const ShadowSplit& split = splits[s];
        if (!split.enabled)
            continue;
        const uint32_t bit = 1u << s;
        // Compares positions across the light's direction only, because a caster at any depth
        // along it may reach the sphere. With a radius of 10 and a box half-diagonal of 2, a
        // caster 11 off the axis stays and one 13 off goes.
        if (projection == 1)
        {
            const float cx = Dot(split.sphereCenter, right);
            const float cy = Dot(split.sphereCenter, up);
            for (ShadowCaster& caster : casters)
            {
                const Vector3f& c = caster.worldBounds->GetCenter();
                const float reach = split.sphereRadius + Magnitude(caster.worldBounds->GetExtent());
                const float dx = Dot(c, right) - cx;
                const float dy = Dot(c, up) - cy;
                if (dx * dx + dy * dy > reach * reach)
                    caster.visibleSplits &= ~bit;
            }
        }
        if (splitCount >= 2)
        {
            Plane planes[6];
            std::copy(data.shadowCullPlanes, data.shadowCullPlanes + 6, planes);
            planes[4].distance += split.splitNear - nearClip;
            // The far plane stands at the shadow distance, so adding the difference brings it to
            // the end of the split: for 100 and a split ending at 30 it moves in by 70.
            planes[5].distance += split.splitFar - data.shadowDistance;
            // Side planes are the same for every split and are already part of the volume in
            // CullShadowCasters. The first split's near end and the last one's far end are
            // likewise borders of the whole range.
            const bool skip[6] = {true, true, true, true, s == 0, s == splitCount - 1};
            ShadowCullPlanes volume;
            CalculateShadowCasterCullPlanes(planes, data.cullingClipToWorld, data.cameraPosition,
                                            split.splitNear / data.projectionNear,
                                            split.splitFar / data.projectionFar, kLightDirectional, forward, volume,
                                            skip);
            for (ShadowCaster& caster : casters)
                if ((caster.visibleSplits & bit) != 0 &&
                    !caster.worldBounds->IntersectsPlanes(volume.planes, volume.count))
                    caster.visibleSplits &= ~bit;
        }
    }
}

// Rounds the wanted size up to a power of two, halves it resolutionShift times, then applies the
// limits. A directional light at 1920 pixels wants about 7296, which becomes 8192, and a shift of
// 1 makes it 4096. The maximum is applied last, so a device limit wins over the minimum.
int CalculateShadowMapSize(const ShadowLightCullData& data, const ActiveLight& light, const GraphicsCaps& caps)
{
    const bool big = caps.videoMemoryMB >= 480.0f;
    // The light's screen rectangle is a fraction of the viewport; this turns it into pixels.
    const float rectW = light.screenRect.width * data.viewportWidth;
    const float rectH = light.screenRect.height * data.viewportHeight;
    int base;
    int maximum;
    int minimum;
    switch (light.lightType)
    {
    case kLightDirectional:
        base = int(float(int(std::max(data.viewportWidth, data.viewportHeight))) * 3.8f);
        maximum = std::min(big ? 4096 : 2048, caps.maxRenderTextureSize);
        minimum = 32;
        break;
    case kLightSpot:
        base = int(2.0f * std::max(rectW, rectH));
        maximum = std::min(big ? 2048 : 1024, caps.maxRenderTextureSize);
        minimum = 16;
        break;
    case kLightPoint:
        base = int(std::max(rectW, rectH));
        maximum = std::min(big ? 1024 : 512, caps.maxCubeMapSize);
        minimum = 16;
        break;
    default:
        // Other light types get a fixed size from 128 down to 16 and bypass the limits below.
        return 128 >> std::clamp(data.resolutionShift, 0, 3);
    }
    int size = 1;
    // The second condition stops the doubling before it could overflow an int.
    while (size < base && size < (1 << 30))
        size <<= 1;
    size >>= std::clamp(data.resolutionShift, 0, 3);
    if (size < minimum)
        size = minimum;
    if (size > maximum)
        size = maximum;
    return size;
}

// Returns -1 when a point light's cube map cannot be rendered, so callers must check for it before
// creating a texture.
int ChooseShadowMapFormat(int lightType, const GraphicsCaps& caps)
{
    if (lightType == kLightPoint)
        return caps.hasRenderToCubemap ? kRTFormatARGB32 : -1;
    if (!caps.hasShadowSamplers)
        return kRTFormatDepth;
    // No device here lacks native spot shadows (noNativeSpotShadows is never set).
    return kRTFormatShadowMap;
}

// Halves both sides in place until the map takes less than 30% of the free video memory. With 56
// MB free, about 17203 KB are allowed: at 4 bytes a texel 4096 x 4096 needs 65536 KB, and 2048 x
// 2048 fits with 16384.
bool FitShadowMapToMemory(int& width, int& height, int format, bool cube, const GraphicsCaps& caps,
                          uint64_t usedBytes)
{
    // Signed, so that use beyond the reported memory gives a negative allowance instead of
    // wrapping to a huge one.
    const int64_t used = int64_t(usedBytes / 1024);
    const int64_t allowed = int64_t(0.3 * double(int64_t(caps.videoMemoryMB * 1024.0f) - used));
    for (;;)
    {
        const int64_t size = int64_t(ComputeRenderTextureMemorySize(width, height, 1, format, 0,
                                                                    cube ? kTexDimCUBE : kTexDim2D, false)) /
                             1024;
        // Halving stops once a side is under 10, even if the map is still over the allowance.
        if (size < allowed || width < 10 || height < 10)
            break;
        width /= 2;
        height /= 2;
    }
    return width >= 5 && height >= 5;
}

// Fits one cascade's orthographic projection and matrices. The stable mode encloses the slice in a
// sphere, so the map's extent does not change as the camera turns; the other mode fits tightly to
// the slice clipped to the receivers. It needs the split percentages from CalculateLightSplits.
void CalculateDirectionalSplit(int splitIndex, const ShadowLightCullData& data, const MinMaxAABB& receiverBounds,
                               const MinMaxAABB& casterBounds, const Matrix4x4f& lightTransform, int tileWidth,
                               int tileHeight, int shadowProjection, ShadowSplit& split, Vector4f& splitSphere)
{
    Camera& camera = *data.camera;
    const bool stable = shadowProjection == 1;
    const float pn = data.projectionNear;
    const float pf = data.projectionFar;
    Matrix4x4f nearFarProjection;
    Matrix4x4f inverseNearFar = Matrix4x4f::identity;
    float factor = 1.0f;
    if (stable)
    {
        nearFarProjection.SetPerspective(camera.GetFieldOfView(), camera.GetAspect(), pn, pf);
        Matrix4x4f::Invert(nearFarProjection, inverseNearFar);
        Vector3f corner;
        if (!inverseNearFar.PerspectiveMultiplyPoint3(Vector3f(1, 1, 1), corner))
            corner = inverseNearFar.MultiplyPoint3(Vector3f(1, 1, 1));
        const float ratio = pf != 0.0f ? Magnitude(corner) / pf : 1.0f;
        const float s = ratio * ratio;
        const float k = ShadowSphereForwardFactor(camera);
        // Depth, as a share of the shadow distance, at which the frustum's corner ray leaves the
        // shadow sphere; s is the squared ray length per unit of depth. It solves s*t*t - 2*k*t =
        // 1 - 2*k. At 60 degrees and aspect 1, s is 1.667 and k 0.267, giving about 0.71.
        factor = s > 0.0f ? (k + std::sqrt(k * k + s * (1.0f - 2.0f * k))) / s : 1.0f;
    }
    const float frac = pf != pn ? (data.shadowDistance * factor - pn) / (pf - pn) : 0.0f;
    // The early returns below leave these defaults in place, and enabled is set to true only at
    // the very end.
    split = ShadowSplit();
    split.projection.SetOrtho(-1, 1, -1, 1, 0.1f, 10.0f);
    splitSphere = stable ? Vector4f(0, 0, 0, -std::numeric_limits<float>::infinity()) : Vector4f(0, 0, 0, 1e18f);
    if (frac <= 1e-5f)
        return;
    // Turns shares of the shadow range into shares of the projection's depth: with frac 0.1, near
    // 1 and far 1001, a split from 0.2 to 0.467 runs from depth 21 to about 47.7.
    const float a = frac * data.splitPercentages[splitIndex];
    const float b = frac * data.splitPercentages[splitIndex + 1];
    split.splitNear = pn + (pf - pn) * a;
    split.splitFar = pn + (pf - pn) * b;

    Vector3f frustum[8];
    // In stable mode the corners are in view space, without the camera's position or rotation, so
    // the sphere's radius cannot vary with them. The other mode works in world space.
    GetFrustumCorners(stable ? inverseNearFar : data.cullingClipToWorld, frustum);
    Vector3f slice[8];
    GetFrustumSlice(frustum, a, b, slice);

    const Vector3f right = lightTransform.GetAxisX();
    const Vector3f up = lightTransform.GetAxisY();
    const Vector3f forward = lightTransform.GetAxisZ();
    std::vector<Vector3f> clipped;
    if (!stable)
    {
        ClipFrustumToBoxAndExtrude(slice, forward, receiverBounds, clipped);
        // No receiver lies in this slice, so it needs no map.
        if (clipped.empty())
            return;
    }

    const float halfDiagonal = Magnitude(casterBounds.max - casterBounds.min) * 0.5f;
    const Vector3f position = casterBounds.GetCenter() - forward * (halfDiagonal * 1.2f);
    // The depth range has to cover receivers as well as casters, though the origin is chosen from
    // the casters alone.
    MinMaxAABB box = casterBounds;
    box.Encapsulate(receiverBounds);
    Vector3f boxCorners[8];
    box.GetCorners(boxCorners);
    float zMin = std::numeric_limits<float>::infinity();
    float zMax = -zMin;
    for (const Vector3f& c : boxCorners)
    {
        const float z = Dot(c - position, forward);
        zMin = std::min(zMin, z);
        zMax = std::max(zMax, z);
    }
    const float zHalf = (zMax - zMin) * 0.5f;

    MinMaxAABB range;
    auto addPoint = [&](const Vector3f& p) {
        const Vector3f d = p - position;
        range.Encapsulate(Vector3f(Dot(d, right), Dot(d, up), Dot(d, forward)));
    };
    if (stable)
    {
        Vector3f center;
        float radius;
        GetFrustumSliceBoundingSphere(slice, center, radius);
        // The view-space centre has a negative z, hence the absolute value. The split is extended
        // to the sphere's far end, but not past the shadow distance.
        split.splitFar = std::min(data.shadowDistance, std::fabs(center.z) + radius);
        split.sphereCenter = camera.GetCameraToWorldMatrix().MultiplyPoint3(center);
        split.sphereRadius = radius;
        const Vector3f d = split.sphereCenter - position;
        const Vector3f local(Dot(d, right), Dot(d, up), Dot(d, forward));
        range.min = local - Vector3f(radius, radius, radius);
        range.max = local + Vector3f(radius, radius, radius);
        // The depth range is the casters' and receivers' (zHalf): centred on the sphere instead, it misses
        // every caster of a scene smaller than the shadow range.
        range.min.z = zMin;
        range.max.z = zMax;
    }
    else
        for (const Vector3f& p : clipped)
            addPoint(p);

    const float ex = range.max.x - range.min.x;
    const float ey = range.max.y - range.min.y;
    const Vector3f mid = range.GetCenter();
    Vector3f center = position + right * mid.x + up * mid.y + forward * mid.z;
    // Moving the centre in whole texels keeps the map's texels fixed in the world as the camera moves.
    if (tileWidth > 0 && tileHeight > 0 && ex > 0.0f && ey > 0.0f)
    {
        // With an extent of 64 and 1024 texels, a texel is 0.0625 wide: a centre at 10.1 has a
        // remainder of 0.0375 and moves to 10.0625.
        const double snapX = std::fmod(double(Dot(center, right)), double(ex) / double(tileWidth));
        const double snapY = std::fmod(double(Dot(center, up)), double(ey) / double(tileHeight));
        center = center - right * float(snapX) - up * float(snapY);
    }
    // Backs off by 1.1 half-depths so that the depth range starts at the near plane. In stable
    // mode with zHalf = 50, the scene spans 5 to 105 in front of this point, between the planes at
    // 5 and 110.
    const Vector3f finalPosition = center - forward * (1.1f * zHalf);
    split.lightToWorld.SetPositionAndAxes(finalPosition, right, up, forward);
    split.projectionNear = 0.1f * zHalf;
    split.projectionFar = 2.2f * zHalf;
    split.projection.SetOrtho(-ex * 0.5f, ex * 0.5f, -ey * 0.5f, ey * 0.5f, split.projectionNear, split.projectionFar);
    // The projection looks down negative z, so the matrix to invert has its z axis reversed;
    // lightToWorld keeps the light's true forward.
    Matrix4x4f flipped;
    flipped.SetPositionAndAxes(finalPosition, right, up, -forward);
    InvertAffineMatrix(flipped, split.worldToLight);
    split.viewProjection = split.projection * split.worldToLight;
    // Maps clip coordinates from -1..1 to texture coordinates and depth in 0..1. It stands
    // leftmost in the product, so it is applied last.
    Matrix4x4f texture = Matrix4x4f::identity;
    texture.SetScale(Vector3f(0.5f, 0.5f, 0.5f));
    texture.SetPosition(Vector3f(0.5f, 0.5f, 0.5f));
    split.shadowMatrix = texture * split.viewProjection;
    split.enabled = true;
    // The fourth component is the squared radius, comparable to a squared distance without a root.
    // The tight mode has no sphere and uses one large enough to hold the scene.
    splitSphere = stable ? Vector4f(split.sphereCenter.x, split.sphereCenter.y, split.sphereCenter.z,
                                    split.sphereRadius * split.sphereRadius)
                         : Vector4f(0, 0, 0, 1e18f);
}
