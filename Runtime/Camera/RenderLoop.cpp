#include "Runtime/Camera/RenderLoop.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr int kTransparencySortPerspective = 1;
constexpr int kTransparencySortOrthographic = 2;
} // namespace

RenderLoop* CreateRenderLoop(Camera& camera)
{
    return new RenderLoop(camera);
}

void DeleteRenderLoop(RenderLoop* loop)
{
    delete loop;
}

void PrepareRenderLoop(RenderLoop& loop, bool suppressQueueRenderables, bool hasReplacementShader)
{
    Camera& camera = *loop.camera;
    loop.worldToCamera = camera.GetWorldToCameraMatrix();
    loop.cameraPosition = camera.GetPosition();
    // No render texture can be a render target yet, so the camera's own pixel rect is always the target's.
    loop.renderRect = camera.GetPixelRect(false);
    switch (camera.GetTransparencySortMode())
    {
    case kTransparencySortOrthographic:
        loop.sortByViewDepth = true;
        break;
    case kTransparencySortPerspective:
        loop.sortByViewDepth = false;
        break;
    default:
        loop.sortByViewDepth = camera.GetOrthographic();
        break;
    }
    loop.suppressQueueRenderables = suppressQueueRenderables;
    loop.hasReplacementShader = hasReplacementShader;
    loop.opaqueList.clear();
    loop.transparentList.clear();
    loop.temporaryTextureCount = 0;
}

// The list has room for what one render takes; a ninth texture would write past it.
bool AddTemporaryTexture(RenderLoop& loop, RenderTexture* texture)
{
    if (loop.temporaryTextureCount >= kMaxTemporaryTextures)
    {
        ErrorString("Too many temporary render textures in one camera render");
        return false;
    }
    loop.temporaryTextures[loop.temporaryTextureCount++] = texture;
    return true;
}
