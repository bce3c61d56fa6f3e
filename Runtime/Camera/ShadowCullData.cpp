#include "Runtime/Camera/ShadowCullData.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Misc/QualitySettings.h"

void BuildShadowCullData(Camera& camera, const Vector3f& cameraPosition, const SceneCullParameters& sceneCull,
                         ShadowCullData& out)
{
    out.camera = &camera;
    out.eyePos = cameraPosition;
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    out.viewDir = NormalizeSafe(-cameraToWorld.GetAxisZ());
    out.projectionNear = camera.GetProjectionNear();
    out.projectionFar = camera.GetProjectionFar();
    out.cullingMask = camera.GetCullingMask();
    out.worldToClip = sceneCull.worldToClipMatrix;
    QualitySettings* quality = GetQualitySettingsPtr();
    out.shadowDistance = quality != nullptr ? quality->GetShadowDistance() : 0.0f;
    out.useSphereCulling = false;
    out.sceneCullParameters = &sceneCull;
}

bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds)
{
    if (!data.useSphereCulling)
        return true;
    return bounds.SqrDistanceToPoint(data.shadowCullCenter) <= data.shadowCullRadius * data.shadowCullRadius;
}
