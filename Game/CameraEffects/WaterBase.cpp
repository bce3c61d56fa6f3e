/*
 * Drives the tiled water's shader settings and passes each camera that draws a tile on to the
 * components that need it. On every update WaterBase turns its quality and edge blend fields into
 * a shader LOD cap and a keyword pair, while SpecularLighting writes the light's direction into
 * the same shared material. A tile looks up its owner's components at start and, when about to be
 * drawn, hands the current camera first to the reflection and then to WaterBase. The class
 * registrations for the script runtime follow at the end.
 */
#include "Game/CameraEffects/WaterBase.h"

#include "Game/CameraEffects/PlanarReflection.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/SystemInfo.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

namespace
{
using OrrinEngine::Camera;
using OrrinEngine::DepthTextureMode;
using OrrinEngine::Object;
using OrrinEngine::Shader;

// Adds the depth bit and keeps the modes already requested: a mode of 2 becomes 3, and 1 stays 1.
void WaterBaseAddDepth(Camera* camera)
{
    camera->set_depthTextureMode(DepthTextureMode(int32_t(camera->get_depthTextureMode()) | 1));
}

// The component of the tile's parent, or of the tile itself without one.
template <class T>
T* WaterBaseTileOwner(WaterTile* tile)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> own = tile->get_transform();
    OrrinEngine::Transform* parent = own->get_parent();
    // Looks no higher than the direct parent, so the components must sit there and not further up
    // the hierarchy.
    OrrinEngine::Transform* holder = Object::op_Implicit(parent) ? parent : own.Get();
    return holder->GetComponent<T>();
}

// Sets both halves of a keyword pair, so the result does not depend on which one was enabled
// before. The static Shader calls name no material, so the switch is not tied to sharedMaterial.
void WaterBaseSwitch(const char* on, const char* off)
{
    Shader::EnableKeyword(System::String::New(on));
    Shader::DisableKeyword(System::String::New(off));
}
} // namespace

void WaterBase::Update()
{
    if (Object::op_Implicit(sharedMaterial))
        UpdateShader();
}

void WaterBase::UpdateShader()
{
    OrrinEngine::Shader* shader = sharedMaterial->get_shader();
    if (!Object::op_Implicit(shader))
        ScriptRuntime::RaiseNullReferenceException();
    // The cap is set on the shader object, so it reaches other materials that use the same shader
    // too.
    if (waterQuality >= WaterQuality::High)
        shader->set_maximumLOD(501);
    else if (waterQuality >= WaterQuality::Medium)
        shader->set_maximumLOD(301);
    else
        shader->set_maximumLOD(201);
    // Clears the field itself rather than a local copy, so WaterTileBeingRendered stops asking
    // cameras for depth as well.
    if (!OrrinEngine::SystemInfo::SupportsRenderTextureFormat(int32_t(OrrinEngine::RenderTextureFormat::Depth)))
        edgeBlend = false;
    if (edgeBlend)
    {
        WaterBaseSwitch("WATER_EDGEBLEND_ON", "WATER_EDGEBLEND_OFF");
        ScriptRuntime::Ref<Camera> main = Camera::get_main();
        if (Object::op_Implicit(main))
            WaterBaseAddDepth(main);
    }
    else
        WaterBaseSwitch("WATER_EDGEBLEND_OFF", "WATER_EDGEBLEND_ON");
}

// UpdateShader asks only the main camera for depth; this covers whichever other camera is drawing
// a tile.
void WaterBase::WaterTileBeingRendered(OrrinEngine::Transform*, Camera* currentCam)
{
    if (Object::op_Implicit(currentCam) && edgeBlend)
        WaterBaseAddDepth(currentCam);
}

// Fills only references that are still null, so ones assigned beforehand are kept and not replaced
// by the owner's.
void WaterTile::AcquireComponents()
{
    if (!reflection)
        reflection = WaterBaseTileOwner<PlanarReflection>(this);
    if (!waterBase)
        waterBase = WaterBaseTileOwner<WaterBase>(this);
}

void WaterTile::OnWillRenderObject()
{
    if (Object::op_Implicit(reflection))
        reflection->WaterTileBeingRendered(get_transform(), Camera::get_current());
    if (Object::op_Implicit(waterBase))
        waterBase->WaterTileBeingRendered(get_transform(), Camera::get_current());
}

