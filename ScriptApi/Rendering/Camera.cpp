/*
 * Forwards the script-side camera's properties, coordinate conversions and render requests to
 * engine functions, and registers the class and its enums with the script runtime. The wrappers
 * cache nothing, so each read asks the engine again. Scalars, enums and object pointers cross by
 * value, while colours, rectangles, matrices, points and rays cross through pointers to locals.
 * The function types at the top are shared by many calls, which leaves the signature text as the
 * only thing telling those calls apart. The list at the end decides which methods the class
 * builder exposes.
 */
#include "ScriptApi/Rendering/Camera.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Texture.h"

// Name must be a string literal, since it is glued to the class prefix: "get_aspect()" is looked
// up as "OrrinEngine.Camera::get_aspect()".
#define CAMERA_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Camera::" Name)

namespace OrrinEngine
{

namespace
{
using GetFloat = float (*)(Camera*);
using SetFloat = void (*)(Camera*, float);
using GetInt = int32_t (*)(Camera*);
using SetInt = void (*)(Camera*, int32_t);
using GetBool = bool (*)(Camera*);
using SetBool = void (*)(Camera*, bool);
using GetMatrix = void (*)(Camera*, Matrix4x4*);
using SetMatrix = void (*)(Camera*, const Matrix4x4*);
using GetColor = void (*)(Camera*, Color*);
using SetColor = void (*)(Camera*, const Color*);
using GetRect = void (*)(Camera*, Rect*);
using SetRect = void (*)(Camera*, const Rect*);
using Plain = void (*)(Camera*);
using MapPoint = void (*)(Camera*, const Vector3*, Vector3*);
}

// The pattern for plain values: the parentheses inside the text belong to the signature, and the
// last pair makes the call with the camera as its first argument.
float Camera::get_fieldOfView()
{
    return CAMERA_CALL(GetFloat, "get_fieldOfView()")(this);
}

// The value goes to the engine as given, with no range check on this side. System.Single in the
// text is the script name for float.
void Camera::set_fieldOfView(float value)
{
    CAMERA_CALL(SetFloat, "set_fieldOfView(System.Single)")(this, value);
}

float Camera::get_nearClipPlane()
{
    return CAMERA_CALL(GetFloat, "get_nearClipPlane()")(this);
}

// Near and far planes are set by separate calls and nothing here compares them, so keeping them in
// order is up to the caller.
void Camera::set_nearClipPlane(float value)
{
    CAMERA_CALL(SetFloat, "set_nearClipPlane(System.Single)")(this, value);
}

float Camera::get_farClipPlane()
{
    return CAMERA_CALL(GetFloat, "get_farClipPlane()")(this);
}

void Camera::set_farClipPlane(float value)
{
    CAMERA_CALL(SetFloat, "set_farClipPlane(System.Single)")(this, value);
}

float Camera::get_orthographicSize()
{
    return CAMERA_CALL(GetFloat, "get_orthographicSize()")(this);
}

void Camera::set_orthographicSize(float value)
{
    CAMERA_CALL(SetFloat, "set_orthographicSize(System.Single)")(this, value);
}

float Camera::get_aspect()
{
    return CAMERA_CALL(GetFloat, "get_aspect()")(this);
}

void Camera::set_aspect(float value)
{
    CAMERA_CALL(SetFloat, "set_aspect(System.Single)")(this, value);
}

float Camera::get_depth()
{
    return CAMERA_CALL(GetFloat, "get_depth()")(this);
}

void Camera::set_depth(float value)
{
    CAMERA_CALL(SetFloat, "set_depth(System.Single)")(this, value);
}

// Shares the GetBool type with get_hdr; only the name in the text differs, so a mistyped name
// would still compile.
bool Camera::get_orthographic()
{
    return CAMERA_CALL(GetBool, "get_orthographic()")(this);
}

void Camera::set_orthographic(bool value)
{
    CAMERA_CALL(SetBool, "set_orthographic(System.Boolean)")(this, value);
}

// The mask is a signed 32-bit integer: one with every bit set reads as -1, and bits 0 and 2 alone
// read as 5.
int32_t Camera::get_cullingMask()
{
    return CAMERA_CALL(GetInt, "get_cullingMask()")(this);
}

void Camera::set_cullingMask(int32_t value)
{
    CAMERA_CALL(SetInt, "set_cullingMask(System.Int32)")(this, value);
}

int32_t Camera::get_eventMask()
{
    return CAMERA_CALL(GetInt, "get_eventMask()")(this);
}

void Camera::set_eventMask(int32_t value)
{
    CAMERA_CALL(SetInt, "set_eventMask(System.Int32)")(this, value);
}

// The engine hands back a plain int32_t and the cast does not check it, so a number outside the
// enum's list passes through unchanged.
CameraClearFlags Camera::get_clearFlags()
{
    return CameraClearFlags(CAMERA_CALL(GetInt, "get_clearFlags()")(this));
}

// The enum is converted so that SetInt can serve every enum setter here. The signature text still
// has to name the enum type, not System.Int32.
void Camera::set_clearFlags(CameraClearFlags value)
{
    CAMERA_CALL(SetInt, "set_clearFlags(OrrinEngine.CameraClearFlags)")(this, int32_t(value));
}

TransparencySortMode Camera::get_transparencySortMode()
{
    return TransparencySortMode(CAMERA_CALL(GetInt, "get_transparencySortMode()")(this));
}

void Camera::set_transparencySortMode(TransparencySortMode value)
{
    CAMERA_CALL(SetInt, "set_transparencySortMode(OrrinEngine.TransparencySortMode)")(this, int32_t(value));
}

// Goes through the same integer round trip as the clear flags, so a combination of values survives
// the casts both ways.
DepthTextureMode Camera::get_depthTextureMode()
{
    return DepthTextureMode(CAMERA_CALL(GetInt, "get_depthTextureMode()")(this));
}

void Camera::set_depthTextureMode(DepthTextureMode value)
{
    CAMERA_CALL(SetInt, "set_depthTextureMode(OrrinEngine.DepthTextureMode)")(this, int32_t(value));
}

// The pattern for structs: the engine writes into a local through the pointer and the caller
// receives a copy. Changing that copy does not touch the camera; it has to be passed back through
// set_backgroundColor.
Color Camera::get_backgroundColor()
{
    Color value;
    CAMERA_CALL(GetColor, "INTERNAL_get_backgroundColor(OrrinEngine.Color&)")(this, &value);
    return value;
}

void Camera::set_backgroundColor(Color value)
{
    // Points at this function's own parameter, which is gone after the return, so the pointer is
    // good only for the length of the call.
    CAMERA_CALL(SetColor, "INTERNAL_set_backgroundColor(OrrinEngine.Color&)")(this, &value);
}

Rect Camera::get_rect()
{
    Rect value;
    CAMERA_CALL(GetRect, "INTERNAL_get_rect(OrrinEngine.Rect&)")(this, &value);
    return value;
}

void Camera::set_rect(Rect value)
{
    CAMERA_CALL(SetRect, "INTERNAL_set_rect(OrrinEngine.Rect&)")(this, &value);
}

// Uses the same GetRect type as get_rect, so the two rectangles differ only by the name in the
// signature.
Rect Camera::get_pixelRect()
{
    Rect value;
    CAMERA_CALL(GetRect, "INTERNAL_get_pixelRect(OrrinEngine.Rect&)")(this, &value);
    return value;
}

// Returns a whole matrix by value; code that needs it several times in a row can keep the copy
// instead of calling the engine each time.
Matrix4x4 Camera::get_worldToCameraMatrix()
{
    Matrix4x4 value;
    CAMERA_CALL(GetMatrix, "INTERNAL_get_worldToCameraMatrix(OrrinEngine.Matrix4x4&)")(this, &value);
    return value;
}

// Replaces the whole matrix. To alter one element, read the matrix, change the copy and pass it
// back here.
void Camera::set_worldToCameraMatrix(Matrix4x4 value)
{
    CAMERA_CALL(SetMatrix, "INTERNAL_set_worldToCameraMatrix(OrrinEngine.Matrix4x4&)")(this, &value);
}

Matrix4x4 Camera::get_projectionMatrix()
{
    Matrix4x4 value;
    CAMERA_CALL(GetMatrix, "INTERNAL_get_projectionMatrix(OrrinEngine.Matrix4x4&)")(this, &value);
    return value;
}

void Camera::set_projectionMatrix(Matrix4x4 value)
{
    CAMERA_CALL(SetMatrix, "INTERNAL_set_projectionMatrix(OrrinEngine.Matrix4x4&)")(this, &value);
}

// A float, as is the height, so code that needs a whole number of pixels has to convert it.
float Camera::get_pixelWidth()
{
    return CAMERA_CALL(GetFloat, "get_pixelWidth()")(this);
}

float Camera::get_pixelHeight()
{
    return CAMERA_CALL(GetFloat, "get_pixelHeight()")(this);
}

void Camera::set_renderingPath(RenderingPath value)
{
    CAMERA_CALL(SetInt, "set_renderingPath(OrrinEngine.RenderingPath)")(this, int32_t(value));
}

bool Camera::get_hdr()
{
    return CAMERA_CALL(GetBool, "get_hdr()")(this);
}

// The INTERNAL_CALL_ form names the camera as an explicit parameter in the text, while the "get_"
// and "INTERNAL_get_" forms leave it implied. The C++ function type takes the camera first in all
// three.
void Camera::ResetWorldToCameraMatrix()
{
    CAMERA_CALL(Plain, "INTERNAL_CALL_ResetWorldToCameraMatrix(OrrinEngine.Camera)")(this);
}

void Camera::ResetProjectionMatrix()
{
    CAMERA_CALL(Plain, "INTERNAL_CALL_ResetProjectionMatrix(OrrinEngine.Camera)")(this);
}


Vector3 Camera::WorldToScreenPoint(Vector3 position)
{
    Vector3 value;
    // The input point comes first and the output second. Both locals are plain Vector3, so
    // swapping the two addresses would still compile, and the function would return a point the
    // engine never wrote.
    CAMERA_CALL(MapPoint, "INTERNAL_CALL_WorldToScreenPoint(OrrinEngine.Camera,"
                          "OrrinEngine.Vector3&,OrrinEngine.Vector3&)")(this, &position, &value);
    return value;
}

Vector3 Camera::WorldToViewportPoint(Vector3 position)
{
    Vector3 value;
    CAMERA_CALL(MapPoint, "INTERNAL_CALL_WorldToViewportPoint(OrrinEngine.Camera,"
                          "OrrinEngine.Vector3&,OrrinEngine.Vector3&)")(this, &position, &value);
    return value;
}

// Takes a point the opposite way from WorldToViewportPoint, with the same function type and
// argument order.
Vector3 Camera::ViewportToWorldPoint(Vector3 position)
{
    Vector3 value;
    CAMERA_CALL(MapPoint, "INTERNAL_CALL_ViewportToWorldPoint(OrrinEngine.Camera,"
                          "OrrinEngine.Vector3&,OrrinEngine.Vector3&)")(this, &position, &value);
    return value;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position)
{
    Vector3 value;
    CAMERA_CALL(MapPoint, "INTERNAL_CALL_ScreenToWorldPoint(OrrinEngine.Camera,"
                          "OrrinEngine.Vector3&,OrrinEngine.Vector3&)")(this, &position, &value);
    return value;
}

// Neither side is in world space here, yet the call is still made on a camera like the other
// conversions.
Vector3 Camera::ScreenToViewportPoint(Vector3 position)
{
    Vector3 value;
    CAMERA_CALL(MapPoint, "INTERNAL_CALL_ScreenToViewportPoint(OrrinEngine.Camera,"
                          "OrrinEngine.Vector3&,OrrinEngine.Vector3&)")(this, &position, &value);
    return value;
}

// The function type is spelled out in place because only this getter returns a texture.
RenderTexture* Camera::get_targetTexture()
{
    return CAMERA_CALL(RenderTexture* (*)(Camera*), "get_targetTexture()")(this);
}

void Camera::set_targetTexture(RenderTexture* value)
{
    CAMERA_CALL(void (*)(Camera*, RenderTexture*), "set_targetTexture(OrrinEngine.RenderTexture)")(this, value);
}

// Static, so the function type has no parameters: the empty pair at the end is the call itself,
// with no camera passed.
Camera* Camera::get_main()
{
    return CAMERA_CALL(Camera* (*)(), "get_main()")();
}

Camera* Camera::get_current()
{
    return CAMERA_CALL(Camera* (*)(), "get_current()")();
}

int32_t Camera::get_allCamerasCount()
{
    return CAMERA_CALL(int32_t (*)(), "get_allCamerasCount()")();
}

// The caller supplies the array and nothing is allocated here. get_allCamerasCount is the call to
// size it by.
int32_t Camera::GetAllCameras(ScriptRuntime::ArrayOf<Camera*>* cameras)
{
    return CAMERA_CALL(int32_t (*)(ScriptRuntime::ArrayOf<Camera*>*), "GetAllCameras(OrrinEngine.Camera[])")(cameras);
}

// Uses the Plain type like the two resets, but with the implied-camera form of the signature.
void Camera::Render()
{
    CAMERA_CALL(Plain, "Render()")(this);
}

// The tag is a script string object, not a C string, so C++ callers have to make a System::String
// first.
void Camera::RenderWithShader(Shader* shader, System::String* replacementTag)
{
    CAMERA_CALL(void (*)(Camera*, Shader*, System::String*), "RenderWithShader(OrrinEngine.Shader,System.String)")(
        this, shader, replacementTag);
}

void Camera::CopyFrom(Camera* other)
{
    // This camera is the first argument and the other the second. Both are Camera pointers, so
    // reversing them would compile and copy the wrong way.
    CAMERA_CALL(void (*)(Camera*, Camera*), "CopyFrom(OrrinEngine.Camera)")(this, other);
}

// Works like the point conversions but writes a Ray, which is why it cannot use MapPoint.
Ray Camera::ScreenPointToRay(Vector3 position)
{
    Ray value;
    CAMERA_CALL(void (*)(Camera*, const Vector3*, Ray*),
                "INTERNAL_CALL_ScreenPointToRay(OrrinEngine.Camera,OrrinEngine.Vector3&,OrrinEngine.Ray&)")(
        this, &position, &value);
    return value;
}

}

