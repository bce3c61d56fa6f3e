/*
 * Exposes cameras, render settings and quality settings to scripts as free functions that
 * RegisterRenderingBindings enters in a table by class and method name. Camera instance functions
 * first turn the scripting object into a native Camera through CameraSelf, then forward to it; the
 * settings functions are static and look up their manager on each call. Scalars and object
 * references travel by value, while colours, rectangles, matrices, vectors and rays go through
 * pointers supplied by the caller. Range checks are not made at this layer: values reach the
 * native setters as the script gave them.
 */
#include "Runtime/Camera/RenderingBindings.h"

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptStringArray.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// Native side of Camera (its projection, view and viewport state), RenderSettings and QualitySettings. The
// scene-wide managers may be missing (no level loaded yet): setters then change nothing and getters answer the
// zero value, rather than reaching through a null manager.

namespace
{
// The result is dereferenced without a test, so this depends on the conversion raising an
// exception rather than returning null. The instance functions below rely on it in turn and do not
// check the camera themselves.
Camera& CameraSelf(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Camera>(self);
}

float Camera_get_fieldOfView(ScriptingObjectPtr self) { return CameraSelf(self).GetFieldOfView(); }
// The angle is passed on unchecked; a limit on it would have to be applied by SetFieldOfView.
void Camera_set_fieldOfView(ScriptingObjectPtr self, float value) { CameraSelf(self).SetFieldOfView(value); }
float Camera_get_nearClipPlane(ScriptingObjectPtr self) { return CameraSelf(self).GetNear(); }
// Near and far are set by separate calls and are not compared here. A script going from 1 and 100
// to 200 and 1000 that sets near first passes through 200 and 100.
void Camera_set_nearClipPlane(ScriptingObjectPtr self, float value) { CameraSelf(self).SetNearClipPlane(value); }
float Camera_get_farClipPlane(ScriptingObjectPtr self) { return CameraSelf(self).GetFar(); }
void Camera_set_farClipPlane(ScriptingObjectPtr self, float value) { CameraSelf(self).SetFarClipPlane(value); }
// The path arrives as a plain integer and is not checked against a list of known values. The
// binding table has no matching getter.
void Camera_set_renderingPath(ScriptingObjectPtr self, int32_t value) { CameraSelf(self).SetRenderingPath(value); }
float Camera_get_orthographicSize(ScriptingObjectPtr self) { return CameraSelf(self).GetOrthographicSize(); }
void Camera_set_orthographicSize(ScriptingObjectPtr self, float value) { CameraSelf(self).SetOrthographicSize(value); }
bool Camera_get_orthographic(ScriptingObjectPtr self) { return CameraSelf(self).GetOrthographic(); }
void Camera_set_orthographic(ScriptingObjectPtr self, bool value) { CameraSelf(self).SetOrthographic(value); }
int32_t Camera_get_transparencySortMode(ScriptingObjectPtr self) { return CameraSelf(self).GetTransparencySortMode(); }
// As with the rendering path, the integer goes through without a check that it names a mode.
void Camera_set_transparencySortMode(ScriptingObjectPtr self, int32_t value)
{
    CameraSelf(self).SetTransparencySortMode(value);
}
float Camera_get_depth(ScriptingObjectPtr self) { return CameraSelf(self).GetDepth(); }
void Camera_set_depth(ScriptingObjectPtr self, float value) { CameraSelf(self).SetDepth(value); }
float Camera_get_aspect(ScriptingObjectPtr self) { return CameraSelf(self).GetAspect(); }
void Camera_set_aspect(ScriptingObjectPtr self, float value) { CameraSelf(self).SetAspect(value); }
// Scripts see the mask as a signed integer with the same 32 bits. A mask with every bit set reads
// as -1, and one with only bit 31 set as -2147483648.
int32_t Camera_get_cullingMask(ScriptingObjectPtr self) { return int32_t(CameraSelf(self).GetCullingMask()); }
// The cast back restores the same bits, so -1 from a script becomes 0xFFFFFFFF and a mask survives
// a read and write unchanged.
void Camera_set_cullingMask(ScriptingObjectPtr self, int32_t value) { CameraSelf(self).SetCullingMask(uint32_t(value)); }
int32_t Camera_get_eventMask(ScriptingObjectPtr self) { return int32_t(CameraSelf(self).GetEventMask()); }
// Converted like the culling mask, but the two are separate: setting one here leaves the other
// alone.
void Camera_set_eventMask(ScriptingObjectPtr self, int32_t value) { CameraSelf(self).SetEventMask(uint32_t(value)); }
int32_t Camera_get_clearFlags(ScriptingObjectPtr self) { return int32_t(CameraSelf(self).GetClearFlags()); }
// The signed value is reinterpreted, not range checked, so a negative number arrives as a large
// unsigned one.
void Camera_set_clearFlags(ScriptingObjectPtr self, int32_t value) { CameraSelf(self).SetClearFlags(uint32_t(value)); }
int32_t Camera_get_depthTextureMode(ScriptingObjectPtr self) { return int32_t(CameraSelf(self).GetDepthTextureMode()); }
void Camera_set_depthTextureMode(ScriptingObjectPtr self, int32_t value)
{
    CameraSelf(self).SetDepthTextureMode(uint32_t(value));
}

// The struct is written to storage the caller provides instead of being returned. The pointer is
// not tested, so it must be valid; the same holds for the other INTERNAL_ functions that take a
// struct.
void Camera_INTERNAL_get_backgroundColor(ScriptingObjectPtr self, ColorRGBAf* value)
{
    *value = CameraSelf(self).GetBackgroundColor();
}

// The colour is read through the pointer during the call, so the caller's storage need only last
// that long.
void Camera_INTERNAL_set_backgroundColor(ScriptingObjectPtr self, const ColorRGBAf* value)
{
    CameraSelf(self).SetBackgroundColor(*value);
}

// This is the normalised rectangle, as opposed to the one in pixels that INTERNAL_get_pixelRect
// gives; only the normalised one can be set through these bindings.
void Camera_INTERNAL_get_rect(ScriptingObjectPtr self, Rectf* value)
{
    *value = CameraSelf(self).GetNormalizedViewportRect();
}

void Camera_INTERNAL_set_rect(ScriptingObjectPtr self, const Rectf* value)
{
    CameraSelf(self).SetNormalizedViewportRect(*value);
}

// Passes the same `true` as pixelWidth and pixelHeight below. Keep the three alike, or a script
// could read a width that disagrees with the rectangle.
void Camera_INTERNAL_get_pixelRect(ScriptingObjectPtr self, Rectf* value)
{
    *value = CameraSelf(self).GetPixelRect(true);
}

// Fetches the whole rectangle for one side of it and returns the float unrounded, so a fractional
// width would reach the script as it is.
float Camera_get_pixelWidth(ScriptingObjectPtr self) { return CameraSelf(self).GetPixelRect(true).width; }
float Camera_get_pixelHeight(ScriptingObjectPtr self) { return CameraSelf(self).GetPixelRect(true).height; }

bool Camera_get_hdr(ScriptingObjectPtr self)
{
    return CameraSelf(self).GetUsesHDR();
}

void Camera_INTERNAL_get_worldToCameraMatrix(ScriptingObjectPtr self, Matrix4x4f* value)
{
    *value = CameraSelf(self).GetWorldToCameraMatrix();
}

// The sixteen values are forwarded as given, with no test that the matrix can be inverted.
void Camera_INTERNAL_set_worldToCameraMatrix(ScriptingObjectPtr self, const Matrix4x4f* value)
{
    CameraSelf(self).SetWorldToCameraMatrix(*value);
}

// Among the registered functions this is the one a script has for resetting the view matrix after
// assigning its own.
void Camera_INTERNAL_CALL_ResetWorldToCameraMatrix(ScriptingObjectPtr self)
{
    CameraSelf(self).ResetWorldToCameraMatrix();
}

void Camera_INTERNAL_get_projectionMatrix(ScriptingObjectPtr self, Matrix4x4f* value)
{
    *value = CameraSelf(self).GetProjectionMatrix();
}

// Independent of the view matrix: each has its own setter and its own reset, and calling one here
// does not call the other.
void Camera_INTERNAL_set_projectionMatrix(ScriptingObjectPtr self, const Matrix4x4f* value)
{
    CameraSelf(self).SetProjectionMatrix(*value);
}

void Camera_INTERNAL_CALL_ResetProjectionMatrix(ScriptingObjectPtr self)
{
    CameraSelf(self).ResetProjectionMatrix();
}

// The conversion finishes before the result is stored, so `position` and `value` may point to the
// same vector. The script gets only a vector back: there is no separate sign that a point could
// not be projected.
void Camera_INTERNAL_CALL_WorldToScreenPoint(ScriptingObjectPtr self, const Vector3f* position, Vector3f* value)
{
    *value = CameraSelf(self).WorldToScreenPoint(*position);
}

// Same shape as the screen version but in viewport coordinates; the two results are not
// interchangeable as input to the inverse functions below.
void Camera_INTERNAL_CALL_WorldToViewportPoint(ScriptingObjectPtr self, const Vector3f* position, Vector3f* value)
{
    *value = CameraSelf(self).WorldToViewportPoint(*position);
}

// Takes viewport coordinates. A point in pixels belongs in ScreenToWorldPoint, and nothing here
// can tell the two apart.
void Camera_INTERNAL_CALL_ViewportToWorldPoint(ScriptingObjectPtr self, const Vector3f* position, Vector3f* value)
{
    *value = CameraSelf(self).ViewportToWorldPoint(*position);
}

void Camera_INTERNAL_CALL_ScreenToWorldPoint(ScriptingObjectPtr self, const Vector3f* position, Vector3f* value)
{
    *value = CameraSelf(self).ScreenToWorldPoint(*position);
}

// Converts between the two screen-side spaces, so neither the input nor the result is a world
// position.
void Camera_INTERNAL_CALL_ScreenToViewportPoint(ScriptingObjectPtr self, const Vector3f* position, Vector3f* value)
{
    *value = CameraSelf(self).ScreenToViewportPoint(*position);
}

// The output is a whole Ray, not a vector, so the caller's storage must be large enough for one.
void Camera_INTERNAL_CALL_ScreenPointToRay(ScriptingObjectPtr self, const Vector3f* position, Ray* value)
{
    *value = CameraSelf(self).ScreenPointToRay(*position);
}

// A static property, so there is no object to resolve. The search runs on each read and its result
// is not cached here.
ScriptingObjectPtr Camera_get_main()
{
    return GetOrCreateScriptingWrapper(FindMainCamera());
}

ScriptingObjectPtr Camera_get_current()
{
    // With no registry the answer is the wrapper of a null camera, the same as when the registry
    // has no current one, so a script cannot tell the two cases apart.
    CameraRegistry* registry = GetCameraRegistryPtr();
    return GetOrCreateScriptingWrapper(registry != nullptr ? registry->GetCurrentCamera() : nullptr);
}

int32_t Camera_get_allCamerasCount()
{
    // Scripts use this number to size the array for GetAllCameras, which takes its own count from
    // the same registry call.
    CameraRegistry* registry = GetCameraRegistryPtr();
    return registry != nullptr ? registry->GetCameraCount() : 0;
}

// The on-screen cameras in render order, then the off-screen ones; the rest of the array is nulled.
int32_t Camera_GetAllCameras(ScriptingArrayPtr cameras)
{
    // Comes first because the length of the array is read before anything else is done with it.
    ScriptingNullCheck(cameras);
    CameraRegistry* registry = GetCameraRegistryPtr();
    const int32_t count = registry != nullptr ? registry->GetCameraCount() : 0;
    const int32_t length = ScriptingArrayLength(cameras);
    // Raised before the first write, so an array that is too small keeps its contents. A longer
    // one is accepted: with 3 cameras and room for 5, the first three slots are filled, the last
    // two nulled and 3 is returned.
    if (length < count)
        RaiseArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. Use "
                               "Camera.allCamerasCount to get the needed size.");
    // Runs on across both lists: two on-screen cameras take slots 0 and 1, and the first
    // off-screen one takes 2. The length check above covers these writes as long as GetCameraCount
    // equals the sizes of the two lists together.
    int32_t written = 0;
    if (registry != nullptr)
        for (const std::vector<int>* list : {&registry->GetOnScreenCameras(), &registry->GetOffScreenCameras()})
            for (int id : *list)
                ScriptingArraySetReference(cameras, written++, GetOrCreateScriptingWrapper(Object::IDToPointer(id)));
    // Clears what an earlier call may have left in a reused array, so a script looping over its
    // full length does not meet cameras that are no longer registered.
    for (int32_t i = written; i < length; ++i)
        ScriptingArraySetReference(cameras, i, nullptr);
    return written;
}

