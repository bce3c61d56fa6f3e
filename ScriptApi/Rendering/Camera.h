#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include <cstdint>

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Rendering/Shader.h"

// OrrinEngine.Camera: the script face of the engine camera. It keeps no state; every member is an internal
// call into the native camera, value types travelling by reference.

namespace OrrinEngine
{
class RenderTexture;

// The values of CameraClearFlags, for the enum and its script class.
#define ORRIN_ENUM_CameraClearFlags(ENTRY) \
    ENTRY(Skybox, 1) \
    ENTRY(Color, 2) \
    ENTRY(SolidColor, 2) \
    ENTRY(Depth, 3) \
    ENTRY(Nothing, 4)
enum class CameraClearFlags : int32_t
{
    ORRIN_ENUM_CameraClearFlags(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(CameraClearFlags);

// The values of RenderingPath, for the enum and its script class.
#define ORRIN_ENUM_RenderingPath(ENTRY) \
    ENTRY(UsePlayerSettings, -1) \
    ENTRY(VertexLit, 0) \
    ENTRY(Forward, 1) \
    ENTRY(DeferredLighting, 2)
enum class RenderingPath : int32_t
{
    ORRIN_ENUM_RenderingPath(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RenderingPath);

// The values of TransparencySortMode, for the enum and its script class.
#define ORRIN_ENUM_TransparencySortMode(ENTRY) \
    ENTRY(Default, 0) \
    ENTRY(Perspective, 1) \
    ENTRY(Orthographic, 2)
enum class TransparencySortMode : int32_t
{
    ORRIN_ENUM_TransparencySortMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TransparencySortMode);

// The values of DepthTextureMode, for the enum and its script class.
#define ORRIN_ENUM_DepthTextureMode(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Depth, 1) \
    ENTRY(DepthNormals, 2)
enum class DepthTextureMode : int32_t
{
    ORRIN_ENUM_DepthTextureMode(SCRIPT_ENUM_VALUE)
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

    // Null: the camera draws to the screen. Setting it moves the camera between the on-screen and the
    // target-texture cameras.
    RenderTexture* get_targetTexture();
    void set_targetTexture(RenderTexture* value);

    // The first enabled camera on an active game object tagged "MainCamera", or null.
    static Camera* get_main();
    // The camera being rendered, or null.
    static Camera* get_current();
    static int32_t get_allCamerasCount();
    // The on-screen cameras in render order, then those with a target texture; the rest of the array is set to
    // null. An array shorter than allCamerasCount raises ArgumentException.
    static int32_t GetAllCameras(ScriptRuntime::ArrayOf<Camera*>* cameras);
    // Renders now, outside the frame's camera order (inside a device frame of its own when none is open).
    void Render();
    void RenderWithShader(Shader* shader, System::String* replacementTag);
    // Takes every setting, the transform and the layer of the other camera; null logs an error.
    void CopyFrom(Camera* other);
};

}
