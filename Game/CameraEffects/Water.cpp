/*
 * Renders the mirrored and the see-through view for a water surface and scrolls its waves. When a
 * camera is about to draw the water, OnWillRenderObject settles the mode, gets helper cameras and
 * textures from CreateWaterObjects, renders them with the near plane tilted onto the water, and
 * hands the images to the shared material. Update separately writes the wave offsets and matrices
 * to that material. Helper cameras are kept per viewing camera, the textures per water, and
 * OnDisable destroys both. A static flag shared by all waters stops these helper renders from
 * starting further ones.
 */
#include "Game/CameraEffects/Water.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Math.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Skybox.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/SystemInfo.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

namespace
{
using OrrinEngine::Camera;
using OrrinEngine::Material;
using OrrinEngine::Matrix4x4;
using OrrinEngine::Object;
using OrrinEngine::RenderTexture;
using OrrinEngine::Shader;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;
using System::String;

// Layer 4 is the engine's built-in "Water" layer: never drawn into the auxiliary images.
constexpr int32_t kWaterLayerBit = 1 << 4;

// Returns null when the renderer or its material is missing or destroyed, so callers need a single
// null test. The shared material is used, so no private copy is made.
Material* WaterMaterial(Water* water)
{
    auto* renderer = reinterpret_cast<OrrinEngine::Renderer*>(water->get_renderer());
    if (!Object::op_Implicit(renderer))
        return nullptr;
    auto* material = reinterpret_cast<Material*>(renderer->get_sharedMaterial());
    return Object::op_Implicit(material) ? material : nullptr;
}

// Creates a square target with a 16-bit depth buffer, which the helper camera needs for its scene.
// The instance id keeps the names of different waters apart. The caller owns the texture and must
// destroy it.
RenderTexture* WaterTexture(Water* water, const char* prefix, int32_t size)
{
    RenderTexture* texture = ScriptRuntime::New<RenderTexture>(size, size, 16);
    texture->set_name(String::Concat(String::New(prefix), ScriptRuntime::NumberToString(water->GetInstanceID())));
    texture->set_isPowerOfTwo(true);
    texture->set_hideFlags(OrrinEngine::HideFlags::DontSave);
    return texture;
}

// Creates a hidden game object with a camera for one pair of water and viewing camera, both ids
// being in its name. The caller stores it in a table, through which it is later destroyed.
Camera* WaterCamera(Water* water, const char* prefix, Camera* currentCamera)
{
    using OrrinEngine::GameObject;
    String* name = String::Concat(String::New(prefix), ScriptRuntime::NumberToString(water->GetInstanceID()),
                                  ScriptRuntime::Literal<" for ">(),
                                  ScriptRuntime::NumberToString(currentCamera->GetInstanceID()));
    ScriptRuntime::Ref<GameObject> go = ScriptRuntime::New<GameObject>(name);
    ScriptRuntime::Ref<Camera> camera = go->AddComponent<Camera>();
    // UpdateCameraModes fetches this component and uses it without a check, so it has to be added
    // here.
    go->AddComponent<OrrinEngine::Skybox>();
    // Disabled, the camera stays out of the normal frame and draws just when Render is called on
    // it.
    camera->set_enabled(false);
    ScriptRuntime::Ref<OrrinEngine::Transform> own = water->get_transform();
    go->get_transform()->set_position(own->get_position());
    go->get_transform()->set_rotation(own->get_rotation());
    go->AddComponent(ScriptRuntime::Literal<"FlareLayer">());
    // The flags hide the object and keep it out of saved scenes; the engine does not clean such
    // objects up on a scene change, so the tables must.
    go->set_hideFlags(OrrinEngine::HideFlags::HideAndDontSave);
    return camera;
}

// Entries whose key camera is gone, their auxiliary camera objects destroyed with them.
void WaterPruneTable(Water::CameraTable* table)
{
    // Dead keys are gathered first and removed afterwards, so the table is not altered while it is
    // being walked.
    auto* stale = ScriptRuntime::New<System::Collections::Generic::List<Camera*>>();
    table->ForEach(
        [&](Camera* key, Camera*)
        {
            if (!Object::op_Implicit(key))
                stale->Add(key);
        });
    for (int32_t i = 0; i < stale->get_Count(); ++i)
    {
        // The engine object behind the key is gone, but the script object remains and still finds
        // its entry.
        Camera* key = stale->get_Item(i);
        Camera* helper = table->get_Item(key);
        if (Object::op_Implicit(helper))
            Object::DestroyImmediate(helper->get_gameObject());
        table->Remove(key);
    }
}

// Destroys the helper objects during the walk and drops the entries after it. The table itself
// stays and can be filled again when the water is enabled.
void WaterDestroyTable(Water::CameraTable* table)
{
    table->ForEach(
        [](Camera*, Camera* helper)
        {
            if (Object::op_Implicit(helper))
                Object::DestroyImmediate(helper->get_gameObject());
        });
    table->Clear();
}

// Turns on the keyword for the mode and turns the other two off. Keywords are global to the
// shaders, so leaving one on from another water would mix variants.
void WaterKeywords(WaterMode mode)
{
    using ScriptRuntime::Literal;
    switch (mode)
    {
    case WaterMode::Simple:
        Shader::EnableKeyword(Literal<"WATER_SIMPLE">());
        Shader::DisableKeyword(Literal<"WATER_REFLECTIVE">());
        Shader::DisableKeyword(Literal<"WATER_REFRACTIVE">());
        break;
    case WaterMode::Reflective:
        Shader::DisableKeyword(Literal<"WATER_SIMPLE">());
        Shader::EnableKeyword(Literal<"WATER_REFLECTIVE">());
        Shader::DisableKeyword(Literal<"WATER_REFRACTIVE">());
        break;
    case WaterMode::Refractive:
        Shader::DisableKeyword(Literal<"WATER_SIMPLE">());
        Shader::DisableKeyword(Literal<"WATER_REFLECTIVE">());
        Shader::EnableKeyword(Literal<"WATER_REFRACTIVE">());
        break;
    }
}
} // namespace

