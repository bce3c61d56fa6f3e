#pragma once

#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class Camera;
struct SceneCullParameters;
struct CullResults;

// What light and shadow-caster culling read of the camera being culled. Shadow map rendering extends it with
// its caster volumes; until then it carries only the camera's view and the quality level's shadow distance.
struct ShadowCullData
{
    Camera* camera = nullptr;
    Vector3f eyePos = Vector3f(0, 0, 0);
    Vector3f viewDir = Vector3f(0, 0, 1);
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    uint32_t cullingMask = 0;
    float shadowDistance = 0.0f;
    Matrix4x4f worldToClip = Matrix4x4f::identity;
    // The sphere beyond which shadows fade out; not used while useSphereCulling is false.
    Vector3f shadowCullCenter = Vector3f(0, 0, 0);
    float shadowCullRadius = 0.0f;
    bool useSphereCulling = false;
    const SceneCullParameters* sceneCullParameters = nullptr;
    CullResults* results = nullptr;
};

// Fills the record from the camera and the current quality level.
void BuildShadowCullData(Camera& camera, const Vector3f& cameraPosition, const SceneCullParameters& sceneCull,
                         ShadowCullData& out);
// Whether a light volume reaches into the region where shadows are drawn.
bool IsInShadowRange(const ShadowCullData& data, const class AABB& bounds);
