#pragma once

#include <cstdint>

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Rect.h"

// OrrinEngine.Camera: the script face of the engine camera. It keeps no state; every member is an internal
// call into the native camera, value types travelling by reference.

namespace OrrinEngine
{

enum class CameraClearFlags : int32_t
{
    Skybox = 1,
    Color = 2,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};
SCRIPT_ENUM(CameraClearFlags);

enum class RenderingPath : int32_t
{
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredLighting = 2,
};
SCRIPT_ENUM(RenderingPath);

enum class TransparencySortMode : int32_t
{
    Default = 0,
    Perspective = 1,
    Orthographic = 2,
};
SCRIPT_ENUM(TransparencySortMode);

enum class DepthTextureMode : int32_t
{
    None = 0,
    Depth = 1,
    DepthNormals = 2,
};
SCRIPT_ENUM(DepthTextureMode);

class Camera : public Behaviour
{
    SCRIPT_CLASS(Camera)
public:
    Camera() {}

    float get_fieldOfView();
    void set_fieldOfView(float value);
    float get_nearClipPlane();
    void set_nearClipPlane(float value);
    float get_farClipPlane();
    void set_farClipPlane(float value);
    float get_orthographicSize();
    void set_orthographicSize(float value);
    bool get_orthographic();
    void set_orthographic(bool value);
    bool get_isOrthoGraphic() { return get_orthographic(); }
    float get_aspect();
    // Turns the automatic aspect off.
    void set_aspect(float value);
    float get_depth();
    void set_depth(float value);
    int32_t get_cullingMask();
    void set_cullingMask(int32_t value);
    int32_t get_eventMask();
    void set_eventMask(int32_t value);
    CameraClearFlags get_clearFlags();
    void set_clearFlags(CameraClearFlags value);
    Color get_backgroundColor();
    void set_backgroundColor(Color value);
    Rect get_rect();
    void set_rect(Rect value);
    Rect get_pixelRect();
    float get_pixelWidth();
    float get_pixelHeight();
    void set_renderingPath(RenderingPath value);
    bool get_hdr();
    TransparencySortMode get_transparencySortMode();
    void set_transparencySortMode(TransparencySortMode value);
    DepthTextureMode get_depthTextureMode();
    void set_depthTextureMode(DepthTextureMode value);

    Matrix4x4 get_worldToCameraMatrix();
    // A set matrix stays until ResetWorldToCameraMatrix.
    void set_worldToCameraMatrix(Matrix4x4 value);
    void ResetWorldToCameraMatrix();
    Matrix4x4 get_projectionMatrix();
    // A set matrix stays until ResetProjectionMatrix, whatever the projection settings do.
    void set_projectionMatrix(Matrix4x4 value);
    void ResetProjectionMatrix();

    // Screen points are pixels of the pixel rect with z the distance ahead of the camera; viewport points are
    // fractions of it. Points that cannot be converted give the zero vector.
    Vector3 WorldToScreenPoint(Vector3 position);
    Vector3 WorldToViewportPoint(Vector3 position);
    Vector3 ViewportToWorldPoint(Vector3 position);
    Vector3 ScreenToWorldPoint(Vector3 position);
    Vector3 ScreenToViewportPoint(Vector3 position);
    // Only x and y of the point are used.
    Ray ScreenPointToRay(Vector3 position);

    // The first enabled camera on an active game object tagged "MainCamera", or null.
    static Camera* get_main();
};

}