// The tables exist from construction on, because pruning and teardown use them without a null
// check.
Water::Water()
    : m_ReflectionCameras(ScriptRuntime::New<CameraTable>()), m_RefractionCameras(ScriptRuntime::New<CameraTable>())
{
}

// The engine calls this for a camera about to draw the object, so it can run several times a frame
// with different current cameras. The images are rendered for that camera just before the water
// needs them.
void Water::OnWillRenderObject()
{
    auto* renderer = reinterpret_cast<OrrinEngine::Renderer*>(get_renderer());
    if (!get_enabled() || !Object::op_Implicit(renderer) || !Object::op_Implicit(renderer->get_sharedMaterial()) ||
        !renderer->get_enabled())
        return;
    ScriptRuntime::Ref<Camera> cam = Camera::get_current();
    if (!Object::op_Implicit(cam))
        return;
    // An auxiliary render drawing this or another water: never nest.
    if (s_InsideWater)
        return;
    // The early returns lie above this line. A return added between here and the reset at the end
    // would leave the flag set and stop the rendering of reflections for every water.
    s_InsideWater = true;

    // Must precede GetWaterMode, which reads this field both here and inside CreateWaterObjects.
    m_HardwareWaterSupport = FindHardwareWaterSupport();
    const WaterMode mode = GetWaterMode();
    Camera* reflectionCamera = nullptr;
    Camera* refractionCamera = nullptr;
    CreateWaterObjects(cam, reflectionCamera, refractionCamera);
    ScriptRuntime::Ref<Camera> reflection = reflectionCamera;
    ScriptRuntime::Ref<Camera> refraction = refractionCamera;

    const Vector3 pos = get_transform()->get_position();
    const Vector3 normal = get_transform()->get_up();

    // The light count is a global quality setting, so it is saved now and put back after both
    // helper renders.
    const int32_t oldPixelLightCount = OrrinEngine::QualitySettings::get_pixelLightCount();
    if (m_DisablePixelLights)
        OrrinEngine::QualitySettings::set_pixelLightCount(0);

    UpdateCameraModes(cam, reflection);
    UpdateCameraModes(cam, refraction);

    Material* material = reinterpret_cast<Material*>(renderer->get_sharedMaterial());
    // The modes are ordered, and Refractive passes this test as well: it gets a reflection and a
    // refraction.
    if (mode >= WaterMode::Reflective && Object::op_Implicit(reflection))
    {
        // The mirror plane is dot(normal, x) + d = 0, raised by the offset. For an upward normal,
        // a height of 3 and an offset of 0.5, d is -3.5 and the plane lies at height 3.5.
        const float d = -Vector3::Dot(normal, pos) - m_ClipPlaneOffset;
        const Vector4 plane(normal.x, normal.y, normal.z, d);
        Matrix4x4 reflectionMat = Matrix4x4::get_zero();
        CalculateReflectionMatrix(reflectionMat, plane);
        const Vector3 oldpos = cam->get_transform()->get_position();
        // The mirrored eye position: with the plane at height 3.5, a camera at height 5 lands at 7
        // - 5 = 2.
        const Vector3 newpos = reflectionMat.MultiplyPoint(oldpos);
        // The world is mirrored first and then seen through the original view, which equals
        // looking from the mirrored eye.
        reflection->set_worldToCameraMatrix(cam->get_worldToCameraMatrix() * reflectionMat);

        // Reads the view matrix back from the helper, so that matrix has to be set first. The sign
        // 1 keeps the side the normal points to, so things under the surface do not show up in the
        // reflection.
        const Vector4 clipPlane = CameraSpacePlane(reflection, pos, normal, 1.0f, m_ClipPlaneOffset);
        Matrix4x4 projection = cam->get_projectionMatrix();
        CalculateObliqueMatrix(projection, clipPlane);
        reflection->set_projectionMatrix(projection);

        // The water layer is masked out whatever the layer setting says.
        reflection->set_cullingMask(~kWaterLayerBit & m_ReflectLayers.m_Mask);
        reflection->set_targetTexture(m_ReflectionTexture);
        // Mirroring reverses the winding of triangles, so culling must be flipped or back faces
        // would be drawn in place of front ones. It is global state and is flipped back right
        // after the render.
        OrrinEngine::GL::SetRevertBackfacing(true);
        ScriptRuntime::Ref<OrrinEngine::Transform> moved = reflection->get_transform();
        moved->set_position(newpos);
        const Vector3 euler = cam->get_transform()->get_eulerAngles();
        // The pitch is negated to match the mirrored view: a camera looking 20 degrees down
        // becomes one looking 20 degrees up.
        moved->set_eulerAngles(Vector3(-euler.x, euler.y, euler.z));
        reflection->Render();
        moved->set_position(oldpos);
        OrrinEngine::GL::SetRevertBackfacing(false);
        // Set on the shared material, so the image is visible to whatever else uses that material
        // until the next one replaces it.
        material->SetTexture(ScriptRuntime::Literal<"_ReflectionTex">(), m_ReflectionTexture);
    }

    if (mode >= WaterMode::Refractive && Object::op_Implicit(refraction))
    {
        // Refraction looks from the real eye, so the view is taken over unmirrored and the winding
        // stays as it is.
        refraction->set_worldToCameraMatrix(cam->get_worldToCameraMatrix());
        // The sign -1 keeps the side beneath the surface, the opposite of the reflection.
        const Vector4 clipPlane = CameraSpacePlane(refraction, pos, normal, -1.0f, m_ClipPlaneOffset);
        Matrix4x4 projection = cam->get_projectionMatrix();
        CalculateObliqueMatrix(projection, clipPlane);
        refraction->set_projectionMatrix(projection);
        refraction->set_cullingMask(~kWaterLayerBit & m_RefractLayers.m_Mask);
        refraction->set_targetTexture(m_RefractionTexture);
        refraction->get_transform()->set_position(cam->get_transform()->get_position());
        refraction->get_transform()->set_rotation(cam->get_transform()->get_rotation());
        refraction->Render();
        material->SetTexture(ScriptRuntime::Literal<"_RefractionTex">(), m_RefractionTexture);
    }

    if (m_DisablePixelLights)
        OrrinEngine::QualitySettings::set_pixelLightCount(oldPixelLightCount);

    // Set last, so the keywords match this water's mode when its own draw follows.
    WaterKeywords(mode);
    s_InsideWater = false;
}

