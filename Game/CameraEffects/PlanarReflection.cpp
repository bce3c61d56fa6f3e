/*
 * Draws the scene mirrored in the water plane and hands the picture to the water's material. A
 * tile about to be drawn calls WaterTileBeingRendered, which goes through RenderHelpCameras to
 * RenderReflectionFor and then binds the reflection camera's target texture. The helperCameras
 * table carries the state between tiles: a camera marked true is skipped until LateUpdate empties
 * the table. Start has to find the material first, since without it the reflection is rendered but
 * bound to nothing. The plane maths is delegated to Water.
 */
#include "Game/CameraEffects/PlanarReflection.h"

#include "Game/CameraEffects/Water.h"
#include "Game/CameraEffects/WaterBase.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Skybox.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

namespace
{
using OrrinEngine::Camera;
using OrrinEngine::CameraClearFlags;
using OrrinEngine::Color;
using OrrinEngine::Matrix4x4;
using OrrinEngine::Object;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;
using System::String;

// The mask without the layer named "Water" (an unknown name, -1, clears bit 31).
int32_t PlanarReflectionMask(OrrinEngine::LayerMask mask)
{
    // Water is taken out so that the surface does not show up in its own reflection. For a layer
    // numbered 4 the bit is 0x10, and a mask of 0xFF becomes 0xEF. The shift is unsigned so that
    // bit 31 is well defined.
    const int32_t layer = OrrinEngine::LayerMask::NameToLayer(ScriptRuntime::Literal<"Water">());
    const int32_t bit = int32_t(uint32_t(1) << uint32_t(layer & 31));
    return mask.m_Mask & ~bit;
}

// Negates the pitch and keeps yaw and roll: a camera looking 30 degrees down gets a reflection
// camera looking 30 degrees up. This sets the transform alone; the view used for drawing is given
// as a matrix in RenderReflectionFor.
void PlanarReflectionMirrorAngles(Camera* cam, Camera* reflectCamera)
{
    const Vector3 e = cam->get_transform()->get_eulerAngles();
    reflectCamera->get_transform()->set_eulerAngles(Vector3(-e.x, e.y, e.z));
}
} // namespace

PlanarReflection::PlanarReflection() : reflectionSampler(ScriptRuntime::Literal<"_ReflectionTex">())
{
}

// The material is read once, so a different one assigned to the WaterBase later is not picked up
// here. An object without a WaterBase raises the script's null reference exception.
void PlanarReflection::Start()
{
    WaterBase* settings = get_gameObject()->GetComponent<WaterBase>();
    if (!Object::op_Implicit(settings))
        ScriptRuntime::RaiseNullReferenceException();
    sharedMaterial = settings->sharedMaterial;
}

// The two keywords are global shader state and are switched as a pair, so that one water variant
// is on at a time; OnDisable swaps them back.
void PlanarReflection::OnEnable()
{
    OrrinEngine::Shader::EnableKeyword(ScriptRuntime::Literal<"WATER_REFLECTIVE">());
    OrrinEngine::Shader::DisableKeyword(ScriptRuntime::Literal<"WATER_SIMPLE">());
}

void PlanarReflection::OnDisable()
{
    OrrinEngine::Shader::EnableKeyword(ScriptRuntime::Literal<"WATER_SIMPLE">());
    OrrinEngine::Shader::DisableKeyword(ScriptRuntime::Literal<"WATER_REFLECTIVE">());
}

void PlanarReflection::LateUpdate()
{
    // Forgetting the marks makes the next tile of each camera render a fresh reflection; otherwise
    // the picture would stay as it was first drawn. The table does not exist before the first
    // tile.
    if (helperCameras)
        helperCameras->Clear();
}

void PlanarReflection::WaterTileBeingRendered(OrrinEngine::Transform*, Camera* currentCam)
{
    // The texture is bound even when the render was skipped because this camera had already been
    // served.
    RenderHelpCameras(currentCam);
    if (Object::op_Implicit(reflectionCamera) && Object::op_Implicit(sharedMaterial))
        sharedMaterial->SetTexture(reflectionSampler, reflectionCamera->get_targetTexture());
}

void PlanarReflection::RenderHelpCameras(Camera* currentCam)
{
    if (!helperCameras)
        helperCameras = ScriptRuntime::New<SeenCameras>();
    // The entry is added before it is read, because reading a key the dictionary lacks throws.
    if (!helperCameras->ContainsKey(currentCam))
        helperCameras->Add(currentCam, false);
    if (helperCameras->get_Item(currentCam))
        return;
    // Created for the first camera that comes and reused for later ones, so the texture keeps the
    // size derived from that first camera.
    if (!Object::op_Implicit(reflectionCamera))
        reflectionCamera = CreateReflectionCameraFor(currentCam);
    RenderReflectionFor(currentCam, reflectionCamera);
    helperCameras->set_Item(currentCam, true);
}