// Shares RenderOnDemand and its flag with RenderWithShader, but passes no replacement shader.
void Camera_Render(ScriptingObjectPtr self)
{
    CameraSelf(self).RenderOnDemand(kRenderFlagSetRenderTarget, nullptr, std::string());
}

void Camera_RenderWithShader(ScriptingObjectPtr self, ScriptingObjectPtr shader, ScriptingStringPtr tag)
{
    // Resolved before the shader and the tag, so an unusable camera is reported ahead of any
    // trouble with the other arguments.
    Camera& camera = CameraSelf(self);
    // The shader uses the conversion that does not insist on an object, unlike the camera. A null
    // tag is replaced by an empty string here so that the string conversion is not called on null.
    camera.RenderOnDemand(kRenderFlagSetRenderTarget, ScriptingObjectToNative<Shader>(shader),
                          tag != nullptr ? ScriptingStringToUTF8(tag) : std::string());
}

// The other camera is checked before this one, so a null argument only logs.
void Camera_CopyFrom(ScriptingObjectPtr self, ScriptingObjectPtr other)
{
    // The plain conversion is used on purpose: the throwing one would raise before the message
    // below could be logged.
    Camera* source = ScriptingObjectToNative<Camera>(other);
    if (source == nullptr)
    {
        LogMessage("Camera to copy from must not be null", 0, "", 832, kLogError);
        return;
    }
    // Reached only with a usable source, so a call where both cameras are missing logs the message
    // and does not raise.
    CameraSelf(self).CopyFrom(*source);
}