// Releases what CreateWaterObjects made. Cleared pointers and tables make the next visible frame
// build new ones, so disabling and enabling again works.
void Water::OnDisable()
{
    if (Object::op_Implicit(m_ReflectionTexture))
    {
        Object::DestroyImmediate(m_ReflectionTexture);
        m_ReflectionTexture = nullptr;
    }
    if (Object::op_Implicit(m_RefractionTexture))
    {
        Object::DestroyImmediate(m_RefractionTexture);
        m_RefractionTexture = nullptr;
    }
    WaterDestroyTable(m_ReflectionCameras);
    WaterDestroyTable(m_RefractionCameras);
}

// Runs once per frame, independent of the viewing camera, and needs just a live renderer and
// material.
void Water::Update()
{
    auto* renderer = reinterpret_cast<OrrinEngine::Renderer*>(get_renderer());
    if (!Object::op_Implicit(renderer))
        return;
    Material* material = reinterpret_cast<Material*>(renderer->get_sharedMaterial());
    if (!Object::op_Implicit(material))
        return;
    const Vector4 speed = material->GetVector(ScriptRuntime::Literal<"WaveSpeed">());
    const float w = material->GetFloat(ScriptRuntime::Literal<"_WaveScale">());
    // Two wave layers share the vector: x and y scale the first, z and w the second. A wave scale
    // of 0.1 gives 0.1, 0.1, 0.04 and 0.045, so the layers do not line up.
    const Vector4 scale4(w, w, w * 0.4f, w * 0.45f);
    const Vector4 offset = WaveOffset(speed, scale4, OrrinEngine::Time::get_timeSinceLevelLoad());
    material->SetVector(ScriptRuntime::Literal<"_WaveOffset">(), offset);
    material->SetVector(ScriptRuntime::Literal<"_WaveScale4">(), scale4);
    const Vector3 size = renderer->get_bounds().get_size();
    const OrrinEngine::Quaternion still = OrrinEngine::Quaternion::get_identity();
    // These matrices carry the same scroll and scale as the vectors, with the scale multiplied by
    // the object's world size. The x and z extents are used because the surface lies flat.
    material->SetMatrix(
        ScriptRuntime::Literal<"_WaveMatrix">(),
        Matrix4x4::TRS(Vector3(offset.x, offset.y, 0), still, Vector3(size.x * scale4.x, size.z * scale4.y, 1)));
    material->SetMatrix(
        ScriptRuntime::Literal<"_WaveMatrix2">(),
        Matrix4x4::TRS(Vector3(offset.z, offset.w, 0), still, Vector3(size.x * scale4.z, size.z * scale4.w, 1)));
}

