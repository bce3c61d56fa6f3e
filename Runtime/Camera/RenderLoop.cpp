/*
 * Creates and destroys the state one camera render works on, and resets it at the start of each
 * render. PrepareRenderLoop copies the camera's view into the loop and empties its lists;
 * AddTemporaryTexture then records textures taken during that render, up to a fixed number of
 * slots.
 */
#include "Runtime/Camera/RenderLoop.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/RenderTexture.h"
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
    // An intermediate target (image filters, the light pre-pass) holds the whole picture from its corner.
    RenderTexture* current = camera.GetCurrentRenderTarget();
    if (current == nullptr || current == camera.GetTargetTexture())
        loop.renderRect = camera.GetPixelRect(false);
    else
        loop.renderRect = Rectf(0, 0, float(current->GetWidth()), float(current->GetHeight()));
    switch (camera.GetTransparencySortMode())
    {
    case kTransparencySortOrthographic:
        loop.sortByViewDepth = true;
        break;
    case kTransparencySortPerspective:
        loop.sortByViewDepth = false;
        break;
    // Neither explicit mode is set, so the projection decides: orthographic cameras sort by view
    // depth, perspective ones do not.
    default:
        loop.sortByViewDepth = camera.GetOrthographic();
        break;
    }
    loop.suppressQueueRenderables = suppressQueueRenderables;
    loop.hasReplacementShader = hasReplacementShader;
    // Clearing a vector keeps its capacity, so later renders can refill the lists without
    // allocating again.
    loop.opaqueList.clear();
    loop.transparentList.clear();
    // This only forgets the entries and releases no texture; whatever the last render listed has
    // to be released before this point.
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
