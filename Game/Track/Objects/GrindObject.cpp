/*
 * Lets a grind rail's model swap its materials for a trick material and get the authored ones
 * back. Waking records the shared material of each target by index, applying overwrites the
 * targets, and restoring copies the recorded ones back, which also happens on return to the pool.
 * The recording must therefore come before the first trick material, or that material would be
 * taken for the authored one.
 */
#include "Game/Track/Objects/GrindObject.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Debug.h"

namespace Game
{

void GrindObjectModel::GrindAwake()
{
    Awake();
    // Without targets no record is made, and the other two methods then do nothing.
    if (trickMeshTargets == nullptr)
        return;
    // Has the same length as the targets, so one index serves both arrays. With three targets and
    // the second unset, slots 0 and 2 are filled and slot 1 stays null.
    originalMaterials = ScriptRuntime::ArrayOf<OrrinEngine::Object*>::New(trickMeshTargets->get_Length());
    for (int32_t i = 0; i < trickMeshTargets->get_Length(); ++i)
    {
        OrrinEngine::MeshRenderer* target = (*trickMeshTargets)[i];
        if (!OrrinEngine::Object::op_Implicit(target))
        {
            OrrinEngine::Debug::LogError(
                System::String::Concat(
                    System::String::New("TrickMeshTargets has null elements! Clear or set these in the GrindObjectModel:"),
                    get_name()),
                reinterpret_cast<System::Object*>(this));
            continue;
        }
        (*originalMaterials)[i] = target->get_sharedMaterial();
    }
}

void GrindObjectModel::ApplyTrickMaterial(OrrinEngine::Material* pTrickMat)
{
    // Unset targets are skipped here just as they were when recording.
    for (int32_t i = 0; trickMeshTargets != nullptr && i < trickMeshTargets->get_Length(); ++i)
        if (OrrinEngine::MeshRenderer* target = (*trickMeshTargets)[i]; OrrinEngine::Object::op_Implicit(target))
            target->set_material(reinterpret_cast<OrrinEngine::Object*>(pTrickMat));
}

void GrindObjectModel::RestoreOriginalMaterials()
{
    if (trickMeshTargets == nullptr || originalMaterials == nullptr)
        return;
    // Bounded by both lengths, in case the target array was replaced after the recording. An unset
    // target is skipped, so its empty slot is not applied.
    for (int32_t i = 0; i < trickMeshTargets->get_Length() && i < originalMaterials->get_Length(); ++i)
        if (OrrinEngine::MeshRenderer* target = (*trickMeshTargets)[i]; OrrinEngine::Object::op_Implicit(target))
            target->set_sharedMaterial((*originalMaterials)[i]);
}

}

SCRIPT_DEFINE_CLASS(Game::GrindObjectData, Game::TrackObjectData, "", "GrindObjectData", Game::GetScriptImage)
{
    SCRIPT_FIELD(isTrickStartRail);
}

SCRIPT_DEFINE_CLASS(Game::GrindObjectModel, Game::TrackObjectModel, "", "GrindObjectModel", Game::GetScriptImage)
{
    using Self = Game::GrindObjectModel;
    builder.Implements<Game::IAssetTokenMessages>();
    SCRIPT_FIELD(trickMeshTargets);
    // Rebuilt on each wake, so it is not serialized, unlike the authored target list.
    SCRIPT_FIELD(originalMaterials, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    // Registered as Awake in place of the base method, which GrindAwake therefore calls itself.
    builder.Method<&Self::GrindAwake>("Awake");
    SCRIPT_METHOD(ApplyTrickMaterial);
    SCRIPT_METHOD(RestoreOriginalMaterials);
    SCRIPT_METHOD(OnTakenFromPool);
    SCRIPT_METHOD(OnReturnToPool);
}

SCRIPT_DEFINE_CLASS(Game::GrindObjectCollision, Game::TrackObjectCollision, "", "GrindObjectCollision",
                    Game::GetScriptImage)
{
}

// Adds no members: placing and pooling come from the base view.
SCRIPT_DEFINE_CLASS(Game::GrindObjectTrackView, Game::TrackObjectTrackView, "", "GrindObjectTrackView",
                    Game::GetScriptImage)
{
}
