/*
 * Holds a camera's lens, view and target state and derives from it the matrices and pixel rects
 * that rendering reads. Setters mostly just raise dirty flags, and the matrix getters rebuild on
 * demand, with world-to-clip built from the other two. A matrix set explicitly switches off its
 * implicit flag and stays in force until the matching reset. Drawing is delegated to the table
 * given to SetCameraRenderFunctions; without a table the render calls do nothing. Changes of depth
 * or target take the camera out of the registry and add it again, since its place there is chosen
 * when it is added.
 */
#include "Runtime/Camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/ComponentLookups.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Core/ShellPlatformEntries.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(Camera)

namespace
{
// The player has one display; a camera aimed at another switches itself off.
constexpr uint32_t kDisplayCount = 1;
// Values of m_RenderingPath: -1 defers to the player settings, and 0 is what GetRenderingPath
// falls back to when the shader level is below 20.
constexpr int kForwardRenderingPath = 1;
constexpr int kDeferredLightingPath = 2;
constexpr int kDefaultHDRRenderTextureFormat = 9;
constexpr uint32_t kMainCameraTag = 5;

// Only the pointer is kept, so the table must stay alive until it is replaced or set to null.
const CameraRenderFunctions* s_RenderFunctions = nullptr;
bool s_HasWindowRect = false;
Rectf s_WindowRect(0, 0, 0, 0);

// -1 defers to the player settings' path for handhelds; forward when there are no settings.
int CameraRequestedRenderingPath(int cameraPath)
{
    if (cameraPath != -1)
        return cameraPath;
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings ? settings->GetMobileRenderingPath() : kForwardRenderingPath;
}

bool DeviceSupportsHDRFormat()
{
    return GetScriptPlatformServices().graphics.renderTextureFormats[kDefaultHDRRenderTextureFormat];
}

int CurrentAntiAliasing()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrentAntiAliasing() : 0;
}

float Length3(float x, float y, float z)
{
    return std::sqrt(x * x + y * y + z * z);
}
} // namespace

void SetCameraRenderFunctions(const CameraRenderFunctions* functions)
{
    s_RenderFunctions = functions;
}

void SetCameraWindowRect(const Rectf& rect)
{
    s_WindowRect = rect;
    s_HasWindowRect = true;
}

void ClearCameraWindowRect()
{
    s_HasWindowRect = false;
}

// The rect set by the shell wins; after ClearCameraWindowRect, or before any was set, the whole
// screen with its origin at 0 is used.
Rectf GetCameraWindowRect()
{
    if (s_HasWindowRect)
        return s_WindowRect;
    const ScriptScreen& screen = GetScriptPlatformServices().screen;
    return Rectf(0, 0, float(screen.width), float(screen.height));
}

// Takes the first enabled camera among the active objects with the main camera tag, in the order
// they are collected. The lookup is by exact class, so a component of a class derived from Camera
// is not found.
Camera* FindMainCamera()
{
    std::vector<Orrin::GameObject*> tagged;
    CollectActiveGameObjectsWithTag(kMainCameraTag, tagged);
    for (Orrin::GameObject* gameObject : tagged)
    {
        auto* camera = static_cast<Camera*>(gameObject->FindComponentOfExactClass(Camera::kClassID));
        if (camera != nullptr && camera->GetEnabled())
            return camera;
    }
    return nullptr;
}

