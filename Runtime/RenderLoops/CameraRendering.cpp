/*
 * Renders a camera from culled results to its finished image, and supplies the table of functions
 * through which other modules reach that work. RenderCamera is the centre: it draws the depth
 * textures, sets up target, matrices and shader constants, runs the render loop, then the extras,
 * image filters and GUI layer, and at the end returns temporaries to their pool.
 * RenderCameraOnDemand wraps it with culling, a device frame if none is open, and saving and
 * restoring of device state, so it can be called from inside another camera's render. The camera's
 * current render target is the shared state that set-up, clears and filters read and move.
 */
#include "Runtime/RenderLoops/CameraRendering.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraCulling.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Camera/RenderingHooks.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GpuPassTimer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/RenderLoops/RenderLoopDispatch.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr int kLinearColorSpace = 1;

// Bits of the camera's depth texture mode; they combine, so a mode of 3 asks for both textures.
constexpr uint32_t kDepthTextureModeDepth = 1;
constexpr uint32_t kDepthTextureModeDepthNormals = 2;
// 16 bits: the depth textures hold only what their replacement shaders draw.
constexpr int kDepthTextureDepthFormat = 1;
constexpr uint32_t kDepthTextureClearAll = 7;

// Of the filters' two temporaries, the one the camera's drawing ends in before the filters named by
// afterOpaque run.
RenderTexture* ChosenFilterTarget(const ImageFilters& filters, bool needsIntermediate, bool afterOpaque)
{
    // Without opaque filters it is the first temporary in all cases. With them, needsIntermediate
    // alone leads to the second. Otherwise the second is chosen only when final filters exist and
    // afterOpaque is false; opaque filters alone give the first.
    if (!filters.HasOpaqueFilters() || (!needsIntermediate && (!filters.HasFinalFilters() || afterOpaque)))
        return filters.GetFirstTemporary();
    return filters.GetSecondTemporary();
}

// Looked up on every render, so depth textures start working once the shader is loaded; an unsupported shader
// is no shader.
Shader* FindDepthShader(const char* name)
{
    Shader* shader = FindShader(GetScriptMapper(), name);
    // Callers see one failure value: null covers both a shader that was not found and one the
    // device can't run, and RenderDepthTexture then skips its pass.
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

// This is the target recorded on the camera by SetupCameraRender and RenderImageFilters, not a
// query of what the device has bound.
RenderTexture* ActiveTarget(Camera& camera)
{
    return camera.GetCurrentRenderTarget();
}

// Without a camera target, clears and viewports cover the camera's pixel rect of the window.
Rectf TargetRect(Camera& camera)
{
    RenderTexture* target = ActiveTarget(camera);
    // A current target that differs from the camera's own texture is one of the filters'
    // temporaries. It is covered from its origin in full, since the camera's rect refers to the
    // final target and not to the temporary.
    if (target != nullptr && target != camera.GetTargetTexture())
        return Rectf(0, 0, float(target->GetWidth()), float(target->GetHeight()));
    return camera.GetPixelRect(false);
}

// Converts one sRGB-encoded channel to linear light, so that 0.5 becomes about 0.214. Values of 1
// and above use a plain 2.4 power, which keeps 1 at exactly 1 and lets brighter HDR colours pass
// without clamping.
float ClearColorChannel(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.4f);
}

// Keeps a frame time within 0.005 to 0.2 seconds. The lower bound matters for the reciprocals sent
// to shaders: a paused frame with a delta of 0 becomes 0.005, whose reciprocal is 200 instead of a
// division by zero.
float ClampDeltaTime(float dt)
{
    return std::min(std::max(dt, 0.005f), 0.2f);
}

// Null for a camera without a game object; SetCameraShaderProps then falls back to identity
// matrices.
Transform* CameraTransform(Camera& camera)
{
    Orrin::GameObject* gameObject = camera.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}

// Delivers a message that has no payload to the camera's game object; without a game object
// nothing is sent.
void SendCameraMessage(Camera& camera, const EngineMessage& message)
{
    if (Orrin::GameObject* gameObject = camera.GetGameObjectPtr())
    {
        MessagePayload none;
        gameObject->SendEngineMessage(message, none);
    }
}

