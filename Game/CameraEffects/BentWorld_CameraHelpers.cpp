/*
 * Keeps a camera's clear colour and a mesh's culling bounds in line with the bent world. The
 * camera updater looks up its camera in Start and copies the fog colour from the global controller
 * to it on each Update. The bounds corrector finds its mesh in Start and records the unenlarged
 * bounds in a table shared by all correctors; Update applies the scale when it has changed, and
 * OnDisable writes the recorded bounds to the mesh. Start has to run before Update has a cube size
 * to work with.
 */
#include "Game/CameraEffects/BentWorld_CameraHelpers.h"

#include "Game/CameraEffects/BentWorld_GlobalController.h"
#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <unordered_map>

namespace Game
{

namespace
{
using OrrinEngine::Object;

// The unenlarged bounds of every mesh a corrector has started on, by instance id, for the whole process: a
// later corrector on a shared mesh must not take the bounds an earlier one enlarged.
std::unordered_map<int32_t, OrrinEngine::Bounds>* s_MeshBoundsCorrectorBounds = nullptr;

}

// The camera is looked up once; if the object has none, Update returns early each time.
void BentWorld_CameraUpdater::Start()
{
    cam = get_gameObject()->GetComponent<OrrinEngine::Camera>().Get();
}

void BentWorld_CameraUpdater::Update()
{
    BentWorld_GlobalController* world = BentWorld_GlobalController::get;
    // Cameras that clear to something other than a solid colour are left alone. With fog switched
    // off the background keeps whatever colour it last had.
    if (!ObjectAlive(cam) || cam->get_clearFlags() != OrrinEngine::CameraClearFlags::SolidColor ||
        !ObjectAlive(world) || !world->enableFog)
        return;
    cam->set_backgroundColor(world->_BW_Fog_Color_GLOBAL);
}

// Follows the choice made in Start but reads the shared mesh afresh. Before Start both component
// pointers are null, so the result is null.
OrrinEngine::Mesh* BentWorld_MeshBoundsCorrector::ChosenMesh()
{
    if (bIsSkinned)
        return ObjectAlive(skinnedMeshRenderer) ? skinnedMeshRenderer->get_sharedMesh() : nullptr;
    return ObjectAlive(meshFilter) ? meshFilter->get_sharedMesh() : nullptr;
}

// Picks the mesh, fetches or records its original bounds and derives the cube that Update scales.
// A mesh filter with a mesh wins over a skinned renderer.
void BentWorld_MeshBoundsCorrector::Start()
{
    // Created by the first corrector to start and not deleted here, so the recorded bounds outlive
    // the correctors.
    if (s_MeshBoundsCorrectorBounds == nullptr)
        s_MeshBoundsCorrectorBounds = new std::unordered_map<int32_t, OrrinEngine::Bounds>();
    ScriptRuntime::Ref<OrrinEngine::GameObject> owner = get_gameObject();
    meshFilter = owner->GetComponent<OrrinEngine::MeshFilter>().Get();
    skinnedMeshRenderer = owner->GetComponent<OrrinEngine::SkinnedMeshRenderer>().Get();
    OrrinEngine::Mesh* mesh = nullptr;
    if (ObjectAlive(meshFilter) && ObjectAlive(meshFilter->get_sharedMesh()))
    {
        mesh = meshFilter->get_sharedMesh();
        bIsSkinned = false;
    }
    else if (ObjectAlive(skinnedMeshRenderer) && ObjectAlive(skinnedMeshRenderer->get_sharedMesh()))
    {
        mesh = skinnedMeshRenderer->get_sharedMesh();
        bIsSkinned = true;
    }
    if (mesh == nullptr)
    {
        OrrinEngine::Debug::LogWarning(System::String::Concat(ScriptRuntime::Literal<"Bent World: ">(),
                                                              owner->get_name(),
                                                              ScriptRuntime::Literal<" has no mesh.">()));
        // Without a mesh there is nothing to correct, so the component turns itself off after the
        // warning.
        set_enabled(false);
        currentMeshBoundsScale = 0;
        return;
    }
    const int32_t id = mesh->GetInstanceID();
    auto found = s_MeshBoundsCorrectorBounds->find(id);
    // A known id means an earlier corrector may already have enlarged this mesh, so its current
    // bounds cannot be taken as the original ones.
    if (found != s_MeshBoundsCorrectorBounds->end())
        origBounds = found->second;
    else
    {
        origBounds = mesh->get_bounds();
        s_MeshBoundsCorrectorBounds->emplace(id, origBounds);
    }
    const OrrinEngine::Vector3 s = origBounds.get_size();
    // The longest side counts, with a minimum of 1: a size of (2, 6, 0.5) gives a cube of side 6,
    // and (0.2, 0.3, 0.1) gives side 1.
    const float side = std::max({1.0f, s.x, s.y, s.z});
    boundsSize = OrrinEngine::Vector3(side, side, side);
    // Differs from the default scale of 1, so the next Update applies the bounds.
    currentMeshBoundsScale = 0;
}

// Does its work only when the scale has changed since it was last applied. OnEnable sets the
// applied scale to -1, which makes a re-enabled corrector enlarge the bounds again although Start
// does not run a second time.
void BentWorld_MeshBoundsCorrector::Update()
{
    if (currentMeshBoundsScale == meshBoundsScale)
        return;
    // Written as a negated test so that NaN is caught along with negative values; both become 0.
    if (!(meshBoundsScale >= 0))
        meshBoundsScale = 0;
    currentMeshBoundsScale = meshBoundsScale;
    // With a cube of side 6 and a scale of 1.5 the new bounds measure 9 along each axis. The
    // centre stays where it is.
    const OrrinEngine::Vector3 size = boundsSize * meshBoundsScale;
    if (bIsSkinned)
    {
        // A skinned renderer has its own local bounds, so the change stays with this renderer; the
        // other branch changes the shared mesh and so affects each object that uses it.
        if (ObjectAlive(skinnedMeshRenderer))
            skinnedMeshRenderer->set_localBounds(
                OrrinEngine::Bounds(skinnedMeshRenderer->get_localBounds().get_center(), size));
    }
    else if (ObjectAlive(meshFilter) && ObjectAlive(meshFilter->get_sharedMesh()))
    {
        OrrinEngine::Mesh* mesh = meshFilter->get_sharedMesh();
        mesh->set_bounds(OrrinEngine::Bounds(mesh->get_bounds().get_center(), size));
    }
}

void BentWorld_MeshBoundsCorrector::OnDisable()
{
    OrrinEngine::Mesh* mesh = ChosenMesh();
    // If Start has not run, ChosenMesh gives null, which keeps the still unset origBounds from
    // being written to a mesh.
    if (ObjectAlive(this) && ObjectAlive(mesh))
        mesh->set_bounds(origBounds);
}

// Draws the enlarged cube in yellow around the bounds centre, taken from local to world space. It
// reads meshBoundsScale directly, so an edited scale shows even before Update has applied it.
void BentWorld_MeshBoundsCorrector::OnDrawGizmosSelected()
{
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    OrrinEngine::Vector3 center;
    if (bIsSkinned && ObjectAlive(skinnedMeshRenderer) && ObjectAlive(skinnedMeshRenderer->get_sharedMesh()))
        center = skinnedMeshRenderer->get_localBounds().get_center();
    else if (ObjectAlive(meshFilter) && ObjectAlive(meshFilter->get_sharedMesh()))
        center = meshFilter->get_sharedMesh()->get_bounds().get_center();
    else
        return;
    OrrinEngine::Gizmos::DrawWireCube(get_transform()->TransformPoint(center), boundsSize * meshBoundsScale);
}

}

SCRIPT_DEFINE_CLASS(Game::BentWorld_CameraUpdater, OrrinEngine::ScriptBehaviour, "", "BentWorld_CameraUpdater",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Bent World/Camera Updater");
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    SCRIPT_FIELD(cam, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::BentWorld_MeshBoundsCorrector, OrrinEngine::ScriptBehaviour, "",
                    "BentWorld_MeshBoundsCorrector", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Bent World/Mesh Bounds Corrector");
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    SCRIPT_FIELD(meshBoundsScale);
    SCRIPT_FIELD(currentMeshBoundsScale, kFieldPrivate);
    SCRIPT_FIELD(boundsSize, kFieldPrivate);
    SCRIPT_FIELD(origBounds, kFieldPrivate);
    SCRIPT_FIELD(skinnedMeshRenderer, kFieldPrivate);
    SCRIPT_FIELD(meshFilter, kFieldPrivate);
    SCRIPT_FIELD(bIsSkinned, kFieldPrivate);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnDrawGizmosSelected);
}