// The matrices start as identity but with their dirty flags raised, so the first getter call
// builds the real ones. The render loop receives a reference to a camera still under construction:
// it can keep the reference but must not rely on the camera's state yet.
Camera::Camera(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_WorldToCameraMatrix(Matrix4x4f::identity), m_ProjectionMatrix(Matrix4x4f::identity),
      m_WorldToClipMatrix(Matrix4x4f::identity), m_NearPlaneProjectionSource(Matrix4x4f::identity),
      m_RenderLoop(CreateRenderLoop(*this)), m_TargetColorSurfaces{}, m_TargetColorSurfaceCount(1),
      m_TargetDepthSurface(nullptr), m_TargetDisplay(0), m_ClearFlags(kSkybox), m_BackGroundColor(49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 5 / 255.0f),
      m_NormalizedViewPortRect(Rectf(0, 0, 1, 1)), m_EventMask(0xFFFFFFFFu), m_Depth(0), m_Velocity(0, 0, 0),
      m_LastPosition(0, 0, 0), m_OrthographicSize(5), m_FieldOfView(60), m_NearClip(0.3f), m_FarClip(1000),
      m_RenderingPath(-1), m_Aspect(1), m_TransparencySortMode(0), m_DepthTextureMode(0), m_WorldToCameraDirty(true),
      m_ProjectionDirty(true), m_WorldToClipDirty(true), m_ImplicitWorldToCamera(true), m_ImplicitProjection(true),
      m_ImplicitNearPlaneProjection(true), m_ImplicitAspect(true), m_Orthographic(false), m_OcclusionCulling(true),
      m_LayerCullSpherical(false), m_HDR(false), m_StereoSeparation(0.022f), m_StereoConvergence(10)
{
    std::fill(std::begin(m_LayerCullDistances), std::end(m_LayerCullDistances), 0.0f);
    // The data builder and device-less tests make cameras without a device: they target nothing.
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        m_TargetColorSurfaces[0] = device->GetBackBufferColorSurface();
        m_TargetDepthSurface = device->GetBackBufferDepthSurface();
    }
}

Camera::~Camera()
{
    ReleaseDepthTextures();
    DeleteRenderLoop(m_RenderLoop);
}

void Camera::ReleaseDepthTextures()
{
    // The pool is gone at shutdown, and with it every texture it handed out.
    if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
    {
        pool->ReleaseTempBuffer(m_DepthTexture);
        pool->ReleaseTempBuffer(m_DepthNormalsTexture);
    }
    // Cleared even when there is no pool, so a second call has nothing left to release.
    m_DepthTexture = m_DepthNormalsTexture = nullptr;
}

ImageFilters& Camera::GetImageFilters()
{
    return m_RenderLoop->imageFilters;
}

void Camera::InitializeClass()
{
    // Data that stores the field as "is ortho graphic" is read into "orthographic", the name that
    // Transfer uses.
    RegisterFieldNameConversion("Camera", "is ortho graphic", "orthographic");
    // The data builder registers classes without a message table; its cameras never move.
    if (kOnTransformChanged.index >= 0)
        AddMessageCallback(kClassID, kOnTransformChanged, &MessageHandlerNoPayload<Camera, &Camera::OnTransformChanged>,
                           kMessageParameterInt);
}

// Repeats the constructor's defaults, so a changed default has to be changed in both places.
// Explicit matrices, the target texture and the layer cull distances are left as they are.
void Camera::Reset()
{
    Super::Reset();
    m_ClearFlags = kSkybox;
    m_BackGroundColor = ColorRGBAf(49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 5 / 255.0f);
    m_NormalizedViewPortRect = Rectf(0, 0, 1, 1);
    m_Depth = 0;
    m_OrthographicSize = 5;
    m_FieldOfView = 60;
    m_NearClip = 0.3f;
    m_FarClip = 1000;
    m_RenderingPath = -1;
    m_Aspect = 1;
    m_TransparencySortMode = 0;
    m_Orthographic = false;
    m_HDR = false;
    m_TargetDisplay = 0;
    m_WorldToCameraDirty = m_ProjectionDirty = m_WorldToClipDirty = true;
}