// The device state an on-demand render puts back.
struct SavedDeviceState
{
    int viewport[4];
    RenderTexture* activeTexture;
    // Held as an instance ID and looked up again on restore, because scripts run during the render
    // in between. 0 stands for no registry.
    int currentCamera;
    Matrix4x4f world, view, projection;
};

SavedDeviceState SaveDeviceState(GfxDevice& device)
{
    SavedDeviceState state;
    device.GetViewport(state.viewport);
    state.activeTexture = RenderTexture::GetActive();
    CameraRegistry* registry = GetCameraRegistryPtr();
    state.currentCamera = registry != nullptr ? registry->GetCurrentCameraID() : 0;
    state.world = device.GetWorldMatrix();
    state.view = device.GetViewMatrix();
    state.projection = device.GetProjectionMatrix();
    return state;
}

// The order matters. SetupCameraRender writes the outer camera's projection, view and shader
// constants, so the saved target, viewport and matrices are put back after it and have the last
// word.
void RestoreDeviceState(GfxDevice& device, const SavedDeviceState& state)
{
    if (CameraRegistry* registry = GetCameraRegistryPtr())
    {
        // The ID is resolved afresh, and the class is checked before the cast. If it no longer
        // names a camera, the registry is given null and the set-up is skipped.
        Object* object = Object::IDToPointer(state.currentCamera);
        Camera* camera =
            object != nullptr && object->GetClassID() == Camera::kClassID ? static_cast<Camera*>(object) : nullptr;
        registry->SetCurrentCamera(camera);
        if (camera != nullptr)
            SetupCameraRender(*camera, 0);
    }
    // A render into a texture from inside another camera's render hands that camera its target back.
    RenderTexture::SetActive(state.activeTexture, 0, -1);
    device.SetViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    device.SetProjectionMatrix(state.projection);
    device.SetViewMatrix(state.view);
    device.SetWorldMatrix(state.world);
    // Comes after the matrices, so that the clip planes are brought in line with the restored view
    // and not with the nested camera's.
    SetCameraWorldClipPlanes(device);
}

// After the loop, unless a replacement shader draws: lens flares for a camera with a flare layer, and the
// behaviours' "OnRenderObject".
void RenderExtras(Camera& camera)
{
    if (HasEnabledFlareLayer(camera))
        GetFlareManager().RenderFlares();
    if (CameraRegistry* registry = GetCameraRegistryPtr())
        registry->RunRenderObjectCallbacks();
}

int SoftParticlesKeyword()
{
    // The index is looked up on the first call and kept for later ones.
    static const int keyword = GetShaderKeywordIndex("SOFTPARTICLES_ON");
    return keyword;
}

const CameraRenderFunctions kCameraRenderFunctions = {&RenderCamera, &SetupCameraRender, &RenderCameraOnDemand};
} // namespace

// Callers place a mark after the work it names, so the text describes the stretch that has just
// ended. A camera on an object called "Main" gives labels such as "Main: GUI layer".
void MarkCameraPass(Camera& camera, const char* what)
{
    // Leaves before the label is built, so no string is allocated while timing is off.
    if (!GpuPassTimer::IsOn())
        return;
    const Orrin::GameObject* gameObject = camera.GetGameObjectPtr();
    GpuPassTimer::Mark(std::string(gameObject != nullptr ? gameObject->GetName() : "camera") + ": " + what);
}

Camera* GetCurrentRenderingCamera()
{
    CameraRegistry* registry = GetCameraRegistryPtr();
    return registry != nullptr ? registry->GetCurrentCamera() : nullptr;
}

void InstallCameraRendering()
{
    // The table is a constant with static lifetime, so the stored pointer stays valid until
    // UninstallCameraRendering replaces it with null.
    SetCameraRenderFunctions(&kCameraRenderFunctions);
}

void UninstallCameraRendering()
{
    SetCameraRenderFunctions(nullptr);
}

