#include "Runtime/Camera/CullResults.h"

#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Shaders/Tintora/ShaderTags.h"

namespace
{
bool InsidePlanes(const Matrix4x4f& m, const AABB& box)
{
    const Vector3f& c = box.GetCenter();
    const Vector3f& e = box.GetExtent();
    for (int i = 0; i < 6; ++i)
    {
        const int row = i / 2;
        const float sign = (i % 2) == 0 ? 1.0f : -1.0f;
        float p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = m.Get(3, k) + sign * m.Get(row, k);
        const float d = p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3];
        const float r = std::fabs(p[0]) * e.x + std::fabs(p[1]) * e.y + std::fabs(p[2]) * e.z;
        if (d + r < 0)
            return false;
    }
    return true;
}

void CullCameraScene(Camera& camera, CullResults& results)
{
    if (!camera.IsValidToRender())
        return;
    RendererScene& scene = GetRendererScene();
    scene.UpdateDirtyBounds();
    const Matrix4x4f& worldToClip = camera.GetWorldToClipMatrix();
    for (int i = 0; i < scene.GetNodeCount(); ++i)
    {
        SceneNode& node = scene.GetNode(i);
        if (node.renderer == nullptr || (camera.GetCullingMask() & (1u << (node.layer & 31))) == 0)
            continue;
        if (!InsidePlanes(worldToClip, scene.GetBounds(i)))
            continue;
        node.renderer->GetWorldAABB();
        VisibleNode visible;
        static_cast<TransformInfo&>(visible) = node.renderer->GetTransformInfo();
        visible.renderer = node.renderer;
        results.visibleNodes.push_back(visible);
    }
    results.sceneCull.renderingPath = camera.GetRenderingPath();
    results.isValid = true;
}
} // namespace

void Camera::Cull(CullResults& results)
{
    CullCameraScene(*this, results);
}

void CullWithReplacement(Camera& camera, Shader* shader, const std::string& tag, CullResults& results)
{
    results.replacementShader = shader;
    results.replacementHasTag = !tag.empty();
    results.replacementTagID = GetShaderTagID(tag);
    CullCameraScene(camera, results);
}

void RoundRectToPixels(const Rectf& rect, int out[4])
{
    out[0] = int(std::floor(rect.x + 0.5f));
    out[1] = int(std::floor(rect.y + 0.5f));
    out[2] = int(rect.x + rect.width + 0.5f) - out[0];
    out[3] = int(rect.y + rect.height + 0.5f) - out[1];
}

void FlipRectToDeviceOrigin(GfxDevice&, int*) {}
void SetCameraWorldClipPlanes(GfxDevice&) {}
