#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Rect.h"

class Light;
class Matrix4x4f;
struct SceneCullParameters;
struct ShadowCullData;

// One light that can affect what a camera sees, with what the render paths need of it for this camera.
struct ActiveLight
{
    Light* light = nullptr;
    // The light's entry in the cull results' shadowed-light list, written by camera culling.
    const int32_t* shadowedLight = nullptr;
    bool shadowsAllowed = false;
    bool isPixelVisible = false;
    int32_t lightmappingMode = 0;
    uint32_t cullingMask = 0;
    bool intersectsNear = false;
    bool intersectsFar = false;
    AABB worldBounds = AABB::zero;
    // In viewport units (0 to 1).
    Rectf screenRect = Rectf(0, 0, 0, 0);
    bool hasCookie = false;
    int32_t renderMode = 0;
    int32_t lightType = 0;
    // Outside the view: it reaches objects only through vertex lighting.
    bool isOffscreen = false;
    float fadeWeight = 1.0f;
};

// A camera's visible lights, always in this order: the main directional light (when hasMainLight), the other
// directional lights, the spot and point lights in view, the off-screen spot and point lights. numDirLights
// counts the main light.
struct ActiveLights
{
    std::vector<ActiveLight> lights;
    bool hasMainLight = false;
    int32_t numDirLights = 0;
    int32_t numSpotLights = 0;
    int32_t numPointLights = 0;
    int32_t numOffscreenSpotLights = 0;
    int32_t numOffscreenPointLights = 0;

    void Clear();
    const ActiveLight* GetMainLight() const { return hasMainLight ? &lights[0] : nullptr; }
};

// The lights of the light list that can affect the camera's view, ranked and described for it.
void CullLights(const SceneCullParameters& sceneCull, const ShadowCullData& shadowCullData, ActiveLights& out);

// Appends the indices of the active lights that touch one renderer, in record order.
void CollectObjectLightIndices(const ActiveLights& activeLights, const AABB& worldAABB, const AABB& localAABB,
                               const Matrix4x4f& localToWorld, float inverseScale, int rendererType,
                               uint32_t layerMask, bool objectLightmapped, bool dualLightmaps,
                               std::vector<int32_t>& out);