// Expects results that were culled for this same camera. An invalid camera or invalid results end
// the call before any state changes.
void RenderCamera(Camera& camera, CullResults& results, uint32_t flags)
{
    if (!camera.IsValidToRender() || !results.isValid)
        return;
    // Scripts run in the middle of a render and may ask for the same camera again. A nested render
    // would overwrite the target, filters and temporaries the outer one is still using, so it is
    // refused with a warning.
    if (camera.IsRendering())
    {
        WarningStringObject("Attempting to render from a camera that is currently rendering. Create a copy of the "
                            "camera (Camear.CopyFrom) if you wish to do this.",
                            camera.GetInstanceID());
        return;
    }
    camera.SetIsRendering(true);
    MarkCameraPass(camera, "culling and what came before");
    const TimeManager* time = GetTimeManager();
    // Without a time manager the inverse frame time is 1, which treats the movement since the last
    // update as taking one second.
    camera.UpdateVelocity(time != nullptr ? time->GetInvDeltaTime() : 1.0f);
    if (CameraRegistry* registry = GetCameraRegistryPtr())
        registry->SetCurrentCamera(&camera);
    // Script behaviours with "OnRenderImage" list themselves by camera in the scripting module below this one.
    camera.GetImageFilters().AssignImageFilters(GetCameraImageFilters(camera.GetInstanceID()));
    // The depth passes bind their own textures and run a set-up of their own, so they come before
    // the camera's set-up. The global textures they publish are then in place for the main loop.
    UpdateDepthTextures(camera, results);
    // The depth passes set up with flags of 0, so it is this call that prepares the filters'
    // temporaries for the render.
    SetupCameraRender(camera, flags | kRenderFlagPrepareImageFilters);
    MarkCameraPass(camera, "depth textures and set-up");
    DoRenderCamera(camera, results, flags);
    // Read after the loop on purpose: a script that disables the camera in its pre-render or
    // post-render message also stops the flares, callbacks, filters and GUI layer, unless the
    // render was asked for explicitly.
    const bool explicitOrEnabled = (flags & kRenderFlagExplicit) != 0 || camera.GetEnabled();
    if (explicitOrEnabled)
    {
        if (results.replacementShader == nullptr)
            RenderExtras(camera);
        MarkCameraPass(camera, "flares and render-object callbacks");
        RenderImageFilters(camera.GetRenderLoop(), camera.GetTargetTexture(), false);
    }
    // Set-up and filters may have left the current target on a temporary. It goes back to the
    // camera's own texture before the GUI layer draws and before the temporaries are released.
    camera.SetCurrentRenderTarget(camera.GetTargetTexture());
    camera.SetIsRendering(false);
    if ((flags & kRenderFlagReplacementShader) == 0 && explicitOrEnabled)
        if (CameraGUILayerFunction drawGUILayer = GetCameraGUILayerFunction())
        {
            drawGUILayer(camera);
            MarkCameraPass(camera, "GUI layer");
        }
    // Intermediate renderers last for one render by default; the flag keeps them for a caller that
    // will draw the same set again.
    if ((flags & kRenderFlagKeepIntermediateRenderers) == 0)
        camera.GetIntermediateRenderers().Clear(0);
    // Released only after the loop, filters and GUI layer have finished, since any of them may
    // still sample these textures.
    ReleaseTemporaryTextures(camera.GetRenderLoop());
    camera.ReleaseDepthTextures();
}