// The near plane is corrected first because the far plane's limit depends on it: a perspective
// camera with both at 0 ends up with 0.01 and 0.02. The gap keeps far - near, a divisor in the
// projection, above zero. An orthographic camera may have a near plane at or behind its position,
// so its value is left alone.
void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, -1, 2);
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_WorldToClipDirty = m_WorldToCameraDirty = m_ProjectionDirty = true;
    // Values changed on a live camera may include its depth or target, and the registry takes
    // these into account when a camera is added. A camera loaded from disk skips this step.
    if ((mode & kDidLoadFromDisk) == 0 && IsAddedToManager())
        if (CameraRegistry* registry = GetCameraRegistryPtr())
        {
            registry->RemoveCamera(*this);
            registry->AddCamera(*this);
        }
    if (m_ImplicitAspect)
        ResetAspect();
    // These messages only inform; the decision to render without HDR is made in GetUsesHDR each
    // time it is asked.
    if (m_HDR)
    {
        const int path = CameraRequestedRenderingPath(m_RenderingPath);
        if (CurrentAntiAliasing() >= 1 && path == kForwardRenderingPath)
            LogMessage("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera "
                       "will render without HDR buffers. Disable Antialiasing in the Quality settings if you want "
                       "to use HDR.",
                       0, "", 0, kLogWarning, GetInstanceID());
        if (!DeviceSupportsHDRFormat())
            LogMessage("HDR RenderTexture format is not supported on this platform. This camera will render "
                       "without HDR buffers.",
                       0, "", 0, kLogWarning, GetInstanceID());
    }
}

// HDR and antialiasing exclude each other except on the deferred path. With antialiasing at 4, an
// HDR camera answers false on the forward path and true on the deferred one.
bool Camera::GetUsesHDR() const
{
    if (!m_HDR || !DeviceSupportsHDRFormat())
        return false;
    return CurrentAntiAliasing() == 0 || GetRenderingPath() == kDeferredLightingPath;
}

// The fallbacks run in this order so that they can chain: an orthographic camera asking for path 2
// drops to 1, and on a device with a shader level below 20 then drops to 0.
int Camera::GetRenderingPath() const
{
    int path = CameraRequestedRenderingPath(m_RenderingPath);
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (path == kDeferredLightingPath && (!caps.supportsDeferredLighting || m_Orthographic || !caps.hasRenderToTexture ||
                                          !BuildAllowsRenderTextures()))
        path = kForwardRenderingPath;
    if (path == kForwardRenderingPath && GetGraphicsCaps().shaderLevel < 20)
        path = 0;
    return path;
}

// The deferred path needs an intermediate target in any case. Elsewhere opaque filters call for
// one, except when the device can render multisampled into textures and antialiasing is above 1;
// GetImageFiltersNeedGrab covers that case by asking for a copy of the back buffer.
bool Camera::GetUsesIntermediateTarget()
{
    if (GetRenderingPath() == kDeferredLightingPath)
        return true;
    if (GetGraphicsCaps().hasMultisampleRenderToTexture && CurrentAntiAliasing() > 1)
        return false;
    return GetImageFilters().HasOpaqueFilters();
}

// True when filters must fetch their input from the back buffer: it is multisampled, or the clear
// flags are neither skybox nor solid colour. A camera with an intermediate target or a target
// texture already has its image in a texture.
bool Camera::GetImageFiltersNeedGrab(bool needsIntermediate) const
{
    // Without a target texture the camera draws into the device's back buffer, whichever surfaces the shell
    // made it after the camera took its own.
    if (needsIntermediate || GetTargetTexture() != nullptr)
        return false;
    return (GetGraphicsCaps().hasMultisampleRenderToTexture && CurrentAntiAliasing() > 1) ||
           (m_ClearFlags != kSkybox && m_ClearFlags != kSolidColor);
}

void Camera::AddToManager()
{
    if (CameraRegistry* registry = GetCameraRegistryPtr())
        registry->AddCamera(*this);
    if (m_ImplicitAspect)
        ResetAspect();
    // Starting from the current position keeps the first UpdateVelocity from reporting a jump from
    // wherever the camera was last tracked.
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0, 0, 0);
    if (m_TargetDisplay >= kDisplayCount)
        SetEnabled(false);
}

void Camera::RemoveFromManager()
{
    if (CameraRegistry* registry = GetCameraRegistryPtr())
        registry->RemoveCamera(*this);
}

// The caller passes 1 / delta time, so there is no division here. A move of 0.1 units at 60 frames
// per second gives 0.1 × 60 = 6 units per second. Each call moves the reference position, so a
// second call in the same frame would report zero.
void Camera::UpdateVelocity(float inverseDeltaTime)
{
    const Vector3f position = GetPosition();
    m_Velocity = (position - m_LastPosition) * inverseDeltaTime;
    m_LastPosition = position;
}

