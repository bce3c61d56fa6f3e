#pragma once

#include <cstdint>
#include <vector>

class MinMaxAABB;
class Matrix4x4f;
class RenderTexture;
struct ActiveLight;
struct ShadowCaster;
struct ShadowCasterPart;
struct ShadowCullData;
struct ShadowLightCullData;
struct Vector4f;
class Light;

// One light's shadow map for the receivers inside receiverBounds: a temporary render texture the caller hands
// back to the render-buffer manager, and its world-to-shadow matrices (one per split; the others are identity).
// Null when the light gets no shadows this frame.
RenderTexture* RenderShadowMap(ShadowLightCullData& data, const ActiveLight& light, const MinMaxAABB& receiverBounds,
                               Matrix4x4f outShadowMatrices[4]);
// Draws the casters marked for split s with their shadow caster passes, sorted by material state.
void RenderShadowCasters(int split, const std::vector<ShadowCaster>& casters,
                         const std::vector<ShadowCasterPart>& parts, const ShadowCullData& data);
// Builds the casters and their parts from the culled index lists; casterBounds grows by the directional casters
// that the camera sees.
void CollectShadowCasters(const Light& light, const ShadowCullData& data, const struct IndexList* lists,
                          MinMaxAABB& casterBounds, std::vector<ShadowCaster>& casters,
                          std::vector<ShadowCasterPart>& parts);

void InitShadowKeywords();
// "SHADOWS_OFF" on, the other shadow keywords off.
void SetNoShadowKeywords();
void SetShadowKeywords(int lightType, int shadowType, bool screen, bool softAllowed);
void SetShadowSplitParams(const Matrix4x4f shadowMatrices[4], const float splitDistances[5],
                          const Vector4f splitSpheres[4]);
// The four half-texel offsets soft shadows sample the map at.
void SetShadowOffsetParams(const RenderTexture& shadowMap);
// Blurs a collected screen-space shadow texture; gives the source back to the manager and returns the result.
RenderTexture* BlurScreenShadowMap(RenderTexture* source, float farPlane, float softness, float softnessFade);

// The device can draw shadows at all (the script API's "supportsShadows").
bool SupportsShadows();
bool SoftShadowsAllowed();