// Decides which depth textures this camera needs and draws them, and also owns the soft-particle
// keyword, which is global and so is recomputed for every camera.
void UpdateDepthTextures(Camera& camera, CullResults& results)
{
    const ShaderKeywordSet soft = ShaderKeywordMask(SoftParticlesKeyword());
    // Cleared first, so that a keyword switched on for the previous camera does not carry over
    // when one of the returns below is taken.
    SetGlobalShaderKeywords(GetGlobalShaderKeywords() & ~soft);
    QualitySettings* quality = GetQualitySettingsPtr();
    const bool softParticles = quality != nullptr && quality->GetCurrent().softParticles;
    const int path = camera.GetRenderingPath();
    uint32_t mode = camera.GetDepthTextureMode();
    // The pre-pass path turns the keyword on here because its mode may drop to 0 below, and the
    // function would then return before the other place that sets it.
    if (softParticles && path == kRenderingPathPrePass)
        SetGlobalShaderKeywords(GetGlobalShaderKeywords() | soft);
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The light pre-pass supplies normals, and the depth texture too where the device renders depth into one.
    if (path == kRenderingPathPrePass)
    {
        // A mode of 3 becomes 0 with device depth textures, so nothing is drawn here, and 1
        // without them, so only the depth texture is drawn. Without them the depth bit is added
        // even if the camera did not ask for it.
        mode = caps.hasDepthTextures ? (mode & ~kDepthTextureModeDepth) : (mode | kDepthTextureModeDepth);
        mode &= ~kDepthTextureModeDepthNormals;
    }
    // No request, no render textures, a shader level under 20 or no depth format each end the work
    // here, leaving both slots as they were.
    if (mode == 0 || !RenderTexture::IsEnabled() || caps.shaderLevel < 20 ||
        !caps.supportsRenderTextureFormat[kRTFormatDepth])
        return;
    // Outside the pre-pass path, soft particles need the depth texture, so the keyword follows the
    // depth bit and is set only after the capability checks have passed.
    if ((mode & kDepthTextureModeDepth) != 0 && softParticles)
        SetGlobalShaderKeywords(GetGlobalShaderKeywords() | soft);
    if (!camera.IsValidToRender())
        return;
    if ((mode & kDepthTextureModeDepth) != 0)
    {
        static PersistentPropertyName s_DepthTextureName("_CameraDepthTexture");
        const FastPropertyName depthTexture = s_DepthTextureName.Get();
        RenderDepthTexture(camera, results, camera.DepthTextureSlot(), kRTFormatDepth,
                           FindDepthShader("Hidden/Camera-DepthTexture"), ColorRGBAf(1, 1, 1, 1), depthTexture.index);
    }
    if ((mode & kDepthTextureModeDepthNormals) != 0)
    {
        static PersistentPropertyName s_DepthNormalsTextureName("_CameraDepthNormalsTexture");
        const FastPropertyName depthNormalsTexture = s_DepthNormalsTextureName.Get();
        RenderDepthTexture(camera, results, camera.DepthNormalsTextureSlot(), kRTFormatARGB32,
                           FindDepthShader("Hidden/Camera-DepthNormalTexture"), ColorRGBAf(0.5f, 0.5f, 1, 1),
                           depthNormalsTexture.index);
    }
    // On OpenGL ES the camera's current target is bound again at once, because the depth passes
    // left their own texture active.
    const int renderer = GetGfxDevice().GetRenderer();
    if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES30)
        RenderTexture::SetActive(camera.GetCurrentRenderTarget(), 0, -1);
}

// Draws the culled objects with a replacement shader into a pooled texture and publishes it under
// propertyID. The slot is a reference to the camera's own pointer, so the texture outlives this
// call and is handed back by ReleaseDepthTextures at the end of RenderCamera.
void RenderDepthTexture(Camera& camera, CullResults& results, RenderTexture*& slot, int format, Shader* shader,
                        const ColorRGBAf& clearColor, int propertyID)
{
    if (shader == nullptr)
        return;
    RenderBufferManager& pool = GetRenderBufferManager();
    // The old buffer goes back to the pool before the pointer is overwritten, or it would be lost
    // to the pool.
    pool.ReleaseTempBuffer(slot);
    slot = pool.GetTempBuffer(-1, -1, kDepthTextureDepthFormat, format, 0, RenderBufferManager::kReadWriteLinear, 1);
    if (slot == nullptr)
        return;
    // Filtering would blend neighbouring texels, and a mix of two depths or encoded normals
    // describes no real surface.
    slot->SetFilterMode(kTexFilterNearest);
    RenderTexture::SetActive(slot, 0, -1);
    const float color[4] = {clearColor.r, clearColor.g, clearColor.b, clearColor.a};
    // Pixels that no replacement pass covers keep clearColor, so it has to read as empty
    // background to the shaders that sample the texture.
    ClearRenderTarget(kDepthTextureClearAll, color, 1.0f, 0);
    // Flags of 0 set matrices and shader constants but skip binding a target, so the slot stays
    // bound for the draw below.
    SetupCameraRender(camera, 0);
    RenderWithReplacementShader(results, *shader, "RenderType");
    GetGfxDevice().SetNormalizationBackface(kNormalizationDisabled, false);
    Tintora::SetGlobalTextureProperty(propertyID, *slot);
}