void Camera::Render(CullResults& results, uint32_t flags)
{
    if (s_RenderFunctions != nullptr)
        s_RenderFunctions->render(*this, results, flags);
}

void Camera::SetupRender(uint32_t flags)
{
    if (s_RenderFunctions != nullptr)
        s_RenderFunctions->setupRender(*this, flags);
}

void Camera::RenderOnDemand(uint32_t flags, Shader* replacementShader, const std::string& replacementTag)
{
    if (s_RenderFunctions != nullptr)
        s_RenderFunctions->renderOnDemand(*this, flags, replacementShader, replacementTag);
}

// The registry is told first, so that anything reached by the setup that asks for the current
// camera gets this one.
void Camera::SetupCurrent()
{
    if (CameraRegistry* registry = GetCameraRegistryPtr())
        registry->SetCurrentCamera(this);
    SetupRender(kRenderFlagSetRenderTarget | kRenderFlagExplicit);
}

// Copies settings field by field, so a new setting must be added here by hand. The render loop and
// the depth textures are left out because each camera releases its own in the destructor; sharing
// the pointers would release them twice.
void Camera::CopyFrom(Camera& other)
{
    Orrin::GameObject* ownObject = GetGameObjectPtr();
    Orrin::GameObject* otherObject = other.GetGameObjectPtr();
    Transform* own = ownObject != nullptr ? ownObject->GetTransformComponent() : nullptr;
    Transform* source = otherObject != nullptr ? otherObject->GetTransformComponent() : nullptr;
    if (own != nullptr && source != nullptr)
    {
        // The scale is local while position and rotation are world values, so under differently
        // scaled parents the world scales can differ. The view matrix ignores scale, so the view
        // is not affected.
        own->SetLocalScale(source->GetLocalScale());
        own->SetPosition(source->GetPosition());
        own->SetRotation(NormalizeSafe(source->GetRotation()));
    }
    if (ownObject != nullptr && otherObject != nullptr)
        ownObject->SetLayer(otherObject->GetLayer());
    m_ClearFlags = other.m_ClearFlags;
    m_BackGroundColor = other.m_BackGroundColor;
    m_NormalizedViewPortRect = other.m_NormalizedViewPortRect;
    m_CullingMask = other.m_CullingMask;
    m_EventMask = other.m_EventMask;
    m_Depth = other.m_Depth;
    m_Velocity = other.m_Velocity;
    m_LastPosition = other.m_LastPosition;
    m_OrthographicSize = other.m_OrthographicSize;
    m_FieldOfView = other.m_FieldOfView;
    m_NearClip = other.m_NearClip;
    m_FarClip = other.m_FarClip;
    m_Aspect = other.m_Aspect;
    m_WorldToCameraMatrix = other.m_WorldToCameraMatrix;
    m_ProjectionMatrix = other.m_ProjectionMatrix;
    m_WorldToClipMatrix = other.m_WorldToClipMatrix;
    // The dirty flags travel with the matrices they describe. They are copied after the transform
    // was moved, which may have raised this camera's own flags through OnTransformChanged.
    m_WorldToCameraDirty = other.m_WorldToCameraDirty;
    m_ProjectionDirty = other.m_ProjectionDirty;
    m_WorldToClipDirty = other.m_WorldToClipDirty;
    m_ImplicitWorldToCamera = other.m_ImplicitWorldToCamera;
    m_ImplicitAspect = other.m_ImplicitAspect;
    m_Orthographic = other.m_Orthographic;
    m_TargetTexture = other.m_TargetTexture;
    m_CurrentRenderTarget = other.m_CurrentRenderTarget;
    std::copy(std::begin(other.m_TargetColorSurfaces), std::end(other.m_TargetColorSurfaces),
              std::begin(m_TargetColorSurfaces));
    m_TargetColorSurfaceCount = other.m_TargetColorSurfaceCount;
    m_TargetDepthSurface = other.m_TargetDepthSurface;
    m_ReplacementShader = other.m_ReplacementShader;
    m_ReplacementTag = other.m_ReplacementTag;
    m_DepthTextureMode = other.m_DepthTextureMode;
    m_StereoSeparation = other.m_StereoSeparation;
    m_StereoConvergence = other.m_StereoConvergence;
    m_TargetDisplay = other.m_TargetDisplay;
    m_RenderingPath = other.m_RenderingPath;
    std::copy(std::begin(other.m_LayerCullDistances), std::end(other.m_LayerCullDistances),
              std::begin(m_LayerCullDistances));
    m_TransparencySortMode = other.m_TransparencySortMode;
    m_LayerCullSpherical = other.m_LayerCullSpherical;
    m_OcclusionCulling = other.m_OcclusionCulling;
    m_ImplicitProjection = other.m_ImplicitProjection;
}

