#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Runtime/Camera/RenderingReferences.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/SerializedRectf.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class ImageFilters;
struct IntermediateRendererList;
class RenderTexture;
struct RenderingCameraView;
class Shader;
struct CullResults;
struct MessagePayload;
struct Ray;
struct RenderLoop;
struct RenderSurfaceBase;

// A layer mask serialized as "BitField".
struct BitField
{
    uint32_t m_Bits = 0xFFFFFFFFu;
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Bits, "m_Bits");
    }
};

// The window the cameras that draw to the screen cover. The camera list keeps it current once it exists; until
// a rect is set, the script screen's size (which the shell keeps current) with origin 0 is used.
void SetCameraWindowRect(const Rectf& rect);
void ClearCameraWindowRect();
Rectf GetCameraWindowRect();

class Camera;

// Bits of the flags of Camera::Render and SetupRender.
enum CameraRenderFlags : uint32_t
{
    kRenderFlagExplicit = 1,
    kRenderFlagSetRenderTarget = 2,
    kRenderFlagPrepareImageFilters = 4,
    kRenderFlagDontRestoreState = 8,
    kRenderFlagSetCurrentFilterTarget = 16,
    kRenderFlagReplacementShader = 32,
    kRenderFlagKeepIntermediateRenderers = 64,
};

// The camera's rendering, which needs materials and renderers and so lives in the render-loop module above
// this one; that module installs it at start-up. Without it a camera renders nothing.
struct CameraRenderFunctions
{
    void (*render)(Camera& camera, CullResults& results, uint32_t flags);
    void (*setupRender)(Camera& camera, uint32_t flags);
    void (*renderOnDemand)(Camera& camera, uint32_t flags, Shader* replacementShader, const std::string& tag);
};
void SetCameraRenderFunctions(const CameraRenderFunctions* functions);

class RenderTexture;
// The first enabled camera (of exactly the camera class) on the active game objects tagged "MainCamera", in the
// order of the tagged list; searched on every call. Null when none qualifies.
Camera* FindMainCamera();

// The component through which the scene is seen: view and projection of one viewpoint, its viewport, clear
// mode, layers and order. Its matrices are derived lazily from the transform and the parameters.
class Camera : public Behaviour
{
    DECLARE_OBJECT_CLASS(Camera, Behaviour, 20)
    DECLARE_TRANSFER_FUNCTIONS()

    enum ClearFlags : uint32_t
    {
        kSkybox = 1,
        kSolidColor = 2,
        kDepthOnly = 3,
        kDontClear = 4,
    };

    Camera(MemLabelId label, ObjectCreationMode mode);
    ~Camera() override;

    // Registers the transform-changed handler (when the message table exists) and the former field name.
    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The setters of the projection parameters mark the projection and the world-to-clip matrix dirty.
    void SetFieldOfView(float degrees);
    void SetNearClipPlane(float distance);
    void SetFarClipPlane(float distance);
    void SetOrthographicSize(float size);
    void SetOrthographic(bool orthographic);
    // Turns the automatic aspect off.
    void SetAspect(float aspect);
    // Follows the pixel rect again: width / height, 1 for a zero height.
    void ResetAspect();
    // Re-sorts the camera among the others when it is in the list.
    void SetDepth(float depth);
    void SetNormalizedViewportRect(const Rectf& rect);
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    void SetTransparencySortMode(int mode) { m_TransparencySortMode = mode; }
    void SetDepthTextureMode(uint32_t mode) { m_DepthTextureMode = mode; }

