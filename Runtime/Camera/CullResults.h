#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Math/Rect.h"

class Camera;
class Light;
class Shader;
struct ShadowCullData;

// One visible renderer: its world data as culling saw it.
struct VisibleNode : TransformInfo
{
    BaseRenderer* renderer = nullptr;
    float lodFade = 0;
};

struct ActiveLight
{
    Light* light = nullptr;
    Rectf screenRect{0, 0, 1, 1};
    int32_t lightType = 1;
};

struct ActiveLights
{
    std::vector<ActiveLight> lights;
    bool hasMainLight = false;
};

struct SceneCullParameters
{
    int32_t renderingPath = 1;
};

// One camera's cull: what it sees and what the render loops need of it.
struct CullResults
{
    std::vector<VisibleNode> visibleNodes;
    ActiveLights activeLights;
    std::vector<int32_t> perObjectLightIndices;
    std::vector<int32_t> perObjectLightOffsets;
    SceneCullParameters sceneCull;
    ShadowCullData* shadowCullData = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTagID = -1;
    bool replacementHasTag = false;
    bool isValid = false;
};

void CullWithReplacement(Camera& camera, Shader* shader, const std::string& tag, CullResults& results);