// Like the other lens setters, it stores the value unchecked; IsValidToRender later rejects
// unusable lenses. While an explicit projection is set the new value does not show in
// GetProjectionMatrix, but the dirty flag stays raised, so it takes effect after
// ResetProjectionMatrix.
void Camera::SetFieldOfView(float degrees)
{
    m_FieldOfView = degrees;
    m_ProjectionDirty = m_WorldToClipDirty = true;
}

void Camera::SetNearClipPlane(float distance)
{
    m_NearClip = distance;
    m_ProjectionDirty = m_WorldToClipDirty = true;
}

void Camera::SetFarClipPlane(float distance)
{
    m_FarClip = distance;
    m_ProjectionDirty = m_WorldToClipDirty = true;
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    m_ProjectionDirty = m_WorldToClipDirty = true;
}

void Camera::SetOrthographic(bool orthographic)
{
    m_Orthographic = orthographic;
    m_ProjectionDirty = m_WorldToClipDirty = true;
}

// The aspect stays fixed from here on, whatever happens to the window, viewport or target, until
// ResetAspect makes it automatic again.
void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_ImplicitAspect = false;
    m_ProjectionDirty = m_WorldToClipDirty = true;
}

// Follows the shape of the clipped pixel rect: a full 800 × 480 window gives about 1.67, its left
// half 400 / 480, about 0.83. An empty rect with no height gives 1 instead of a division by zero.
void Camera::ResetAspect()
{
    const Rectf rect = GetPixelRect(true);
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    m_ProjectionDirty = m_WorldToClipDirty = m_ImplicitAspect = true;
}

// Rejoining goes through AddToManager, so it also resets the velocity to zero and recomputes an
// automatic aspect.
void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    if (IsAddedToManager())
    {
        RemoveFromManager();
        AddToManager();
    }
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    if (m_ImplicitAspect)
        ResetAspect();
}

// Rebuilds only while the matrix is implicit, so moving the transform has no effect on an explicit
// one.
const Matrix4x4f& Camera::GetWorldToCameraMatrix()
{
    if (m_WorldToCameraDirty && m_ImplicitWorldToCamera)
    {
        Matrix4x4f flipZ;
        // The transform looks along +Z, but view space looks along -Z, so Z is negated after the
        // move into local space: a point 5 units ahead ends up at z = -5. A camera without a
        // transform sits at the origin and gets just this flip.
        flipZ.SetScale(Vector3f(1, 1, -1));
        Orrin::GameObject* gameObject = GetGameObjectPtr();
        Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
        m_WorldToCameraMatrix = transform != nullptr ? flipZ * transform->GetWorldToLocalMatrixNoScale() : flipZ;
        m_WorldToCameraDirty = false;
    }
    return m_WorldToCameraMatrix;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_ImplicitWorldToCamera = false;
    m_WorldToClipDirty = true;
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCamera = m_WorldToCameraDirty = m_WorldToClipDirty = true;
}

const Matrix4x4f& Camera::GetProjectionMatrix()
{
    if (m_ProjectionDirty && m_ImplicitProjection)
    {
        if (m_Orthographic)
        {
            // m_OrthographicSize is half the height of the view: size 5 with aspect 1.6 spans -8
            // to 8 across and -5 to 5 up.
            const float s = m_OrthographicSize;
            const float w = s * m_Aspect;
            m_ProjectionMatrix.SetOrtho(-w, w, -s, s, m_NearClip, m_FarClip);
        }
        else
            m_ProjectionMatrix.SetPerspective(m_FieldOfView, m_Aspect, m_NearClip, m_FarClip);
        m_ProjectionDirty = false;
    }
    return m_ProjectionMatrix;
}