    float GetFieldOfView() const { return m_FieldOfView; }
    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    bool GetOrthographic() const { return m_Orthographic; }
    float GetAspect() const { return m_Aspect; }
    bool IsAspectImplicit() const { return m_ImplicitAspect; }
    float GetDepth() const { return m_Depth; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    int GetRenderingPathSetting() const { return m_RenderingPath; }
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    uint32_t GetEventMask() const { return m_EventMask; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    int GetTransparencySortMode() const { return m_TransparencySortMode; }
    uint32_t GetDepthTextureMode() const { return m_DepthTextureMode; }
    uint32_t GetTargetDisplay() const { return m_TargetDisplay; }
    int GetTargetTextureInstanceID() const { return m_TargetTexture.GetInstanceID(); }
    // Null when the camera draws to the screen.
    RenderTexture* GetTargetTexture() const;
    void SetTargetTexture(RenderTexture* texture);
    bool GetStoredHDR() const { return m_HDR; }
    // HDR in effect: asked for, the device has its HDR format, and no multisampling unless deferred lighting.
    bool GetUsesHDR() const;

    // Derived from the transform unless set explicitly.
    const Matrix4x4f& GetWorldToCameraMatrix();
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    // Derived from the parameters unless set explicitly; an explicit matrix is never rebuilt.
    const Matrix4x4f& GetProjectionMatrix();
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    bool IsProjectionImplicit() const { return m_ImplicitProjection; }
    bool IsWorldToCameraImplicit() const { return m_ImplicitWorldToCamera; }
    // Projection times world-to-camera.
    const Matrix4x4f& GetWorldToClipMatrix();
    Matrix4x4f GetCameraToWorldMatrix();
    Vector3f GetPosition() const;
    // The projection drawn with another near plane (the skybox draws close to the camera).
    Matrix4x4f GetProjectionForNearPlane(float nearPlane);
    // The clip planes of the projection in effect.
    float GetProjectionNear();
    float GetProjectionFar();

    // The viewport in pixels, clipped to the target; with ignoreWindowOrigin the window's origin counts as 0.
    Rectf GetPixelRect(bool ignoreWindowOrigin) const;
    // What the drawing code below this module reads of the camera being rendered.
    RenderingCameraView GetRenderingView();
    // Whether culling and rendering may run: a visible viewport and a usable projection.
    bool IsValidToRender() const;

    // Conversions between world, screen (pixels of the pixel rect, z the distance ahead of the camera) and
    // viewport (fractions of the pixel rect) space. A point that cannot be converted gives the zero vector.
    Vector3f WorldToScreenPoint(const Vector3f& position);
    Vector3f ScreenToWorldPoint(const Vector3f& position);
    Vector3f WorldToViewportPoint(const Vector3f& position);
    Vector3f ScreenToViewportPoint(const Vector3f& position) const;
    Vector3f ViewportToWorldPoint(const Vector3f& position);
    // Only x and y of the point are used; a failed conversion gives a ray from the camera along +z.
    Ray ScreenPointToRay(const Vector3f& position);
    // The camera-space point (z forward) at distance z ahead under a viewport point: the light pre-pass's rays.
    Vector3f ViewportToCameraPoint(const Vector3f& position);
    // The world width of the pixel rect at the far plane, which bounds the size of screen-facing particles.
    float GetFarPlaneWorldWidth();
    // The screen rect GUI elements lay out in: the camera's pixel rect, or the whole window without a camera.
    static Rectf GetScreenRectForElement(const Camera* camera);

    // The transform moved: the view and the world-to-clip matrix are rebuilt on next use.
    void OnTransformChanged();
    bool IsWorldToCameraDirty() const { return m_WorldToCameraDirty; }

    // The frame loop's cull: lighting gathered, occlusion data used when m_OcclusionCulling is set.
    void Cull(CullResults& results);
    bool IsCulling() const { return m_IsCulling; }
    void SetIsCulling(bool culling) { m_IsCulling = culling; }
    // The rendering path in effect: the player's for -1, forward where the light pre-pass or the shader level
    // is missing, vertex lit for forward below shader level 20.
    int GetRenderingPath() const;
    // Per layer; 0 culls at the far plane.
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    void SetLayerCullDistances(const float distances[32]);
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }
    bool GetOcclusionCulling() const { return m_OcclusionCulling; }
    void SetOcclusionCulling(bool occlusion) { m_OcclusionCulling = occlusion; }
    // Held by instance id (0 for none) with its tag name.
    void SetReplacementShader(int shaderInstanceID, std::string_view tag);
    int GetReplacementShaderID() const { return m_ReplacementShader; }
    const std::string& GetReplacementTag() const { return m_ReplacementTag; }
    // One-frame renderers drawn by this camera only.
    IntermediateRendererList& GetIntermediateRenderers();
    // Takes every setting of the other camera, its transform and its game object's layer; not its HDR wish.
    void CopyFrom(Camera& other);
    // Renders from the cull results (the render-loop module's work); flags are CameraRenderFlags.
    void Render(CullResults& results, uint32_t flags);
    void SetupRender(uint32_t flags);
    // Renders now, outside the frame's camera pass (script Camera.Render and RenderWithShader).
    void RenderOnDemand(uint32_t flags, Shader* replacementShader, const std::string& replacementTag);
    // Makes this the registry's current camera and sets the device up for it.
    void SetupCurrent();

    RenderSurfaceBase* GetTargetColorSurface(int index) const { return m_TargetColorSurfaces[index]; }
    RenderSurfaceBase* const* GetTargetColorSurfaces() const { return m_TargetColorSurfaces; }
    int GetTargetColorSurfaceCount() const { return m_TargetColorSurfaceCount; }
    RenderSurfaceBase* GetTargetDepthSurface() const { return m_TargetDepthSurface; }
    RenderTexture* GetCurrentRenderTarget() const { return m_CurrentRenderTarget; }
    // This render's depth and depth-normals textures: temporaries held from the depth pass to the end of Render.
    RenderTexture*& DepthTextureSlot() { return m_DepthTexture; }
    RenderTexture*& DepthNormalsTextureSlot() { return m_DepthNormalsTexture; }
    // Gives both back to the render-buffer manager.
    void ReleaseDepthTextures();
    void SetCurrentRenderTarget(RenderTexture* target) { m_CurrentRenderTarget = target; }
    RenderLoop& GetRenderLoop() { return *m_RenderLoop; }
    ImageFilters& GetImageFilters();
    bool IsRendering() const { return m_IsRendering; }
    void SetIsRendering(bool rendering) { m_IsRendering = rendering; }
    bool IsUsingHDR() const { return m_UsingHDR; }
    void SetUsingHDR(bool hdr) { m_UsingHDR = hdr; }
    // The render needs a target of its own: the light pre-pass always, otherwise opaque image filters, unless
    // multisampled render textures take the multisampling.
    bool GetUsesIntermediateTarget();
    // The image filters copy the screen instead of reading a texture the camera drew into: it draws straight
    // into the back buffer.
    bool GetImageFiltersNeedGrab(bool needsIntermediate) const;
    // At each render: the world velocity since the last one, from the frame's delta time.
    void UpdateVelocity(float inverseDeltaTime);
    const Vector3f& GetVelocity() const { return m_Velocity; }

private:
    bool UnprojectScreenPoint(const Vector3f& position, Vector3f& out);

    Matrix4x4f m_WorldToCameraMatrix;
    Matrix4x4f m_ProjectionMatrix;
    Matrix4x4f m_WorldToClipMatrix;
    Matrix4x4f m_NearPlaneProjectionSource;
    RenderLoop* m_RenderLoop;
    PPtr<RenderTexture> m_TargetTexture;
    RenderSurfaceBase* m_TargetColorSurfaces[4];
    int m_TargetColorSurfaceCount;
    RenderSurfaceBase* m_TargetDepthSurface;
    RenderTexture* m_CurrentRenderTarget = nullptr;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    uint32_t m_TargetDisplay;
    uint32_t m_ClearFlags;
    ColorRGBAf m_BackGroundColor;
    SerializedRectf m_NormalizedViewPortRect;
    BitField m_CullingMask;
    uint32_t m_EventMask;
    float m_Depth;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    float m_OrthographicSize;
    float m_FieldOfView;
    float m_NearClip;
    float m_FarClip;
    int m_RenderingPath;
    float m_LayerCullDistances[32];
    float m_Aspect;
    int m_TransparencySortMode;
    uint32_t m_DepthTextureMode;
    bool m_WorldToCameraDirty;
    bool m_ProjectionDirty;
    bool m_WorldToClipDirty;
    bool m_ImplicitWorldToCamera;
    bool m_ImplicitProjection;
    bool m_ImplicitNearPlaneProjection;
    bool m_ImplicitAspect;
    bool m_Orthographic;
    bool m_OcclusionCulling;
    bool m_LayerCullSpherical;
    bool m_HDR;
    bool m_UsingHDR = false;
    bool m_IsRendering = false;
    float m_StereoSeparation;
    float m_StereoConvergence;
    bool m_IsCulling = false;
    int m_ReplacementShader = 0;
    std::string m_ReplacementTag;
    std::unique_ptr<IntermediateRendererList> m_IntermediateRenderers;
};