ScriptingObjectPtr Camera_get_targetTexture(ScriptingObjectPtr self)
{
    // The texture may be null for a camera without one; the wrapper function is handed that null
    // as it is.
    return GetOrCreateScriptingWrapper(CameraSelf(self).GetTargetTexture());
}

void Camera_set_targetTexture(ScriptingObjectPtr self, ScriptingObjectPtr texture)
{
    // Null is a permitted value, so the conversion is the one that does not raise, and
    // SetTargetTexture receives the null pointer.
    CameraSelf(self).SetTargetTexture(ScriptingObjectToNative<RenderTexture>(texture));
}

void RenderSettings_set_fogMode(int32_t mode)
{
    // Looked up on each call and not kept, since the manager can be missing at one call and
    // present at the next.
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetFogMode(mode);
}

void RenderSettings_INTERNAL_set_fogColor(const ColorRGBAf* color)
{
    // The colour is dereferenced only inside the branch, so nothing is read from it when there is
    // no manager.
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetFogColor(*color);
}

void RenderSettings_set_fogDensity(float density)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetFogDensity(density);
}

void RenderSettings_set_fogStartDistance(float start)
{
    // Start and end are set separately and their order is not checked here, so start may lie
    // beyond end between two calls.
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetLinearFogStart(start);
}