// Turns speed, scale and time into four scroll offsets, dropping whole periods so that the numbers
// stay small however long the level runs.
Vector4 Water::WaveOffset(Vector4 speed, Vector4 scale4, double seconds)
{
    const double t = seconds / 20.0;
    // The product in single precision, the scroll in double, as the stored wave settings expect.
    const auto wave = [t](float speedPart, float scalePart)
    {
        const float product = speedPart * scalePart;
        // The remainder is taken from the nearest integer and lies between -0.5 and 0.5. With
        // speed 10, scale 0.1 and 14 seconds, 1 * 0.7 gives -0.3, which for a repeating texture is
        // the same place as 0.7.
        return float(System::Math::IEEERemainder(double(product) * t, 1.0));
    };
    return Vector4(wave(speed.x, scale4.x), wave(speed.y, scale4.y), wave(speed.z, scale4.z), wave(speed.w, scale4.w));
}

// Finds the highest mode that the platform and the material allow. The material states its ability
// in the WATERMODE tag; a missing or different tag counts as Simple, as does a missing renderer or
// material.
WaterMode Water::FindHardwareWaterSupport()
{
    if (!OrrinEngine::SystemInfo::get_supportsRenderTextures() || !Object::op_Implicit(get_renderer()))
        return WaterMode::Simple;
    Material* material = WaterMaterial(this);
    if (!material)
        return WaterMode::Simple;
    String* tag = material->GetTag(ScriptRuntime::Literal<"WATERMODE">(), false);
    if (String::op_Equality(tag, ScriptRuntime::Literal<"Refractive">()))
        return WaterMode::Refractive;
    if (String::op_Equality(tag, ScriptRuntime::Literal<"Reflective">()))
        return WaterMode::Reflective;
    return WaterMode::Simple;
}

// The lower of the supported and the requested mode wins: a request for Refractive on a Reflective
// material gives Reflective.
WaterMode Water::GetWaterMode()
{
    return m_HardwareWaterSupport < m_WaterMode ? m_HardwareWaterSupport : m_WaterMode;
}