void DoRenderCamera(Camera& camera, CullResults& results, uint32_t flags)
{
    if (!camera.IsValidToRender())
        return;
    // A replacement-shader render is an auxiliary view, so scripts get neither the pre-render nor
    // the post-render message for it.
    const bool messages = (flags & kRenderFlagReplacementShader) == 0;
    if (messages)
        SendCameraMessage(camera, kOnPreRender);
    // The path comes from the culling results and not from the camera, so the loop matches what
    // was culled even if a pre-render script has changed the camera since.
    DoRenderLoop(camera.GetRenderLoop(), results.sceneCull.renderingPath, results, false);
    if (messages)
        SendCameraMessage(camera, kOnPostRender);
    GetGfxDevice().SetNormalizationBackface(kNormalizationDisabled, false);
    Shader::ResetPendingParsedShaders();
}

// Picks the camera's current target and loads its matrices and constants. The device's target and
// viewport change only with kRenderFlagSetRenderTarget; without it the caller's binding is kept.
void SetupCameraRender(Camera& camera, uint32_t flags)
{
    GfxDevice& device = GetGfxDevice();
    camera.SetUsingHDR(camera.GetUsesHDR());
    const bool needsIntermediate = camera.GetUsesIntermediateTarget();
    RenderTexture* target = camera.GetTargetTexture();
    const GraphicsCaps& caps = GetGraphicsCaps();
    int samples = 1;
    // Multisampling is taken from the target only where the device can render multisampled into a
    // texture, and not for the light pre-pass; in the other cases the filters are prepared with
    // one sample.
    if (target != nullptr && caps.hasMultisampleRenderToTexture && camera.GetRenderingPath() != kRenderingPathPrePass)
        samples = target->GetAntiAliasing();
    ImageFilters& filters = camera.GetImageFilters();
    if ((flags & kRenderFlagPrepareImageFilters) != 0)
        filters.Prepare(needsIntermediate, camera.IsUsingHDR(), samples);

    RenderTexture* current = nullptr;
    // If the filters will grab the screen instead, current stays null: the camera draws to the
    // back buffer and RenderImageFilters copies the pixels afterwards.
    if (!camera.GetImageFiltersNeedGrab(needsIntermediate))
    {
        if ((flags & kRenderFlagSetCurrentFilterTarget) != 0)
            current = filters.GetCurrentTarget();
        else
        {
            current = filters.GetFirstTemporary();
            // What a camera that does not clear leaves alone must survive into the filters' target.
            const uint32_t clear = camera.GetClearFlags();
            if (current != nullptr && target != nullptr && (clear == Camera::kDepthOnly || clear == Camera::kDontClear))
                BlitTexture(target, current);
        }
        // No temporary means no redirection, so the camera draws straight into its own texture, or
        // the back buffer if it has none.
        if (current == nullptr)
            current = target;
    }
    camera.SetCurrentRenderTarget(current);

    const RectInt rounded = RoundRectToPixels(camera.GetPixelRect(false));
    const int viewport[4] = {rounded.x, rounded.y, rounded.width, rounded.height};
    // The registry gets the camera's rounded pixel rect on every set-up, before any flip for the
    // device and even when the device viewport is left alone.
    if (CameraRegistry* registry = GetCameraRegistryPtr())
        registry->SetCurrentViewport(viewport);
    if ((flags & kRenderFlagSetRenderTarget) != 0)
    {
        current = RenderTexture::IsEnabled() ? RenderTexture::CreateIfNeeded(current) : nullptr;
        camera.SetCurrentRenderTarget(current);
        // Without a texture the device's back buffer is bound: the shell may have replaced the surfaces the
        // camera took when it was made.
        RenderTexture::SetActive(current, 0, -1);
        if (camera.GetTargetDisplay() == 0)
        {
            RectInt rect = rounded;
            // A filter temporary is filled from its origin: one of 640 by 360 gets the viewport 0,
            // 0, 640, 360 even when the camera's rect starts at x 640 in the window.
            if (current != nullptr && current != target)
                rect = RoundRectToPixels(Rectf(0, 0, float(current->GetWidth()), float(current->GetHeight())));
            FlipRectToDeviceOrigin(device, rect);
            device.SetViewport(rect.x, rect.y, rect.width, rect.height);
        }
    }
    device.SetProjectionMatrix(camera.GetProjectionMatrix());
    device.SetViewMatrix(camera.GetWorldToCameraMatrix());
    // Follows the two matrix calls because it reads the projection state and derives the clip
    // planes from the device.
    SetCameraShaderProps(camera);
}