// The near and far clip fields keep their old values, which is why GetProjectionNear and
// GetProjectionFar read the planes from the matrix where they can.
void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjection = false;
    m_WorldToClipDirty = true;
    // An oblique near plane cannot be moved; the last plain projection stays the source for other near planes.
    if (matrix.Get(2, 0) == 0.0f && matrix.Get(2, 1) == 0.0f)
    {
        m_ImplicitNearPlaneProjection = false;
        m_NearPlaneProjectionSource = matrix;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = m_ProjectionDirty = m_WorldToClipDirty = m_ImplicitNearPlaneProjection = true;
}

// Checks only its own flag, so whatever changes the view or the projection must raise
// m_WorldToClipDirty as well, or a stale product is returned. The view matrix stands on the right
// because it is applied to a point first.
const Matrix4x4f& Camera::GetWorldToClipMatrix()
{
    if (m_WorldToClipDirty)
    {
        m_WorldToClipMatrix = GetProjectionMatrix() * GetWorldToCameraMatrix();
        m_WorldToClipDirty = false;
    }
    return m_WorldToClipMatrix;
}

// The inverse also undoes the Z flip, so a camera-space point at z = -5 lands 5 units ahead of the
// transform.
Matrix4x4f Camera::GetCameraToWorldMatrix()
{
    Matrix4x4f inverse;
    Matrix4x4f::Invert(GetWorldToCameraMatrix(), inverse);
    return inverse;
}

Vector3f Camera::GetPosition() const
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

// Gives the same view with another near plane and leaves the camera's own projection untouched. An
// implicit projection is rebuilt from the lens fields; otherwise the frustum is recovered from the
// last plain matrix that was set.
Matrix4x4f Camera::GetProjectionForNearPlane(float nearPlane)
{
    Matrix4x4f result;
    if (m_ImplicitNearPlaneProjection)
    {
        if (m_Orthographic)
        {
            const float s = m_OrthographicSize;
            result.SetOrtho(-s * m_Aspect, s * m_Aspect, -s, s, nearPlane, m_FarClip);
        }
        else
            result.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, m_FarClip);
        return result;
    }
    // The edges at the old near plane are recovered from the matrix and scaled by f, which keeps
    // the viewing angles. With a near clip of 1, a new near plane of 2 and matrix entries (0,0) =
    // 1 and (0,2) = 0.5: f = 2, w = 2, right = 3, left = -1. The result again has 2 × 2 / 4 = 1
    // and (3 - 1) / 4 = 0.5, so an off-centre view stays off-centre.
    const Matrix4x4f& source = m_NearPlaneProjectionSource;
    const float f = nearPlane / m_NearClip;
    const float w = 2.0f * m_NearClip / source.Get(0, 0);
    const float h = 2.0f * m_NearClip / source.Get(1, 1);
    const float right = f * w * (source.Get(0, 2) + 1.0f) / 2.0f;
    const float left = float(double(f) * w * ((source.Get(0, 2) + 1.0) / 2.0 - 1.0));
    const float top = f * h * (source.Get(1, 2) + 1.0f) / 2.0f;
    const float bottom = float(double(f) * h * ((source.Get(1, 2) + 1.0) / 2.0 - 1.0));
    const float n = nearPlane;
    const float far = m_FarClip;
    result.SetZero();
    result.Get(0, 0) = 2.0f * n / (right - left);
    result.Get(0, 2) = (right + left) / (right - left);
    result.Get(1, 1) = 2.0f * n / (top - bottom);
    result.Get(1, 2) = (top + bottom) / (top - bottom);
    // Maps z = -near to -1 and z = -far to 1 once divided by w, which the last row sets to -z. The
    // far plane is the camera's field, not one read from the source matrix.
    result.Get(2, 2) = -(far + n) / (far - n);
    result.Get(2, 3) = -2.0f * far * n / (far - n);
    result.Get(3, 2) = -1.0f;
    return result;
}