float RenderSettings_get_fogEndDistance()
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    // Reads the field directly, while the setter goes through SetLinearFogEnd. Without a manager a
    // written value is lost: after setting 300 this still answers 0.
    return settings != nullptr ? settings->m_LinearFogEnd : 0.0f;
}

void RenderSettings_set_fogEndDistance(float end)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetLinearFogEnd(end);
}

void RenderSettings_INTERNAL_get_ambientLight(ColorRGBAf* color)
{
    // The output is written in both cases. Skipping it without a manager would leave the script
    // with whatever its storage held; it gets zero in all four components, alpha included.
    const RenderSettings* settings = GetRenderSettingsPtr();
    *color = settings != nullptr ? settings->m_AmbientLight : ColorRGBAf(0, 0, 0, 0);
}

void RenderSettings_INTERNAL_set_ambientLight(const ColorRGBAf* color)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetAmbientLight(*color);
}

ScriptingArrayPtr QualitySettings_get_names()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    // Without a manager an empty list is converted, so scripts can loop over the result without a
    // special case for that.
    return StringVectorToScriptArray(quality != nullptr ? quality->GetQualityNames() : std::vector<std::string>());
}

int32_t QualitySettings_GetQualityLevel()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    // The fallback 0 is also the index of the first level, so this value alone does not show that
    // the manager is missing.
    return quality != nullptr ? quality->GetCurrentIndex() : 0;
}

void QualitySettings_SetQualityLevel(int32_t index, bool applyExpensiveChanges)
{
    // The index is not compared with the number of names here; both arguments go to the manager
    // unchanged.
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->SetQualityLevel(index, applyExpensiveChanges);
}

int32_t QualitySettings_get_pixelLightCount()
{
    QualitySettings* quality = GetQualitySettingsPtr();
    // Read from the level in use, so the answer can change after SetQualityLevel without a call to
    // the setter below.
    return quality != nullptr ? quality->GetCurrent().pixelLightCount : 0;
}

void QualitySettings_set_pixelLightCount(int32_t count)
{
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->SetPixelLightCount(count);
}

void QualitySettings_set_lodBias(float bias)
{
    // Write-only for scripts: the binding table has no getter for this value.
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->SetLODBias(bias);
}