void SetCameraShaderProps(Camera& camera)
{
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    const Vector3f position = camera.GetPosition();
    params.SetVectorParam(kShaderVecWorldSpaceCameraPos, Vector4f(position.x, position.y, position.z, 0));
    Matrix4x4f worldToCamera = Matrix4x4f::identity;
    Matrix4x4f cameraToWorld = Matrix4x4f::identity;
    if (Transform* transform = CameraTransform(camera))
    {
        // The matrices without scale keep a scaled camera object from stretching what shaders
        // compute in camera space.
        worldToCamera = transform->GetWorldToLocalMatrixNoScale();
        cameraToWorld = transform->GetLocalToWorldMatrixNoScale();
    }
    params.SetMatrixParam(kShaderMatWorldToCamera, worldToCamera);
    params.SetMatrixParam(kShaderMatCameraToWorld, cameraToWorld);
    Matrix4x4f flipY;
    flipY.SetScale(Vector3f(1, -1, 1));
    // The flip stands on the right, so it acts first: a camera-space point (0, 1, 0) becomes (0,
    // -1, 0) and is then taken to world space.
    const Matrix4x4f reflection = cameraToWorld * flipY;
    static PersistentPropertyName s_ReflectionName("_Reflection");
    const FastPropertyName reflectionName = s_ReflectionName.Get();
    if (Tintora::PropertySheet* global = Tintora::GetGlobalProperties())
        global->SetFloatArray(reflectionName.index, 16, reflection.m_Data);
    SetCameraWorldClipPlanes(device);

    const TimeManager* time = GetTimeManager();
    const float t = time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f;
    // At t = 20 the vector is (1, 20, 40, 60), so shaders can pick a speed without multiplying.
    // With no time manager t is 0.
    params.SetVectorParam(kShaderVecTime, Vector4f(t / 20, t, 2 * t, 3 * t));
    params.SetVectorParam(kShaderVecSinTime, Vector4f(std::sin(t / 8), std::sin(t / 4), std::sin(t / 2), std::sin(t)));
    params.SetVectorParam(kShaderVecCosTime, Vector4f(std::cos(t / 8), std::cos(t / 4), std::cos(t / 2), std::cos(t)));
    const float pi = 3.14159274f;
    // Wrapping by pi keeps the values small however long the level runs: for t = 4 the first two
    // are about 0.858 and 1.717.
    params.SetVectorParam(kShaderVecPiTime,
                          Vector4f(std::fmod(t, pi), std::fmod(2 * t, pi), std::fmod(3 * t, pi), std::fmod(4 * t, pi)));
    // Both deltas are clamped before use, as the vector also carries their reciprocals.
    const float dt = ClampDeltaTime(time != nullptr ? time->GetDeltaTime() : 0.0f);
    const float sdt = ClampDeltaTime(time != nullptr ? time->GetSmoothDeltaTime() : 0.0f);
    params.SetVectorParam(kShaderVecOrrinDeltaTime, Vector4f(dt, 1 / dt, sdt, 1 / sdt));

    const float nearPlane = camera.GetProjectionNear();
    const float farPlane = camera.GetProjectionFar();
    params.SetVectorParam(kShaderVecProjectionParams,
                          Vector4f(device.GetInvertProjectionMatrix() ? -1.0f : 1.0f, nearPlane, farPlane, 1 / farPlane));
    const Rectf pixels = camera.GetPixelRect(true);
    // The last two components hold one plus the size of a pixel, so a width of 1280 gives 1.00078;
    // shaders subtract 1 to get the step.
    params.SetVectorParam(kShaderVecScreenParams,
                          Vector4f(pixels.width, pixels.height, 1 + 1 / pixels.width, 1 + 1 / pixels.height));
    // With near 0.3 and far 1000, r is about 3333.33 and the first two components are about
    // -3332.33 and 3333.33. Then 1 / (x * depth + y) gives 0.0003, or near / far, at depth 0 and 1
    // at depth 1. The last two are the same pair divided by far, which yields eye distance.
    const double r = double(farPlane) / double(nearPlane);
    const float oneMinusR = float(1.0 - r);
    params.SetVectorParam(kShaderVecZBufferParams,
                          Vector4f(oneMinusR, float(r), oneMinusR / farPlane, float(r) / farPlane));
    // The linear value is about 0.214, the same result ClearColorChannel gives for 0.5, so middle
    // grey looks alike in both colour spaces. Alpha stays 0.5.
    const float grey = GetActiveColorSpace() == kLinearColorSpace ? std::pow(0.526066363f, 2.4f) : 0.5f;
    params.SetVectorParam(kShaderVecOrrinColorSpaceGrey, Vector4f(grey, grey, grey, 0.5f));
}