namespace
{
// The comparison with zero is exact, so an off-centre projection, which has an entry in (0,2) or
// (1,2), fails as an oblique one does, and the callers fall back to the clip fields.
bool UpperBlockIsDiagonal(const Matrix4x4f& p)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (r != c && p.Get(r, c) != 0.0f)
                return false;
    return true;
}
} // namespace

// The near plane is the sum of the third and fourth rows, and its distance is the constant part
// divided by the length of the normal. For a perspective matrix with near 1 and far 3 the entries
// are (2,2) = -2, (2,3) = -3, (3,2) = -1 and (3,3) = 0, giving 3 / |-2 - 1| = 1.
float Camera::GetProjectionNear()
{
    const Matrix4x4f& p = GetProjectionMatrix();
    if (m_ImplicitProjection || !UpperBlockIsDiagonal(p))
        return m_NearClip;
    return -(p.Get(3, 3) + p.Get(2, 3)) /
           Length3(p.Get(2, 0) + p.Get(3, 0), p.Get(2, 1) + p.Get(3, 1), p.Get(2, 2) + p.Get(3, 2));
}

// The far plane is the fourth row minus the third; the same example gives 3 / |-1 + 2| = 3.
float Camera::GetProjectionFar()
{
    const Matrix4x4f& p = GetProjectionMatrix();
    if (m_ImplicitProjection || !UpperBlockIsDiagonal(p))
        return m_FarClip;
    return (p.Get(3, 3) - p.Get(2, 3)) /
           Length3(p.Get(3, 0) - p.Get(2, 0), p.Get(3, 1) - p.Get(2, 1), p.Get(3, 2) - p.Get(2, 2));
}

RenderTexture* Camera::GetTargetTexture() const
{
    return m_TargetTexture;
}

// Null aims the camera at the device's back buffer, or at no surfaces when there is no device.
void Camera::SetTargetTexture(RenderTexture* texture)
{
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    if (texture != nullptr)
    {
        color = texture->GetColorSurface();
        depth = texture->GetDepthSurface();
    }
    else if (GfxDevice* device = GetGfxDevicePtr())
    {
        color = device->GetBackBufferColorSurface();
        depth = device->GetBackBufferDepthSurface();
    }
    RenderTexture* previous = GetTargetTexture();
    if (texture != nullptr && texture == previous)
        return;
    // Null over null still has work to do when the stored surfaces are no longer the current back
    // buffer, or when extra colour surfaces are set.
    const bool sameSurfaces = m_TargetColorSurfaceCount == 1 && m_TargetColorSurfaces[0] == color &&
                              m_TargetColorSurfaces[1] == nullptr && m_TargetColorSurfaces[2] == nullptr &&
                              m_TargetColorSurfaces[3] == nullptr && m_TargetDepthSurface == depth;
    if (texture == nullptr && previous == nullptr && sameSurfaces)
        return;
    m_TargetTexture = texture;
    m_TargetColorSurfaces[0] = color;
    m_TargetColorSurfaces[1] = m_TargetColorSurfaces[2] = m_TargetColorSurfaces[3] = nullptr;
    m_TargetColorSurfaceCount = 1;
    m_TargetDepthSurface = depth;
    // Must follow the assignment of m_TargetTexture, because the pixel rect behind the aspect is
    // measured on the new target.
    if (m_ImplicitAspect)
        ResetAspect();
    // Rejoining moves the camera to the list matching its target.
    CameraRegistry* registry = GetCameraRegistryPtr();
    if (registry == nullptr || !registry->Contains(*this))
        return;
    // Asked before the removal, which may change the registry's answer. The camera is made current
    // again only when it moves from one texture to another.
    const bool wasCurrent = registry->GetCurrentCameraID() == GetInstanceID();
    registry->RemoveCamera(*this);
    registry->AddCamera(*this);
    if (wasCurrent && previous != nullptr && texture != nullptr)
        registry->SetCurrentCamera(this);
}