// Each table expands the ORRIN_ENUM list named as its last argument, so the values are not
// repeated here.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, CameraClearFlags, "OrrinEngine", "CameraClearFlags", OrrinEngine::GetScriptImage, ORRIN_ENUM_CameraClearFlags)

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, RenderingPath, "OrrinEngine", "RenderingPath", OrrinEngine::GetScriptImage, ORRIN_ENUM_RenderingPath)

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TransparencySortMode, "OrrinEngine", "TransparencySortMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_TransparencySortMode)

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, DepthTextureMode, "OrrinEngine", "DepthTextureMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_DepthTextureMode)

SCRIPT_DEFINE_CLASS(OrrinEngine::Camera, OrrinEngine::Behaviour, "OrrinEngine", "Camera", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Camera;
    // Defining a wrapper above does not register it: Render and CopyFrom, for example, are defined
    // but have no entry in this list. A new entry needs both the member pointer and the script
    // name, and the two are not tied together by a macro as they are with SCRIPT_METHOD.
    builder.Constructor<>();
    builder.Method<&Camera::get_fieldOfView>("get_fieldOfView");
    builder.Method<&Camera::set_fieldOfView>("set_fieldOfView");
    builder.Method<&Camera::get_nearClipPlane>("get_nearClipPlane");
    builder.Method<&Camera::set_nearClipPlane>("set_nearClipPlane");
    builder.Method<&Camera::get_farClipPlane>("get_farClipPlane");
    builder.Method<&Camera::set_farClipPlane>("set_farClipPlane");
    builder.Method<&Camera::get_orthographicSize>("get_orthographicSize");
    builder.Method<&Camera::set_orthographicSize>("set_orthographicSize");
    builder.Method<&Camera::get_aspect>("get_aspect");
    builder.Method<&Camera::set_aspect>("set_aspect");
    builder.Method<&Camera::get_depth>("get_depth");
    builder.Method<&Camera::set_depth>("set_depth");
    builder.Method<&Camera::get_orthographic>("get_orthographic");
    builder.Method<&Camera::set_orthographic>("set_orthographic");
    builder.Method<&Camera::get_cullingMask>("get_cullingMask");
    builder.Method<&Camera::set_cullingMask>("set_cullingMask");
    builder.Method<&Camera::get_eventMask>("get_eventMask");
    builder.Method<&Camera::set_eventMask>("set_eventMask");
    builder.Method<&Camera::get_clearFlags>("get_clearFlags");
    builder.Method<&Camera::set_clearFlags>("set_clearFlags");
    builder.Method<&Camera::get_transparencySortMode>("get_transparencySortMode");
    builder.Method<&Camera::set_transparencySortMode>("set_transparencySortMode");
    builder.Method<&Camera::get_depthTextureMode>("get_depthTextureMode");
    builder.Method<&Camera::set_depthTextureMode>("set_depthTextureMode");
    builder.Method<&Camera::get_backgroundColor>("get_backgroundColor");
    builder.Method<&Camera::set_backgroundColor>("set_backgroundColor");
    builder.Method<&Camera::get_rect>("get_rect");
    builder.Method<&Camera::set_rect>("set_rect");
    builder.Method<&Camera::get_worldToCameraMatrix>("get_worldToCameraMatrix");
    builder.Method<&Camera::set_worldToCameraMatrix>("set_worldToCameraMatrix");
    builder.Method<&Camera::get_projectionMatrix>("get_projectionMatrix");
    builder.Method<&Camera::set_projectionMatrix>("set_projectionMatrix");
    // A separate entry from get_orthographic, with its own capitalisation; script names are
    // case-sensitive, so the spelling has to stay as it is.
    builder.Method<&Camera::get_isOrthoGraphic>("get_isOrthoGraphic");
    builder.Method<&Camera::get_pixelRect>("get_pixelRect");
    builder.Method<&Camera::get_pixelWidth>("get_pixelWidth");
    builder.Method<&Camera::get_pixelHeight>("get_pixelHeight");
    builder.Method<&Camera::set_renderingPath>("set_renderingPath");
    builder.Method<&Camera::get_hdr>("get_hdr");
    builder.Method<&Camera::ResetWorldToCameraMatrix>("ResetWorldToCameraMatrix");
    builder.Method<&Camera::ResetProjectionMatrix>("ResetProjectionMatrix");
    builder.Method<&Camera::WorldToScreenPoint>("WorldToScreenPoint");
    builder.Method<&Camera::WorldToViewportPoint>("WorldToViewportPoint");
    builder.Method<&Camera::ViewportToWorldPoint>("ViewportToWorldPoint");
    builder.Method<&Camera::ScreenToWorldPoint>("ScreenToWorldPoint");
    builder.Method<&Camera::ScreenToViewportPoint>("ScreenToViewportPoint");
    builder.Method<&Camera::ScreenPointToRay>("ScreenPointToRay");
    // A static method, registered through the same builder call as the instance methods around it.
    builder.Method<&Camera::get_main>("get_main");
    builder.Method<&Camera::get_targetTexture>("get_targetTexture");
    builder.Method<&Camera::set_targetTexture>("set_targetTexture");
}