// Without sRGB surfaces the device renders in gamma space whatever the player settings ask.
int32_t QualitySettings_get_activeColorSpace()
{
    // Tested before the configured colour space is asked for, so the result is what is in effect:
    // 0 on a device without sRGB surfaces, even if GetActiveColorSpace would answer something
    // else.
    if (!GetDeviceSupportsSRGB())
        return 0;
    return GetActiveColorSpace();
}
} // namespace

// The functions above are local to their translation unit, so this table is how they become
// reachable; a new one stays uncallable until it has a line here. Both strings are part of the
// contract with the script side and have to match its declarations exactly, since a misspelt name
// still compiles.
void RegisterRenderingBindings()
{
    REGISTER_BINDING("Camera", "get_fieldOfView", Camera_get_fieldOfView);
    REGISTER_BINDING("Camera", "get_current", Camera_get_current);
    REGISTER_BINDING("Camera", "get_allCamerasCount", Camera_get_allCamerasCount);
    REGISTER_BINDING("Camera", "GetAllCameras", Camera_GetAllCameras);
    REGISTER_BINDING("Camera", "Render", Camera_Render);
    REGISTER_BINDING("Camera", "RenderWithShader", Camera_RenderWithShader);
    REGISTER_BINDING("Camera", "CopyFrom", Camera_CopyFrom);
    REGISTER_BINDING("Camera", "get_targetTexture", Camera_get_targetTexture);
    REGISTER_BINDING("Camera", "set_targetTexture", Camera_set_targetTexture);
    REGISTER_BINDING("Camera", "set_fieldOfView", Camera_set_fieldOfView);
    REGISTER_BINDING("Camera", "get_nearClipPlane", Camera_get_nearClipPlane);
    REGISTER_BINDING("Camera", "set_nearClipPlane", Camera_set_nearClipPlane);
    REGISTER_BINDING("Camera", "get_farClipPlane", Camera_get_farClipPlane);
    REGISTER_BINDING("Camera", "set_farClipPlane", Camera_set_farClipPlane);
    REGISTER_BINDING("Camera", "set_renderingPath", Camera_set_renderingPath);
    REGISTER_BINDING("Camera", "get_hdr", Camera_get_hdr);
    REGISTER_BINDING("Camera", "get_orthographicSize", Camera_get_orthographicSize);
    REGISTER_BINDING("Camera", "set_orthographicSize", Camera_set_orthographicSize);
    REGISTER_BINDING("Camera", "get_orthographic", Camera_get_orthographic);
    REGISTER_BINDING("Camera", "set_orthographic", Camera_set_orthographic);
    REGISTER_BINDING("Camera", "get_transparencySortMode", Camera_get_transparencySortMode);
    REGISTER_BINDING("Camera", "set_transparencySortMode", Camera_set_transparencySortMode);
    REGISTER_BINDING("Camera", "get_depth", Camera_get_depth);
    REGISTER_BINDING("Camera", "set_depth", Camera_set_depth);
    REGISTER_BINDING("Camera", "get_aspect", Camera_get_aspect);
    REGISTER_BINDING("Camera", "set_aspect", Camera_set_aspect);
    REGISTER_BINDING("Camera", "get_cullingMask", Camera_get_cullingMask);
    REGISTER_BINDING("Camera", "set_cullingMask", Camera_set_cullingMask);
    REGISTER_BINDING("Camera", "get_eventMask", Camera_get_eventMask);
    REGISTER_BINDING("Camera", "set_eventMask", Camera_set_eventMask);
    // INTERNAL_get_ and INTERNAL_set_ entries pass a struct by pointer, while plain get_ and set_
    // entries pass a scalar or a reference. Changing a function from one form to the other changes
    // its signature, so the script declaration has to change with it.
    REGISTER_BINDING("Camera", "INTERNAL_get_backgroundColor", Camera_INTERNAL_get_backgroundColor);
    REGISTER_BINDING("Camera", "INTERNAL_set_backgroundColor", Camera_INTERNAL_set_backgroundColor);
    REGISTER_BINDING("Camera", "INTERNAL_get_rect", Camera_INTERNAL_get_rect);
    REGISTER_BINDING("Camera", "INTERNAL_set_rect", Camera_INTERNAL_set_rect);
    REGISTER_BINDING("Camera", "INTERNAL_get_pixelRect", Camera_INTERNAL_get_pixelRect);
    REGISTER_BINDING("Camera", "get_pixelWidth", Camera_get_pixelWidth);
    REGISTER_BINDING("Camera", "get_pixelHeight", Camera_get_pixelHeight);
    REGISTER_BINDING("Camera", "INTERNAL_get_worldToCameraMatrix", Camera_INTERNAL_get_worldToCameraMatrix);
    REGISTER_BINDING("Camera", "INTERNAL_set_worldToCameraMatrix", Camera_INTERNAL_set_worldToCameraMatrix);
    REGISTER_BINDING("Camera", "INTERNAL_CALL_ResetWorldToCameraMatrix", Camera_INTERNAL_CALL_ResetWorldToCameraMatrix);
    REGISTER_BINDING("Camera", "INTERNAL_get_projectionMatrix", Camera_INTERNAL_get_projectionMatrix);
    REGISTER_BINDING("Camera", "INTERNAL_set_projectionMatrix", Camera_INTERNAL_set_projectionMatrix);
    REGISTER_BINDING("Camera", "INTERNAL_CALL_ResetProjectionMatrix", Camera_INTERNAL_CALL_ResetProjectionMatrix);
    REGISTER_BINDING("Camera", "get_clearFlags", Camera_get_clearFlags);
    REGISTER_BINDING("Camera", "set_clearFlags", Camera_set_clearFlags);
    REGISTER_BINDING("Camera", "INTERNAL_CALL_WorldToScreenPoint", Camera_INTERNAL_CALL_WorldToScreenPoint);
    REGISTER_BINDING("Camera", "INTERNAL_CALL_WorldToViewportPoint", Camera_INTERNAL_CALL_WorldToViewportPoint);
    REGISTER_BINDING("Camera", "INTERNAL_CALL_ViewportToWorldPoint", Camera_INTERNAL_CALL_ViewportToWorldPoint);
    REGISTER_BINDING("Camera", "INTERNAL_CALL_ScreenToWorldPoint", Camera_INTERNAL_CALL_ScreenToWorldPoint);
    REGISTER_BINDING("Camera", "INTERNAL_CALL_ScreenToViewportPoint", Camera_INTERNAL_CALL_ScreenToViewportPoint);
    REGISTER_BINDING("Camera", "INTERNAL_CALL_ScreenPointToRay", Camera_INTERNAL_CALL_ScreenPointToRay);
    REGISTER_BINDING("Camera", "get_main", Camera_get_main);
    REGISTER_BINDING("Camera", "get_depthTextureMode", Camera_get_depthTextureMode);
    REGISTER_BINDING("Camera", "set_depthTextureMode", Camera_set_depthTextureMode);

    // In this group only the fog end distance and the ambient light can be read back; the other
    // values have setters alone.
    REGISTER_BINDING("RenderSettings", "set_fogMode", RenderSettings_set_fogMode);
    REGISTER_BINDING("RenderSettings", "INTERNAL_set_fogColor", RenderSettings_INTERNAL_set_fogColor);
    REGISTER_BINDING("RenderSettings", "set_fogDensity", RenderSettings_set_fogDensity);
    REGISTER_BINDING("RenderSettings", "set_fogStartDistance", RenderSettings_set_fogStartDistance);
    REGISTER_BINDING("RenderSettings", "get_fogEndDistance", RenderSettings_get_fogEndDistance);
    REGISTER_BINDING("RenderSettings", "set_fogEndDistance", RenderSettings_set_fogEndDistance);
    REGISTER_BINDING("RenderSettings", "INTERNAL_get_ambientLight", RenderSettings_INTERNAL_get_ambientLight);
    REGISTER_BINDING("RenderSettings", "INTERNAL_set_ambientLight", RenderSettings_INTERNAL_set_ambientLight);

    // These are static members, so the functions take no object argument, unlike most of the
    // Camera entries.
    REGISTER_BINDING("QualitySettings", "get_names", QualitySettings_get_names);
    REGISTER_BINDING("QualitySettings", "GetQualityLevel", QualitySettings_GetQualityLevel);
    REGISTER_BINDING("QualitySettings", "SetQualityLevel", QualitySettings_SetQualityLevel);
    REGISTER_BINDING("QualitySettings", "get_pixelLightCount", QualitySettings_get_pixelLightCount);
    REGISTER_BINDING("QualitySettings", "set_pixelLightCount", QualitySettings_set_pixelLightCount);
    REGISTER_BINDING("QualitySettings", "set_lodBias", QualitySettings_set_lodBias);
    REGISTER_BINDING("QualitySettings", "get_activeColorSpace", QualitySettings_get_activeColorSpace);
}
