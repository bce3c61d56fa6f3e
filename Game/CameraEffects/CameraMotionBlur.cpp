/*
 * Blurs a camera's frame according to how the view changed since the last one. Each render takes
 * temporary targets, computes the current view-projection matrix, hands it with the remembered one
 * to the material, writes velocities and then reconstructs the blurred image. The CameraMotion
 * filter skips the velocity texture and derives a single packed direction for the whole frame
 * instead. The remembered matrix, axes and position are the state carried between frames, so they
 * may be replaced only after the current frame's parameters have been set. The lower part
 * registers the class and its fields with the script runtime.
 */
#include "Game/CameraEffects/CameraMotionBlur.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/SystemInfo.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cfloat>

namespace Game
{

namespace
{
using OrrinEngine::Graphics;
using OrrinEngine::Material;
using OrrinEngine::Object;
using OrrinEngine::RenderTexture;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

// Looks the camera up on the effect's own object at each call; the RequireComponent attribute
// below is what makes callers able to use the result without a test.
OrrinEngine::Camera* CameraMotionBlurCamera(CameraMotionBlur* effect)
{
    return effect->get_gameObject()->GetComponent<OrrinEngine::Camera>();
}

// Takes the pointer by reference so that the field itself becomes null, and calling it twice does
// no harm.
template <class T>
void CameraMotionBlurDestroy(T*& object)
{
    if (Object::op_Implicit(object))
        Object::DestroyImmediate(object);
    object = nullptr;
}
}

// The view matrix stands on the right, so a world position is taken to view space first and then
// projected. The true argument asks for the projection used when rendering into a texture, which
// can differ from the one for the screen.
void CameraMotionBlur::CalculateViewProjection()
{
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = CameraMotionBlurCamera(this);
    currentViewProjMat = OrrinEngine::GL::GetGPUProjectionMatrix(camera->get_projectionMatrix(), true) *
                         camera->get_worldToCameraMatrix();
}

void CameraMotionBlur::StartOverride()
{
    CheckResources();
    wasActive = get_gameObject()->get_activeInHierarchy();
    // Has to precede Remember, which copies the current matrix into the previous one.
    CalculateViewProjection();
    Remember();
    // Left false so that the first rendered frame counts as just switched on and remembers its own
    // state.
    wasActive = false;
}

void CameraMotionBlur::OnEnableOverride()
{
    AskForDepthTexture();
}

// Destroying the helper object takes its camera with it. All three fields end up null, so the
// tests before their next use see them as missing.
void CameraMotionBlur::OnDisable()
{
    CameraMotionBlurDestroy(motionBlurMaterial);
    CameraMotionBlurDestroy(dx11MotionBlurMaterial);
    CameraMotionBlurDestroy(tmpCam);
}

bool CameraMotionBlur::CheckResourcesOverride()
{
    CheckSupport(true, true);
    motionBlurMaterial = CheckShaderAndCreateMaterial(shader, motionBlurMaterial);
    // The second material is made only for the filter that needs it. TakeTargets reads its absence
    // as the sign to fall back to the standard reconstruction.
    if (supportDX11 && filterType == MotionBlurFilter::ReconstructionDX11)
        dx11MotionBlurMaterial = CheckShaderAndCreateMaterial(dx11MotionBlurShader, dx11MotionBlurMaterial);
    return FinishResourceCheck();
}

// Body of the virtual Remember. It copies currentViewProjMat instead of computing it, so
// CalculateViewProjection must already have run for this frame; the axes and position come
// straight from the transform.
void CameraMotionBlur::BaseRemember()
{
    ScriptRuntime::Ref<OrrinEngine::Transform> eye = get_transform();
    prevViewProjMat = currentViewProjMat;
    prevFrameForward = eye->get_forward();
    prevFrameRight = eye->get_right();
    prevFrameUp = eye->get_up();
    prevFramePos = eye->get_position();
}

// Moves the remembered position three quarters of the way to the present one, so WriteVelocities
// later measures a shorter move. Going from (0, 0, 4) to (0, 0, 8) the remembered point becomes
// (0, 0, 7), leaving a distance of 1 instead of 4.
void CameraMotionBlur::BaseStartFrame()
{
    prevFramePos = Vector3::Slerp(prevFramePos, get_transform()->get_position(), 0.75f);
}

// Returns a disabled copy of the effect's camera, kept on its own object and brought up to date at
// each call. It is used to draw the excluded layers into the velocity texture.
OrrinEngine::Camera* CameraMotionBlur::BaseGetTmpCam()
{
    using OrrinEngine::GameObject;
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = CameraMotionBlurCamera(this);
    if (!Object::op_Implicit(tmpCam))
    {
        System::String* name = System::String::Concat(ScriptRuntime::Literal<"_">(), camera->get_name(),
                                                      ScriptRuntime::Literal<"_MotionBlurTmpCam">());
        // An object of this name may already exist although the field is empty; taking it over
        // avoids a second one.
        ScriptRuntime::Ref<GameObject> found = GameObject::Find(name);
        if (Object::op_Implicit(found))
            tmpCam = found;
        else
        {
            tmpCam = ScriptRuntime::New<GameObject>(name);
            tmpCam->AddComponent<OrrinEngine::Camera>();
        }
    }
    tmpCam->set_hideFlags(OrrinEngine::HideFlags::DontSave);
    ScriptRuntime::Ref<OrrinEngine::Transform> own = camera->get_transform();
    ScriptRuntime::Ref<OrrinEngine::Transform> copy = tmpCam->get_transform();
    // The copy has no parent link to the real camera, so its placement is refreshed here each
    // time.
    copy->set_position(own->get_position());
    copy->set_rotation(own->get_rotation());
    copy->set_localScale(own->get_localScale());
    ScriptRuntime::Ref<OrrinEngine::Camera> hidden = tmpCam->GetComponent<OrrinEngine::Camera>();
    // CopyFrom overwrites the camera's settings, so the changes below have to follow it.
    hidden->CopyFrom(camera);
    // Disabled, the camera draws only when RenderWithShader is called on it.
    hidden->set_enabled(false);
    hidden->set_depthTextureMode(OrrinEngine::DepthTextureMode::None);
    // Clearing nothing keeps the velocities already in the target, over which the excluded layers
    // are drawn.
    hidden->set_clearFlags(OrrinEngine::CameraClearFlags::Nothing);
    return hidden;
}

// The order of the steps matters: targets fix the radius, the matrices feed the parameters, and
// the state is remembered only after both the parameters and the velocities have used the old one.
void CameraMotionBlur::OnRenderImage(Texture* source, Texture* destination)
{
    if (CopiedWithoutResources(source, destination))
        return;
    // Only this filter measures the distance from prevFramePos, so only it needs the position
    // eased first.
    if (filterType == MotionBlurFilter::CameraMotion)
        StartFrame();
    const BlurTargets targets = TakeTargets(source);
    // A camera just switched on starts from this frame's state, so stale data gives its first frame no blur.
    CalculateViewProjection();
    const bool active = get_gameObject()->get_activeInHierarchy();
    if (active && !wasActive)
        Remember();
    wasActive = active;
    SetBlurParameters(targets);
    WriteVelocities(source, targets);
    // Advances the remembered state once per frame number. If the camera renders again within the
    // same frame, a second Remember would compare the frame with itself later on. The preview
    // doesn't advance it at all.
    if (!preview && OrrinEngine::Time::get_frameCount() != prevFrameCount)
    {
        prevFrameCount = OrrinEngine::Time::get_frameCount();
        Remember();
    }
    source->set_filterMode(OrrinEngine::FilterMode::Bilinear);
    Reconstruct(source, destination, targets);
    // These are the three textures TakeTargets took; they can go back only now, after Reconstruct
    // has read them.
    RenderTexture::ReleaseTemporary(targets.velocity);
    RenderTexture::ReleaseTemporary(targets.tileMax);
    RenderTexture::ReleaseTemporary(targets.neighbourMax);
}

// Takes the three temporary textures of a frame and settles the blur radius. The caller owns the
// textures and must release them.
CameraMotionBlur::BlurTargets CameraMotionBlur::TakeTargets(Texture* source)
{
    using OrrinEngine::RenderTextureFormat;
    // A velocity needs two components, so the two-channel half-float format is preferred and the
    // four-channel one is the substitute.
    const RenderTextureFormat format =
        OrrinEngine::SystemInfo::SupportsRenderTextureFormat(int32_t(RenderTextureFormat::RGHalf))
            ? RenderTextureFormat::RGHalf
            : RenderTextureFormat::ARGBHalf;
    // A setting of zero or less would otherwise end up as a divisor.
    const int32_t downsample = std::max(velocityDownsample, 1);
    BlurTargets targets;
    targets.velocity = RenderTexture::GetTemporary(divRoundUp(source->get_width(), downsample),
                                                   divRoundUp(source->get_height(), downsample), 0, format);
    // The limits are written back to the field, so they outlast this frame. The lower one keeps
    // the tile size from reaching zero: a setting of 0.5 becomes 2.
    maxVelocity = std::max(2.0f, maxVelocity);
    // Without its compute-class material the DX11 filter is the standard reconstruction, clamp included.
    targets.fallbackFromDX11 =
        filterType == MotionBlurFilter::ReconstructionDX11 && !Object::op_Implicit(dx11MotionBlurMaterial);
    if (filterType == MotionBlurFilter::Reconstruction || filterType == MotionBlurFilter::ReconstructionDisc ||
        targets.fallbackFromDX11)
        maxVelocity = std::min(maxVelocity, float(MAX_RADIUS));
    // The fraction is dropped, so a limit of 7.9 makes tiles of 7 velocity texels.
    const int32_t tileSize = int32_t(maxVelocity);
    const int32_t velWidth = targets.velocity->get_width();
    const int32_t tileWidth = divRoundUp(velWidth, tileSize);
    const int32_t tileHeight = divRoundUp(targets.velocity->get_height(), tileSize);
    // The radius is recomputed from the whole number of tiles and can be below the tile size. A
    // width of 1000 with tiles of 7 needs 143 tiles, and 1000 / 143 gives 6.
    targets.radius = velWidth / tileWidth;
    targets.tileMax = RenderTexture::GetTemporary(tileWidth, tileHeight, 0, format);
    targets.neighbourMax = RenderTexture::GetTemporary(tileWidth, tileHeight, 0, format);
    // Point sampling keeps a lookup from mixing the velocities of neighbouring texels or tiles.
    for (RenderTexture* t : {targets.velocity, targets.tileMax, targets.neighbourMax})
        t->set_filterMode(OrrinEngine::FilterMode::Point);
    if (Object::op_Implicit(noiseTexture))
        noiseTexture->set_filterMode(OrrinEngine::FilterMode::Point);
    // Blur samples can fall outside the frame; clamping repeats the border there instead of
    // wrapping round to the opposite side.
    for (RenderTexture* t : {source, targets.velocity, targets.neighbourMax, targets.tileMax})
        t->set_wrapMode(OrrinEngine::TextureWrapMode::Clamp);
    return targets;
}

// Needs currentViewProjMat to be this frame's and prevViewProjMat to be still the older one.
void CameraMotionBlur::SetBlurParameters(const BlurTargets& targets)
{
    const OrrinEngine::Matrix4x4 inverse = OrrinEngine::Matrix4x4::Inverse(currentViewProjMat);
    ScriptRuntime::Ref<Material> blur(motionBlurMaterial);
    blur->SetMatrix(ScriptRuntime::Literal<"_InvViewProj">(), inverse);
    blur->SetMatrix(ScriptRuntime::Literal<"_PrevViewProj">(), prevViewProjMat);
    // Goes from the current clip space to the world and on to the previous clip space in one
    // matrix, so a shader can find where a point was with one multiplication.
    blur->SetMatrix(ScriptRuntime::Literal<"_ToPrevViewProjCombined">(), prevViewProjMat * inverse);
    blur->SetFloat(ScriptRuntime::Literal<"_MaxVelocity">(), float(targets.radius));
    blur->SetFloat(ScriptRuntime::Literal<"_MaxRadiusOrKInPaper">(), float(targets.radius));
    blur->SetFloat(ScriptRuntime::Literal<"_MinVelocity">(), minVelocity);
    blur->SetFloat(ScriptRuntime::Literal<"_VelocityScale">(), velocityScale);
    blur->SetFloat(ScriptRuntime::Literal<"_Jitter">(), jitter);
    blur->SetTexture(ScriptRuntime::Literal<"_NoiseTex">(), noiseTexture);
    blur->SetTexture(ScriptRuntime::Literal<"_VelTex">(), targets.velocity);
    blur->SetTexture(ScriptRuntime::Literal<"_NeighbourMaxTex">(), targets.neighbourMax);
    blur->SetTexture(ScriptRuntime::Literal<"_TileTexDebug">(), targets.tileMax);
    if (!preview)
        return;
    // The preview blurs as if the camera had moved by the preview scale since the last frame.
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = CameraMotionBlurCamera(this);
    const OrrinEngine::Matrix4x4 view = camera->get_worldToCameraMatrix();
    OrrinEngine::Matrix4x4 offset = OrrinEngine::Matrix4x4::get_identity();
    // The offset is applied between view and projection, so it shifts along the camera's own axes.
    // A previewScale of (3, 0, 0) moves the view by about one unit sideways.
    offset.SetTRS(previewScale * 0.3333f, OrrinEngine::Quaternion::get_identity(), Vector3(1, 1, 1));
    const OrrinEngine::Matrix4x4 projection =
        OrrinEngine::GL::GetGPUProjectionMatrix(camera->get_projectionMatrix(), true);
    prevViewProjMat = projection * offset * view;
    // Replaces the two matrices set above, which were built from the real previous frame.
    blur->SetMatrix(ScriptRuntime::Literal<"_PrevViewProj">(), prevViewProjMat);
    blur->SetMatrix(ScriptRuntime::Literal<"_ToPrevViewProjCombined">(), prevViewProjMat * inverse);
}

// For most filters this fills the velocity texture. For CameraMotion it sets only a vector on the
// material, which the later blit of the frame uses.
void CameraMotionBlur::WriteVelocities(Texture* source, const BlurTargets& targets)
{
    if (filterType != MotionBlurFilter::CameraMotion)
    {
        Graphics::Blit(source, targets.velocity, motionBlurMaterial, 0);
        // Drawn after the full-frame pass so that the replacement shader's output lands on top of
        // the camera velocities, for objects in the chosen layers alone.
        if (excludeLayers.get_value() != 0)
        {
            ScriptRuntime::Ref<OrrinEngine::Camera> hidden = GetTmpCam();
            if (Object::op_Implicit(hidden) && Object::op_Implicit(replacementClear) &&
                replacementClear->get_isSupported())
            {
                hidden->set_targetTexture(targets.velocity);
                hidden->set_cullingMask(excludeLayers.get_value());
                hidden->RenderWithShader(replacementClear, ScriptRuntime::Literal<"">());
            }
        }
        return;
    }
    // The whole frame blurs in one direction, from how the camera turned and moved since the last frame.
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = CameraMotionBlurCamera(this);
    ScriptRuntime::Ref<OrrinEngine::Transform> eye = get_transform();
    // This is 1 when the camera is level and 0 when its up axis is horizontal, as when looking
    // straight down. It divides the yaw term between the y and z components below.
    const float up = Vector3::Dot(eye->get_up(), Vector3(0, 1, 0));
    // Points from the present position back to the remembered one, so a forward move gives a
    // negative product with the forward axis.
    const Vector3 distance = prevFramePos - eye->get_position();
    const float distanceLength = distance.get_magnitude();
    const float width = float(source->get_width());
    const float fov = camera->get_fieldOfView();
    // Turns an angle into a length relative to the frame width. Three degrees at a field of view
    // of 60 and a width of 1920 give 3 / 60 * 1440 = 72.
    const float pitch = Vector3::Angle(eye->get_up(), prevFrameUp) / fov * (width * 0.75f);
    const float yaw = Vector3::Angle(eye->get_forward(), prevFrameForward) / fov * (width * 0.75f);
    Vector4 packed(rotationScale * pitch, rotationScale * up * yaw, rotationScale * (1.0f - up) * yaw, 0.0f);
    // Skips the movement terms if the camera stood still or the scale is zero or negative, leaving
    // rotation alone.
    if (distanceLength > FLT_MIN && movementScale > FLT_MIN)
    {
        // A remaining distance of 0.01 straight ahead at a width of 1920 gives -9.6 times
        // movementScale.
        packed.w = movementScale * Vector3::Dot(eye->get_forward(), distance) * (width * 0.5f);
        packed.x += movementScale * Vector3::Dot(eye->get_up(), distance) * (width * 0.5f);
        packed.y += movementScale * Vector3::Dot(eye->get_right(), distance) * (width * 0.5f);
    }
    // The preview discards the measured motion. Its y scale goes to the first component and x to
    // the second, matching pitch and yaw; a scale of 1 at a field of view of 60 gives 30.
    if (preview)
        packed = Vector4(previewScale.y, previewScale.x, 0.0f, previewScale.z) * 0.5f * fov;
    ScriptRuntime::Ref<Material>(motionBlurMaterial)->SetVector(ScriptRuntime::Literal<"_BlurDirectionPacked">(), packed);
}

// Picks the final passes, with the velocity display taking precedence over the filter. Any filter
// not named in a branch ends in pass 5.
void CameraMotionBlur::Reconstruct(Texture* source, Texture* destination, const BlurTargets& targets)
{
    ScriptRuntime::Ref<Material> blur(motionBlurMaterial);
    // Keeps the depth softness above zero even if the field is set to zero or less.
    const float softZ = std::max(0.00025f, softZDistance);
    if (showVelocity)
    {
        blur->SetFloat(ScriptRuntime::Literal<"_DisplayVelocityScale">(), showVelocityScale);
        Graphics::Blit(targets.velocity, destination, motionBlurMaterial, 1);
    }
    else if (filterType == MotionBlurFilter::ReconstructionDX11 && !targets.fallbackFromDX11)
    {
        // This material has its own parameters, so the values SetBlurParameters gave to the other
        // one are set again here.
        ScriptRuntime::Ref<Material> compute(dx11MotionBlurMaterial);
        compute->SetFloat(ScriptRuntime::Literal<"_MinVelocity">(), minVelocity);
        compute->SetFloat(ScriptRuntime::Literal<"_VelocityScale">(), velocityScale);
        compute->SetFloat(ScriptRuntime::Literal<"_Jitter">(), jitter);
        compute->SetTexture(ScriptRuntime::Literal<"_NoiseTex">(), noiseTexture);
        compute->SetTexture(ScriptRuntime::Literal<"_VelTex">(), targets.velocity);
        compute->SetTexture(ScriptRuntime::Literal<"_NeighbourMaxTex">(), targets.neighbourMax);
        compute->SetFloat(ScriptRuntime::Literal<"_SoftZDistance">(), softZ);
        compute->SetFloat(ScriptRuntime::Literal<"_MaxRadiusOrKInPaper">(), float(targets.radius));
        // Each blit reads the previous one's target: velocities to tiles, tiles to neighbourhoods,
        // and then the frame itself, which uses the neighbourhood texture set above.
        Graphics::Blit(targets.velocity, targets.tileMax, dx11MotionBlurMaterial, 0);
        Graphics::Blit(targets.tileMax, targets.neighbourMax, dx11MotionBlurMaterial, 1);
        Graphics::Blit(source, destination, dx11MotionBlurMaterial, 2);
    }
    else if (filterType == MotionBlurFilter::Reconstruction || targets.fallbackFromDX11 ||
             filterType == MotionBlurFilter::ReconstructionDisc)
    {
        blur->SetFloat(ScriptRuntime::Literal<"_SoftZDistance">(), softZ);
        // The same chain on the standard material, where the passes are numbered from 2.
        Graphics::Blit(targets.velocity, targets.tileMax, motionBlurMaterial, 2);
        Graphics::Blit(targets.tileMax, targets.neighbourMax, motionBlurMaterial, 3);
        // A DX11 filter that fell back isn't the disc variant, so it takes pass 4.
        Graphics::Blit(source, destination, motionBlurMaterial,
                       filterType == MotionBlurFilter::ReconstructionDisc ? 7 : 4);
    }
    else if (filterType == MotionBlurFilter::CameraMotion)
        Graphics::Blit(source, destination, motionBlurMaterial, 6);
    else
        Graphics::Blit(source, destination, motionBlurMaterial, 5);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, MotionBlurFilter, "", "CameraMotionBlur/MotionBlurFilter", Game::GetScriptImage,
                         GRUM_ENUM_MotionBlurFilter)

SCRIPT_DEFINE_CLASS(Game::CameraMotionBlur, Game::PostEffectsBase, "", "CameraMotionBlur", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Camera/Camera Motion Blur");
    using Self = Game::CameraMotionBlur;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    // Registered as a static field because TakeTargets uses it as one common limit, not a setting
    // per object.
    builder.StaticField<&Self::MAX_RADIUS>("MAX_RADIUS");
    SCRIPT_FIELD(filterType);
    SCRIPT_FIELD(preview);
    SCRIPT_FIELD(previewScale);
    SCRIPT_FIELD(movementScale);
    SCRIPT_FIELD(rotationScale);
    SCRIPT_FIELD(maxVelocity);
    SCRIPT_FIELD(minVelocity);
    SCRIPT_FIELD(velocityScale);
    SCRIPT_FIELD(softZDistance);
    SCRIPT_FIELD(velocityDownsample);
    SCRIPT_FIELD(excludeLayers);
    SCRIPT_FIELD(tmpCam, kFieldPrivate);
    SCRIPT_FIELD(shader);
    SCRIPT_FIELD(dx11MotionBlurShader);
    SCRIPT_FIELD(replacementClear);
    SCRIPT_FIELD(motionBlurMaterial, kFieldPrivate);
    SCRIPT_FIELD(dx11MotionBlurMaterial, kFieldPrivate);
    SCRIPT_FIELD(noiseTexture);
    SCRIPT_FIELD(jitter);
    SCRIPT_FIELD(showVelocity);
    SCRIPT_FIELD(showVelocityScale);
    SCRIPT_FIELD(currentViewProjMat, kFieldPrivate);
    SCRIPT_FIELD(prevViewProjMat, kFieldPrivate);
    SCRIPT_FIELD(prevFrameCount, kFieldPrivate);
    SCRIPT_FIELD(wasActive, kFieldPrivate);
    SCRIPT_FIELD(prevFrameForward, kFieldPrivate);
    SCRIPT_FIELD(prevFrameRight, kFieldPrivate);
    SCRIPT_FIELD(prevFrameUp, kFieldPrivate);
    SCRIPT_FIELD(prevFramePos, kFieldPrivate);
    // The runtime knows these methods by the names in quotes; the C++ names carry a suffix because
    // the plain names belong to the calls made above, such as CheckResources.
    builder.Override<&Self::OnEnableOverride>("OnEnable");
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    builder.Override<&Self::StartOverride>("Start");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnRenderImage);
    // The bodies are registered as virtual methods under the names that the code above calls, so a
    // derived script class can replace one and still be reached from OnRenderImage.
    builder.Virtual<&Self::BaseRemember>("Remember");
    builder.Virtual<&Self::BaseGetTmpCam>("GetTmpCam");
    builder.Virtual<&Self::BaseStartFrame>("StartFrame");
    builder.Virtual<&Self::BaseDivRoundUp>("divRoundUp");
    SCRIPT_METHOD(CalculateViewProjection);
}