// Makes or reuses what the current mode needs for this viewing camera. An output stays null when
// its image is not wanted: both for Simple, the refraction camera for Reflective. The caller tests
// for that.
void Water::CreateWaterObjects(Camera* currentCamera, Camera*& reflectionCamera, Camera*& refractionCamera)
{
    reflectionCamera = nullptr;
    refractionCamera = nullptr;
    // Runs before the early return, so helpers of destroyed cameras are cleared even after a
    // switch to Simple.
    PruneDestroyedCameras();
    const WaterMode mode = GetWaterMode();
    if (mode == WaterMode::Simple)
        return;

    // One texture serves all viewing cameras, since it is redrawn before each use. A changed size
    // setting replaces it; the remembered size is what reveals the change.
    if (!Object::op_Implicit(m_ReflectionTexture) || m_OldReflectionTextureSize != m_TextureSize)
    {
        if (Object::op_Implicit(m_ReflectionTexture))
            Object::DestroyImmediate(m_ReflectionTexture);
        m_ReflectionTexture = WaterTexture(this, "__WaterReflection", m_TextureSize);
        m_OldReflectionTextureSize = m_TextureSize;
    }
    // A table entry may outlive its helper object, so a found camera is also checked for being
    // alive; the new one then overwrites the entry.
    if (!m_ReflectionCameras->TryGetValue(currentCamera, reflectionCamera) || !Object::op_Implicit(reflectionCamera))
    {
        reflectionCamera = WaterCamera(this, "Water Refl Camera id", currentCamera);
        m_ReflectionCameras->set_Item(currentCamera, reflectionCamera);
    }

    if (mode >= WaterMode::Refractive)
    {
        // The refraction image follows the same size rule but remembers its own size, because it
        // may be created long after the reflection texture.
        if (!Object::op_Implicit(m_RefractionTexture) || m_OldRefractionTextureSize != m_TextureSize)
        {
            if (Object::op_Implicit(m_RefractionTexture))
                Object::DestroyImmediate(m_RefractionTexture);
            m_RefractionTexture = WaterTexture(this, "__WaterRefraction", m_TextureSize);
            m_OldRefractionTextureSize = m_TextureSize;
        }
        if (!m_RefractionCameras->TryGetValue(currentCamera, refractionCamera) ||
            !Object::op_Implicit(refractionCamera))
        {
            refractionCamera = WaterCamera(this, "Water Refr Camera id", currentCamera);
            m_RefractionCameras->set_Item(currentCamera, refractionCamera);
        }
    }
}

void Water::PruneDestroyedCameras()
{
    WaterPruneTable(m_ReflectionCameras);
    WaterPruneTable(m_RefractionCameras);
}

// Copies the settings that decide how the scene looks, but not the view or the layer mask, which
// the caller sets per image. A null dest is accepted because modes without that image leave it
// null; src must be live.
void Water::UpdateCameraModes(Camera* src, Camera* dest)
{
    if (!Object::op_Implicit(dest))
        return;
    dest->set_clearFlags(src->get_clearFlags());
    dest->set_backgroundColor(src->get_backgroundColor());
    // The sky component matters just when the source clears to a skybox. If the source has no sky
    // material of its own, the helper's is disabled so that an old one does not stay in use.
    if (src->get_clearFlags() == OrrinEngine::CameraClearFlags::Skybox)
    {
        ScriptRuntime::Ref<OrrinEngine::Skybox> sky = src->GetComponent<OrrinEngine::Skybox>();
        ScriptRuntime::Ref<OrrinEngine::Skybox> mysky = dest->GetComponent<OrrinEngine::Skybox>();
        if (!Object::op_Implicit(sky) || !Object::op_Implicit(sky->get_material()))
            mysky->set_enabled(false);
        else
        {
            mysky->set_enabled(true);
            mysky->set_material(sky->get_material());
        }
    }
    dest->set_farClipPlane(src->get_farClipPlane());
    dest->set_nearClipPlane(src->get_nearClipPlane());
    dest->set_orthographic(src->get_orthographic());
    dest->set_fieldOfView(src->get_fieldOfView());
    dest->set_aspect(src->get_aspect());
    dest->set_orthographicSize(src->get_orthographicSize());
}

// Fills m with the reflection across plane p, whose xyz is the normal and w the distance term: the
// identity minus twice the normal times itself, with a shift of -2 * w * normal. The normal must
// have unit length, or the result also scales. All sixteen elements are written.
void Water::CalculateReflectionMatrix(Matrix4x4& m, Vector4 p)
{
    m.m00 = 1.0f - 2.0f * p.x * p.x;
    m.m01 = -2.0f * p.x * p.y;
    m.m02 = -2.0f * p.x * p.z;
    m.m03 = -2.0f * p.w * p.x;
    m.m10 = -2.0f * p.y * p.x;
    m.m11 = 1.0f - 2.0f * p.y * p.y;
    m.m12 = -2.0f * p.y * p.z;
    m.m13 = -2.0f * p.w * p.y;
    m.m20 = -2.0f * p.z * p.x;
    m.m21 = -2.0f * p.z * p.y;
    m.m22 = 1.0f - 2.0f * p.z * p.z;
    m.m23 = -2.0f * p.w * p.z;
    m.m30 = 0.0f;
    m.m31 = 0.0f;
    m.m32 = 0.0f;
    m.m33 = 1.0f;
}