void SpecularLighting::Start()
{
    waterBase = get_gameObject()->GetComponent<WaterBase>();
}

// Repeats the lookup while there is no live WaterBase, so one added after Start is picked up.
// Without a light the method returns quietly, but a light without a WaterBase raises the null
// reference exception.
void SpecularLighting::Update()
{
    if (!Object::op_Implicit(waterBase))
        waterBase = get_gameObject()->GetComponent<WaterBase>();
    if (!Object::op_Implicit(specularLight))
        return;
    WaterBase* settings = waterBase;
    if (!Object::op_Implicit(settings))
        ScriptRuntime::RaiseNullReferenceException();
    if (!Object::op_Implicit(settings->sharedMaterial))
        return;
    const OrrinEngine::Vector3 f = specularLight->get_forward();
    // W is 0 because this is a direction, not a point: a light facing straight down gives (0, -1,
    // 0, 0).
    settings->sharedMaterial->SetVector(ScriptRuntime::Literal<"_WorldLightDir">(),
                                        OrrinEngine::Vector4(f.x, f.y, f.z, 0.0f));
}

// Puts the keyword pair in line with the component's enabled flag, so a component that begins
// disabled still switches displacement off.
void Displace::Awake()
{
    if (get_enabled())
        OnEnable();
    else
        OnDisable();
}

void Displace::OnEnable()
{
    WaterBaseSwitch("WATER_VERTEX_DISPLACEMENT_ON", "WATER_VERTEX_DISPLACEMENT_OFF");
}

void Displace::OnDisable()
{
    WaterBaseSwitch("WATER_VERTEX_DISPLACEMENT_OFF", "WATER_VERTEX_DISPLACEMENT_ON");
}

// The mesh must not be null, since both arrays are read from it here.
MeshContainer::MeshContainer(OrrinEngine::Mesh* m) : mesh(m), vertices(m->get_vertices()), normals(m->get_normals())
{
}

void MeshContainer::Update()
{
    mesh->set_vertices(vertices);
    mesh->set_normals(normals);
}

} // namespace Game

SCRIPT_DEFINE_ENUM_TABLE(Game, WaterQuality, "", "WaterQuality", Game::GetScriptImage, GRUM_ENUM_WaterQuality)

SCRIPT_DEFINE_CLASS(Game::WaterBase, OrrinEngine::ScriptBehaviour, "", "WaterBase", Game::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_FIELD(sharedMaterial);
    SCRIPT_FIELD(waterQuality);
    SCRIPT_FIELD(edgeBlend);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(UpdateShader);
    SCRIPT_METHOD(WaterTileBeingRendered);
}

SCRIPT_DEFINE_CLASS(Game::WaterTile, OrrinEngine::ScriptBehaviour, "", "WaterTile", Game::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_FIELD(reflection);
    SCRIPT_FIELD(waterBase);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(AcquireComponents);
    SCRIPT_METHOD(OnWillRenderObject);
}

SCRIPT_DEFINE_CLASS(Game::SpecularLighting, OrrinEngine::ScriptBehaviour, "", "SpecularLighting", Game::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_FIELD(specularLight);
    // Registered as private for scripts, although the C++ member is public.
    SCRIPT_FIELD(waterBase, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::Displace, OrrinEngine::ScriptBehaviour, "", "Displace", Game::GetScriptImage)
{
    using Self = Game::Displace;
    builder.Constructor<>();
    // Registered as virtual, while the C++ methods themselves are plain members.
    builder.Virtual<&Self::Awake>("Awake");
    builder.Virtual<&Self::OnEnable>("OnEnable");
    builder.Virtual<&Self::OnDisable>("OnDisable");
}

// Only the constructor is registered, as the keyword switching comes from Displace.
SCRIPT_DEFINE_CLASS(Game::GerstnerDisplace, Game::Displace, "", "GerstnerDisplace", Game::GetScriptImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(Game::MeshContainer, System::Object, "", "MeshContainer", Game::GetScriptImage)
{
    builder.Constructor<OrrinEngine::Mesh*>();
    SCRIPT_FIELD(mesh);
    SCRIPT_FIELD(vertices);
    SCRIPT_FIELD(normals);
    SCRIPT_METHOD(Update);
}
