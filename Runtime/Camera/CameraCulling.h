#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class BaseRenderer;
class Camera;
class Matrix4x4f;
class Shader;
struct CullParameters;
struct CullResults;
struct Plane;
struct SceneCullParameters;
struct SceneNode;
struct VisibleNode;

// The on-demand cull of Camera.Render and Camera.RenderWithShader: also for a disabled camera. With a shader
// its tag id and "tag not empty" come from the tag name.
void CullWithReplacement(Camera& camera, Shader* shader, std::string_view tag, CullResults& results);

// The common body of every camera cull.
void CullCamera(Camera& camera, const CullParameters& parameters, CullResults& results);

void PrepareCullResults(const CullParameters& parameters, int renderingPath, CullResults& results);
void CreateVisibleIndexLists(CullResults& results);
void FillSceneCullParameters(Camera& camera, SceneCullParameters& sceneCull);
// The camera part alone; shadow culling calls it with a plane set of its own.
void FillSceneCullParametersBase(Camera& camera, SceneCullParameters& sceneCull, const Plane* planes, int planeCount);
// The six frustum planes of the matrix; for the camera's own view near and far are rebuilt perpendicular to the
// view axis, and base is where layer distances start (see FillSceneCullParameters).
void SetupCullPlanes(Camera& camera, Plane planes[6], const Matrix4x4f& worldToClip, float farDistance,
                     float& base, int mode);
void CullScene(SceneCullParameters& sceneCull, CullResults& results);
void BuildObjectLightLists(SceneCullParameters& sceneCull, CullResults& results);
// Sends "OnWillRenderObject" for the nodes that ask for it.
void SendWillRenderObject(const std::vector<const SceneNode*>& nodes);
void UpdateVisibleNodes(std::vector<VisibleNode>& visibleNodes);