// Clears the camera's part of its current target according to its clear flags; the skybox mode
// falls in the default case and clears everything before the sky is drawn.
void ClearCamera(Camera& camera, bool colorOnly)
{
    uint32_t bits;
    switch (camera.GetClearFlags())
    {
    case Camera::kDepthOnly:
        bits = 6;
        break;
    case Camera::kDontClear:
        bits = 0;
        break;
    default:
        bits = 7;
        break;
    }
    // Keeps just the colour bit: 7 becomes 1, while 6 becomes 0 and the function returns without
    // touching the device.
    if (colorOnly)
        bits &= 1;
    if (bits == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    ColorRGBAf color = camera.GetBackgroundColor();
    if (GetActiveColorSpace() == kLinearColorSpace)
    {
        // Only the colour channels are converted; alpha is not a light value and passes unchanged.
        color.r = ClearColorChannel(color.r);
        color.g = ClearColorChannel(color.g);
        color.b = ClearColorChannel(color.b);
    }
    RectInt rect = RoundRectToPixels(TargetRect(camera));
    FlipRectToDeviceOrigin(device, rect);
    const auto start = std::chrono::steady_clock::now();
    // The scissor confines the clear to the camera's rect, so cameras sharing a target keep their
    // own areas. It is switched off again straight after, or later draws would be cut to the same
    // rect.
    device.SetScissorRect(rect.x, rect.y, rect.width, rect.height);
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    device.Clear(bits, rgba, 1.0f, 0);
    device.DisableScissor();
    // This is the CPU time spent issuing the calls, not the time the GPU takes to clear.
    const auto spent = std::chrono::steady_clock::now() - start;
    device.GetFrameStats().GetCounters().AddClearTicks(
        uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count()));
}

void RenderCameraSkybox(Camera& camera)
{
    if (camera.GetClearFlags() != Camera::kSkybox)
        return;
    if (Orrin::Material* material = GetCameraSkyboxMaterial(camera))
        Skybox::DrawSkybox(material, camera);
}