Camera* PlanarReflection::CreateReflectionCameraFor(Camera* cam)
{
    using OrrinEngine::GameObject;
    String* name =
        String::Concat(get_gameObject()->get_name(), ScriptRuntime::Literal<"Reflection">(), cam->get_name());
    // Looking the object up by name first reuses a reflection camera that already exists for this
    // pair of water and camera. An object found this way may lack a Camera, hence the second check
    // below.
    ScriptRuntime::Ref<GameObject> go = GameObject::Find(name);
    if (!Object::op_Implicit(go))
    {
        go = ScriptRuntime::New<GameObject>(name);
        go->AddComponent<Camera>();
    }
    if (!Object::op_Implicit(go->GetComponent<Camera>().Get()))
        go->AddComponent<Camera>();
    ScriptRuntime::Ref<Camera> reflectCamera = go->GetComponent<Camera>();
    reflectCamera->set_backgroundColor(clearColor);
    reflectCamera->set_clearFlags(reflectSkybox ? CameraClearFlags::Skybox : CameraClearFlags::SolidColor);
    // This call also sets a black background, which lasts until RenderReflectionFor puts
    // clearColor back before rendering.
    SetStandardCameraParameter(reflectCamera, reflectionMask);
    if (!Object::op_Implicit(reflectCamera->get_targetTexture()))
        reflectCamera->set_targetTexture(CreateTextureFor(cam));
    return reflectCamera;
}

void PlanarReflection::SetStandardCameraParameter(Camera* cam, OrrinEngine::LayerMask mask)
{
    cam->set_cullingMask(PlanarReflectionMask(mask));
    cam->set_backgroundColor(Color::get_black());
    // A disabled camera does not draw by itself in the frame; it draws when Render is called on
    // it.
    cam->set_enabled(false);
}

// Half the camera's size in each direction, rounded down: 1366 by 769 pixels gives 683 by 384. The
// third argument asks for a 24-bit depth buffer, which the mirrored scene needs for its own depth
// test.
OrrinEngine::RenderTexture* PlanarReflection::CreateTextureFor(Camera* cam)
{
    auto* texture = ScriptRuntime::New<OrrinEngine::RenderTexture>(
        OrrinEngine::Mathf::FloorToInt(cam->get_pixelWidth() * 0.5f),
        OrrinEngine::Mathf::FloorToInt(cam->get_pixelHeight() * 0.5f), 24);
    texture->set_hideFlags(OrrinEngine::HideFlags::DontSave);
    return texture;
}

// Resets the camera to a plain forward setup. RenderReflectionFor must call this before it sets
// the background and clear flags, because both are overwritten here.
void PlanarReflection::SaneCameraSettings(Camera* helperCam)
{
    helperCam->set_depthTextureMode(OrrinEngine::DepthTextureMode::None);
    helperCam->set_backgroundColor(Color::get_black());
    helperCam->set_clearFlags(CameraClearFlags::SolidColor);
    helperCam->set_renderingPath(OrrinEngine::RenderingPath::Forward);
}