// Expresses the water plane in the space of cam, with the normal in xyz and the distance term in
// w. Points where the plane equation is positive are kept, so sideSign chooses the half to draw.
Vector4 Water::CameraSpacePlane(Camera* cam, Vector3 pos, Vector3 normal, float sideSign, float clipPlaneOffset)
{
    const Vector3 offsetPos = pos + normal * clipPlaneOffset;
    const Matrix4x4 view = cam->get_worldToCameraMatrix();
    const Vector3 cpos = view.MultiplyPoint(offsetPos);
    // Directions are transformed without the translation, then brought back to unit length before
    // the sign is applied.
    const Vector3 cnormal = view.MultiplyVector(normal).get_normalized() * sideSign;
    return Vector4(cnormal.x, cnormal.y, cnormal.z, -Vector3::Dot(cpos, cnormal));
}

// Replaces the near plane of the projection with clipPlane, so geometry on the wrong side of the
// water is clipped at no extra cost. The plane must be in camera space. Depth values change with
// it, while the screen positions stay the same.
void Water::CalculateObliqueMatrix(Matrix4x4& projection, Vector4 clipPlane)
{
    // The far corner of the view volume on the side the plane faces, brought back from clip space
    // to camera space.
    const Vector4 q = projection.get_inverse() * Vector4(sgn(clipPlane.x), sgn(clipPlane.y), 1.0f, 1.0f);
    // With this scale the plane's product with q is 2. At that corner w is 1, so depth comes out
    // as 2 - 1 = 1 and the far plane still passes through it.
    const float scale = 2.0f / Vector4::Dot(clipPlane, q);
    const Vector4 c(clipPlane.x * scale, clipPlane.y * scale, clipPlane.z * scale, clipPlane.w * scale);
    // Elements are numbered by column, so 2, 6, 10 and 14 form the depth row and 3, 7, 11 and 15
    // the w row. Subtracting the w row makes depth + w equal the plane equation, whose zero is
    // where near clipping happens.
    projection.set_Item(2, c.x - projection.get_Item(3));
    projection.set_Item(6, c.y - projection.get_Item(7));
    projection.set_Item(10, c.z - projection.get_Item(11));
    projection.set_Item(14, c.w - projection.get_Item(15));
}

} // namespace Game

SCRIPT_DEFINE_ENUM_TABLE(Game, WaterMode, "", "Water/WaterMode", Game::GetScriptImage, GRUM_ENUM_WaterMode)

SCRIPT_DEFINE_CLASS(Game::Water, OrrinEngine::ScriptBehaviour, "", "Water", Game::GetScriptImage)
{
    using Self = Game::Water;
    using ScriptRuntime::kFieldPrivate;
    builder.Constructor<>();
    // Registered as static, because the nesting guard has to be seen by other waters too.
    builder.StaticField<&Self::s_InsideWater>("s_InsideWater");
    SCRIPT_FIELD(m_WaterMode);
    SCRIPT_FIELD(m_DisablePixelLights);
    SCRIPT_FIELD(m_TextureSize);
    SCRIPT_FIELD(m_ClipPlaneOffset);
    SCRIPT_FIELD(m_ReflectLayers);
    SCRIPT_FIELD(m_RefractLayers);
    // From here to the old texture sizes the fields are working state rather than settings, hence
    // the private flag.
    SCRIPT_FIELD(m_ReflectionCameras, kFieldPrivate);
    SCRIPT_FIELD(m_RefractionCameras, kFieldPrivate);
    SCRIPT_FIELD(m_ReflectionTexture, kFieldPrivate);
    SCRIPT_FIELD(m_RefractionTexture, kFieldPrivate);
    SCRIPT_FIELD(m_HardwareWaterSupport, kFieldPrivate);
    SCRIPT_FIELD(m_OldReflectionTextureSize, kFieldPrivate);
    SCRIPT_FIELD(m_OldRefractionTextureSize, kFieldPrivate);
    SCRIPT_METHOD(OnWillRenderObject);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(FindHardwareWaterSupport);
    SCRIPT_METHOD(GetWaterMode);
    SCRIPT_METHOD(UpdateCameraModes);
}