// A target texture is the target; without one the window is.
RenderingCameraView Camera::GetRenderingView()
{
    RenderingCameraView view;
    view.pixelRect = GetPixelRect(false);
    view.worldToCamera = GetWorldToCameraMatrix();
    view.projection = GetProjectionMatrix();
    view.hdr = GetUsesHDR();
    view.intoTexture = GetTargetTexture() != nullptr;
    return view;
}

// Scales the normalized viewport to the target's size and clips it to the target. The target is
// the texture if there is one, else a display surface for a nonzero display, else the window.
Rectf Camera::GetPixelRect(bool ignoreWindowOrigin) const
{
    Rectf window = GetCameraWindowRect();
    const RenderTexture* target = GetTargetTexture();
    bool fromOrigin = target != nullptr;
    if (target != nullptr)
    {
        window = Rectf(0.0f, 0.0f, float(target->GetWidth()), float(target->GetHeight()));
    }
    else if (m_TargetDisplay != 0)
    {
        // A display's camera draws into the display's surface when the shell gives one, else into the window.
        int width = 0, height = 0;
        bool backBuffer = false;
        const GfxDevice* device = GetGfxDevicePtr();
        if (RenderSurfaceBase* surface = ShellDisplayTargetSurface();
            surface != nullptr && device != nullptr && device->GetRenderSurfaceInfo(surface, width, height, backBuffer))
        {
            window = Rectf(0.0f, 0.0f, float(width), float(height));
            fromOrigin = true;
        }
    }
    // Textures and display surfaces have their origin at 0. For the window, ignoreWindowOrigin
    // drops the offset for callers such as ResetAspect that need only the size.
    const float X = ignoreWindowOrigin || fromOrigin ? 0.0f : window.x;
    const float Y = ignoreWindowOrigin || fromOrigin ? 0.0f : window.y;
    const float W = window.width;
    const float H = window.height;
    const Rectf& v = m_NormalizedViewPortRect;
    const Rectf r(X + v.x * W, Y + v.y * H, v.width * W, v.height * H);
    // Clips both edges: in an 800 × 600 window a viewport with x 0.5 and width 1 covers 400 to
    // 1200 and is cut to a width of 800 - 400 = 400.
    const float x = std::max(r.x, X);
    const float y = std::max(r.y, Y);
    float width = std::min(r.x + r.width, X + W) - x;
    float height = std::min(r.y + r.height, Y + H) - y;
    // A negative or NaN extent is an empty rect.
    if (!(width > 0.0f))
        width = 0.0f;
    if (!(height > 0.0f))
        height = 0.0f;
    return Rectf(x, y, width, height);
}

// The comparisons are written negated so that NaN fails them too. The viewport must overlap the
// unit square: x = -0.5 with width 0.5 ends exactly at 0 and is rejected. Only a perspective
// camera needs a near plane above zero, and a negative orthographic size or field of view passes
// because its magnitude is tested.
bool Camera::IsValidToRender() const
{
    const Rectf& v = m_NormalizedViewPortRect;
    if (!(v.width > 1e-5f) || !(v.height > 1e-5f))
        return false;
    if (!(v.x < 1.0f) || !(v.x + v.width > 0.0f) || !(v.y < 1.0f) || !(v.y + v.height > 0.0f))
        return false;
    if (!(m_NearClip < m_FarClip))
        return false;
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 1e-6f;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= 1e-6f;
}

// Called through the message registered in InitializeClass. The projection does not depend on the
// transform, so its flag stays as it is.
void Camera::OnTransformChanged()
{
    m_WorldToCameraDirty = m_WorldToClipDirty = true;
}

// The field names and their order are the stored format, so renaming or moving a line changes how
// existing data is read. The aspect, explicit matrices and target surfaces are not stored;
// AwakeFromLoad recomputes an automatic aspect afterwards.
template <class TransferFunction>
void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", kSimpleEditorMetaFlag);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", kSimpleEditorMetaFlag);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kSimpleEditorMetaFlag);
    transfer.Transfer(m_Orthographic, "orthographic");
    // Pads the stream after the bool so that the float after it starts aligned; the two bools
    // further down share one such padding.
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
}

IMPLEMENT_TRANSFER_FUNCTIONS(Camera)
