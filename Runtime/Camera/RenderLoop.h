#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class RenderTexture;
class Shader;
struct CullResults;
struct ShadowCullData;
struct VisibleNode;
namespace Orrin
{
class Material;
}

// One visible renderer with one of its materials, as the render loops sort and draw it.
struct RenderObject
{
    Orrin::Material* material = nullptr;
    int16_t queue = 0;
    int16_t subsetIndex = 0;
    // -1: the shader chooses (no replacement shader).
    int16_t subShaderIndex = -1;
    uint16_t materialIndex = 0;
    uint16_t lightmapIndex = 255;
    int16_t distanceSortingOrder = 0;
    int32_t staticBatchIndex = 0;
    // Larger is nearer the camera.
    float sortDistance = 0;
    float viewDepth = 0;
    const VisibleNode* visibleNode = nullptr;
    Shader* shader = nullptr;
    int16_t sortingLayer = 0;
    int16_t sortingOrder = 0;
};

using RenderObjectList = std::vector<RenderObject>;

constexpr int kMaxTemporaryTextures = 8;
// Queues up to this one are opaque, the ones above transparent.
constexpr int kLastOpaqueQueue = 2500;

// What every rendering path shares during one camera render: the camera and its cull results, the camera's
// view at the start of the render, the sorting mode, the render-object lists, the queue range being drawn and
// the temporary render textures taken for the render. One per camera, made with it; main thread only.
struct RenderLoop
{
    explicit RenderLoop(Camera& owner) : camera(&owner), contextOwner(this) {}

    Camera* camera;
    CullResults* cullResults = nullptr;
    ShadowCullData* shadowCullData = nullptr;
    Matrix4x4f worldToCamera = Matrix4x4f::identity;
    Rectf renderRect{0, 0, 0, 0};
    Vector3f cameraPosition{0, 0, 0};
    bool sortByViewDepth = false;
    bool suppressQueueRenderables = false;
    bool hasReplacementShader = false;
    int32_t firstQueue = 0;
    int32_t endQueue = 0;
    RenderLoop* contextOwner;
    RenderObjectList opaqueList;
    RenderObjectList transparentList;
    ImageFilters imageFilters;
    RenderTexture* temporaryTextures[kMaxTemporaryTextures] = {};
    int32_t temporaryTextureCount = 0;
};

RenderLoop* CreateRenderLoop(Camera& camera);
// Null is ignored; the temporary textures are not released here.
void DeleteRenderLoop(RenderLoop* loop);
// The camera's view, position and render rectangle for this render, the sort mode, and empty lists.
void PrepareRenderLoop(RenderLoop& loop, bool suppressQueueRenderables, bool hasReplacementShader);
// False (with an error, the texture not listed) when every slot is taken: the caller still owns it.
bool AddTemporaryTexture(RenderLoop& loop, RenderTexture* texture);
