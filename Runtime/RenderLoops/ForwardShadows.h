#pragma once

#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"

class BaseRenderer;
class Camera;
class Light;
class RenderTexture;
class Shader;
struct ActiveLight;
struct RenderLoop;
struct ShadowLightCullData;
struct VisibleNode;
namespace Orrin
{
class Material;
}

// A light whose shadows the forward loop draws: its map (or collected screen texture) once rendered, and the
// bounds of the receivers it shadows.
struct ShadowedLight
{
    const ActiveLight* light = nullptr;
    RenderTexture* texture = nullptr;
    Matrix4x4f worldToShadow = Matrix4x4f::identity;
    MinMaxAABB receiverBounds;
};

// One receiver as the screen-space collection draws it.
struct ShadowReceiverDraw
{
    const VisibleNode* node = nullptr;
    Orrin::Material* material = nullptr;
    Shader* shader = nullptr;
    int subShaderIndex = 0;
    int subsetIndex = 0;
};

// Binds the light's map and its world-to-shadow matrix, fade and sampling offsets for the passes that read it.
void SetShadowMapShaderParams(Camera& camera, const Light& light, RenderTexture* shadowTexture,
                              const Matrix4x4f& worldToShadow, bool dualLightmaps);
// Renders the light's map into the record; a directional light is collected into screen space where the device
// does that.
void RenderLightShadowMap(RenderLoop& loop, ShadowedLight& light, ShadowLightCullData& cullData, bool softShadows,
                          bool dualLightmaps, bool clearFirst, const std::vector<ShadowReceiverDraw>& receivers);
// Draws the receivers' collector passes into a screen-sized texture that holds the light's shadow per pixel;
// gives the shadow map back to the manager.
RenderTexture* CollectScreenSpaceShadows(RenderLoop& loop, RenderTexture* shadowMap, const Light& light,
                                         const Matrix4x4f shadowMatrices[4], const float splitDistances[5],
                                         const struct Vector4f splitSpheres[4], bool softShadows, bool dualLightmaps,
                                         bool clearFirst, const std::vector<ShadowReceiverDraw>& receivers);