// Culls and renders a camera at once, outside the regular pass over the cameras. Pending renderer
// and canvas updates run first, so that culling sees this moment's state.
void RenderCameraOnDemand(Camera& camera, uint32_t flags, Shader* replacementShader, const std::string& tag)
{
    FlushRendererUpdates();
    if (PerFrameHook hook = GetPerFrameHook(kHookCanvasBatch))
        hook();
    if (PerFrameHook hook = GetPerFrameHook(kHookCanvasWillRender))
        hook();
    if (CameraCanvasFunction canvases = GetCameraCanvasFunction())
        canvases(&camera);
    GfxDevice& device = GetGfxDevice();
    const bool saveState = (flags & kRenderFlagDontRestoreState) == 0;
    SavedDeviceState saved{};
    // Saved before the registry is pointed at this camera, since the outer camera's ID is part of
    // the state.
    if (saveState)
        saved = SaveDeviceState(device);
    if (CameraRegistry* registry = GetCameraRegistryPtr())
        registry->SetCurrentCamera(&camera);
    // An aspect that follows the target may be out of date; it is refreshed before culling, which
    // depends on the projection.
    if (camera.IsAspectImplicit())
        camera.ResetAspect();
    CullResults results;
    CullWithReplacement(camera, replacementShader, tag, results);
    bool begunHere = false;
    // Inside another camera's render a frame is already open and belongs to the caller. begunHere
    // makes sure that only a frame opened by this call is ended by it.
    if (!device.IsInsideFrame())
    {
        device.BeginFrame();
        begunHere = true;
        if (!device.IsReadyToBeginFrame())
        {
            device.EndFrame();
            return;
        }
    }
    // The explicit flag lets a disabled camera still get its extras and filters. A replacement
    // shader adds the flag that suppresses script messages and the GUI layer.
    RenderCamera(camera, results,
                 flags | (replacementShader != nullptr ? kRenderFlagExplicit | kRenderFlagReplacementShader
                                                       : kRenderFlagExplicit));
    if (saveState)
        RestoreDeviceState(device, saved);
    if (begunHere)
        device.EndFrame();
}

// Each slot is nulled and the count reset, so a second call finds nothing to release twice.
void ReleaseTemporaryTextures(RenderLoop& loop)
{
    for (int i = 0; i < loop.temporaryTextureCount; ++i)
    {
        if (loop.temporaryTextures[i] != nullptr)
            GetRenderBufferManager().ReleaseTempBuffer(loop.temporaryTextures[i]);
        loop.temporaryTextures[i] = nullptr;
    }
    loop.temporaryTextureCount = 0;
    // Grab passes held their textures for the rest of this camera's render.
    Tintora::ReleaseGrabPassTextures();
}

// Runs either the opaque filters or the final ones. The loop's camera must be set, as it is
// dereferenced without a check.
void RenderImageFilters(RenderLoop& loop, RenderTexture* source, bool opaqueOnly)
{
    Camera& camera = *loop.camera;
    ImageFilters& filters = loop.imageFilters;
    const bool needsIntermediate = camera.GetUsesIntermediateTarget();
    const bool hasFilters = opaqueOnly ? filters.HasOpaqueFilters() : filters.HasFinalFilters();
    // True when there are filters to run but the camera drew to the screen, so their input must be
    // copied from there first.
    const bool grabbed = hasFilters && camera.GetImageFiltersNeedGrab(needsIntermediate);
    if (grabbed)
    {
        RenderTexture* fill = nullptr;
        if (!opaqueOnly)
            fill = ChosenFilterTarget(filters, needsIntermediate, true);
        else if (filters.HasOpaqueFilters())
            fill = filters.GetFirstTemporary();
        if (fill != nullptr)
        {
            const RectInt rect = RoundRectToPixels(camera.GetPixelRect(false));
            // The copy is limited to the smaller of the two sizes: a rect 1280 wide and a
            // temporary 1024 wide copy 1024 columns.
            fill->GrabPixels(rect.x, rect.y, std::min(fill->GetWidth(), rect.width),
                             std::min(fill->GetHeight(), rect.height));
            SetTexelSizeYSign(*fill, false);
            MarkCameraPass(camera, "screen grab for the filters");
        }
    }
    filters.Render(source, needsIntermediate, opaqueOnly, grabbed, camera.IsUsingHDR());
    // Drawing goes on after the opaque filters, so the current target moves to the temporary that
    // the rest of the image belongs in. After a grab the camera keeps drawing where it was.
    if (opaqueOnly && !grabbed)
        camera.SetCurrentRenderTarget(ChosenFilterTarget(filters, needsIntermediate, false));
}

void RenderAllCameras()
{
    // Flushed once ahead of both passes, so the cameras in them see up-to-date renderers.
    FlushRendererUpdates();
    if (CameraRegistry* registry = GetCameraRegistryPtr())
    {
        registry->RenderOffscreenCameras();
        registry->RenderCameras();
    }
}