void PlanarReflection::RenderReflectionFor(Camera* cam, Camera* reflectCamera)
{
    if (!Object::op_Implicit(reflectCamera))
        return;
    // A material that has no such texture property could not show the result, so the render is
    // saved. With no material at all the render still goes ahead.
    if (Object::op_Implicit(sharedMaterial) && !sharedMaterial->HasProperty(reflectionSampler))
        return;
    reflectCamera->set_cullingMask(PlanarReflectionMask(reflectionMask));
    SaneCameraSettings(reflectCamera);
    reflectCamera->set_backgroundColor(clearColor);
    reflectCamera->set_clearFlags(reflectSkybox ? CameraClearFlags::Skybox : CameraClearFlags::SolidColor);
    // A skybox component on the viewing camera is mirrored onto the reflection camera, so that
    // both show the same sky.
    if (reflectSkybox)
    {
        ScriptRuntime::Ref<OrrinEngine::Skybox> sky = cam->get_gameObject()->GetComponent<OrrinEngine::Skybox>();
        if (Object::op_Implicit(sky))
        {
            ScriptRuntime::Ref<OrrinEngine::Skybox> mine =
                reflectCamera->get_gameObject()->GetComponent<OrrinEngine::Skybox>();
            if (!Object::op_Implicit(mine))
                mine = reflectCamera->get_gameObject()->AddComponent<OrrinEngine::Skybox>();
            mine->set_material(sky->get_material());
        }
    }

    // Mirroring reverses the winding of triangles, so culling is inverted while the reflection is
    // drawn. It must be set back at the end, or later rendering would show the wrong faces.
    OrrinEngine::GL::SetRevertBackfacing(true);
    PlanarReflectionMirrorAngles(cam, reflectCamera);
    reflectCamera->get_transform()->set_position(cam->get_transform()->get_position());

    const Vector3 pos = get_transform()->get_position();
    const Vector3 normal = get_transform()->get_up();
    // The plane is stored as normal and d, with dot(normal, p) + d = 0 on it. For flat water at
    // height 2 and an offset of 0.07, d is -2.07, so the mirror lies at height 2.07 and an eye at
    // height 5 goes to -0.86.
    const float d = -Vector3::Dot(normal, pos) - clipPlaneOffset;
    const Vector4 plane(normal.x, normal.y, normal.z, d);
    const Matrix4x4 reflection = CalculateReflectionMatrix(Matrix4x4::get_zero(), plane);
    oldpos = cam->get_transform()->get_position();
    const Vector3 newpos = reflection.MultiplyPoint(oldpos);
    // World points are mirrored first and then seen through the original camera, which is why the
    // reflection stands on the right.
    reflectCamera->set_worldToCameraMatrix(cam->get_worldToCameraMatrix() * reflection);

    // Needs the view matrix set just above, since the plane is expressed in the reflection
    // camera's space. Using it as the near plane cuts off what lies below the water, which would
    // otherwise appear in the reflection.
    const Vector4 clipPlane = CameraSpacePlane(reflectCamera, pos, normal, 1.0f);
    reflectCamera->set_projectionMatrix(CalculateObliqueMatrix(cam->get_projectionMatrix(), clipPlane));

    reflectCamera->get_transform()->set_position(newpos);
    PlanarReflectionMirrorAngles(cam, reflectCamera);
    reflectCamera->Render();
    OrrinEngine::GL::SetRevertBackfacing(false);
}

// The matrix arrives by value, so Water fills in a local copy and the caller's matrix is
// untouched. CalculateObliqueMatrix works the same way.
Matrix4x4 PlanarReflection::CalculateReflectionMatrix(Matrix4x4 reflectionMat, Vector4 plane)
{
    Water::CalculateReflectionMatrix(reflectionMat, plane);
    return reflectionMat;
}

Vector4 PlanarReflection::CameraSpacePlane(Camera* cam, Vector3 pos, Vector3 normal, float sideSign)
{
    return Water::CameraSpacePlane(cam, pos, normal, sideSign, clipPlaneOffset);
}

Matrix4x4 PlanarReflection::CalculateObliqueMatrix(Matrix4x4 projection, Vector4 clipPlane)
{
    Water::CalculateObliqueMatrix(projection, clipPlane);
    return projection;
}

float PlanarReflection::sgn(float a)
{
    return Water::sgn(a);
}

} // namespace Game

SCRIPT_DEFINE_CLASS(Game::PlanarReflection, OrrinEngine::ScriptBehaviour, "", "PlanarReflection", Game::GetScriptImage)
{
    using ScriptRuntime::kFieldPrivate;
    builder.Constructor<>();
    SCRIPT_FIELD(reflectionMask);
    SCRIPT_FIELD(reflectSkybox);
    SCRIPT_FIELD(clearColor);
    SCRIPT_FIELD(reflectionSampler);
    SCRIPT_FIELD(clipPlaneOffset);
    // From here on the fields are working state, registered as private to scripts although the C++
    // class declares them public.
    SCRIPT_FIELD(oldpos, kFieldPrivate);
    SCRIPT_FIELD(reflectionCamera, kFieldPrivate);
    SCRIPT_FIELD(sharedMaterial, kFieldPrivate);
    SCRIPT_FIELD(helperCameras, kFieldPrivate);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(WaterTileBeingRendered);
    using ScriptRuntime::kMethodPrivate;
    SCRIPT_METHOD(RenderHelpCameras, kMethodPrivate);
    SCRIPT_METHOD(CreateReflectionCameraFor, kMethodPrivate);
    SCRIPT_METHOD(SetStandardCameraParameter, kMethodPrivate);
    SCRIPT_METHOD(CreateTextureFor, kMethodPrivate);
    SCRIPT_METHOD(RenderReflectionFor, kMethodPrivate);
    SCRIPT_METHOD(SaneCameraSettings, kMethodPrivate);
    SCRIPT_METHOD(CalculateReflectionMatrix, kMethodPrivate);
    SCRIPT_METHOD(CameraSpacePlane, kMethodPrivate);
    SCRIPT_METHOD(CalculateObliqueMatrix, kMethodPrivate);
    SCRIPT_METHOD(sgn, kMethodPrivate);
}
