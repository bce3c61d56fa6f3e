/*
 * Implements timeline events that act on the scene when fired: loading levels, reparenting
 * transforms, switching objects, components and mesh renderers on or off, and changing a
 * material's colour or main texture. A reversible event copies the present state into its own
 * previous or original field in FireEvent, makes the change, and writes that copy back in
 * UndoEvent. The copy has a single slot, so an undo belongs after a fire, and a second fire
 * replaces what the first one saved. Level loads keep no state and have no undo. The blocks at the
 * end register the classes with the script runtime.
 */
#include "Game/Sequencer/CsObjectEvents.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Transform/Transform.h"

namespace RevuRizad
{

using ScriptRuntime::Ref;

namespace
{
// Shared body of both load events. Additive picks the engine call at compile time, so the checks
// are the same for the two, and each refusal logs its reason and returns before a load call is
// made.
template <bool Additive>
void LoadLevel(bool fireInEditor, System::String* levelName, int32_t levelIndex)
{
    const bool hasName = !System::String::IsNullOrEmpty(levelName);
    // An index below zero counts as no index, so an event with neither a name nor an index stops
    // here.
    if (!hasName && levelIndex < 0)
    {
        Game::GameLogError(
            "You have a Load Level event in your sequence, however, you didn't give it a level to load.");
        return;
    }
    // Valid indices run from 0 to the level count minus one: with 5 levels, 4 passes and 5 is
    // refused. The test also applies when a name is given; the default of -1 passes it, so a name
    // alone gets through.
    if (levelIndex >= OrrinEngine::Application::get_levelCount())
    {
        Game::GameLogError("You tried to load a level that is invalid, the level index is out of range.");
        return;
    }
    // fireInEditor matters only outside play; in play the load goes ahead whatever it says.
    if (!OrrinEngine::Application::get_isPlaying() && !fireInEditor)
    {
        Game::GameLog(
            "Load Level Fired, but it wasn't processed, since we are in the editor. Please set the fire In Editor "
            "flag in the inspector if you require this behaviour.");
        return;
    }
    // With a name set and the index left at -1, this branch loads by name and the index branch
    // below is skipped.
    if (hasName)
        Additive ? OrrinEngine::Application::LoadLevelAdditive(levelName) : OrrinEngine::Application::LoadLevel(levelName);
    if (levelIndex != -1)
        Additive ? OrrinEngine::Application::LoadLevelAdditive(levelIndex) : OrrinEngine::Application::LoadLevel(levelIndex);
}

// The affected object's own material in play, its shared one in the editor outside play.
OrrinEngine::Material* MaterialOf(CsEventBase* event)
{
    Ref<OrrinEngine::GameObject> affected(event->get_AffectedObject());
    Ref<OrrinEngine::Renderer> renderer(affected->GetComponent<OrrinEngine::Renderer>());
    // Fire and undo both choose their material here, so they reach the same one only while the
    // play state stays the same between them.
    const bool shared = OrrinEngine::Application::get_isEditor() && !OrrinEngine::Application::get_isPlaying();
    return reinterpret_cast<OrrinEngine::Material*>(shared ? renderer->get_sharedMaterial() : renderer->get_material());
}
}

void CsLoadLevelEvent::FireEvent()
{
    LoadLevel<false>(fireInEditor, levelName, levelIndex);
}

void CsLoadLevelAdditiveEvent::FireEvent()
{
    LoadLevel<true>(fireInEditor, levelName, levelIndex);
}

void CsAttachToParentEvent::FireEvent()
{
    // Without a live parent nothing changes, and originalParent keeps whatever it held before.
    if (!Game::ObjectAlive(parentObject))
    {
        Game::GameLog("CsAttachEvent has been asked to attach an object, but it hasn't been given a parent from "
                      "CsAttachEvent::FireEvent");
        return;
    }
    Ref<OrrinEngine::Transform> affected = Ref<OrrinEngine::GameObject>(get_AffectedObject())->get_transform();
    // Has to be read before set_parent, which replaces it.
    originalParent = affected->get_parent();
    affected->set_parent(parentObject);
}

void CsAttachToParentEvent::UndoEvent()
{
    // An undo with no affected object is skipped quietly.
    if (OrrinEngine::GameObject* affected = get_AffectedObject())
        affected->get_transform()->set_parent(originalParent);
}

void CsParentAndResetObjectEvent::FireEvent()
{
    if (!Game::ObjectAlive(child))
        return;
    // Position and rotation are local to the old parent, so all three values are read before the
    // child moves and belong together.
    previousParent = child->get_parent();
    previousPosition = child->get_localPosition();
    previousRotation = child->get_localRotation();
    child->set_parent(parent);
    // Set after the reparenting, because local values count from the current parent. Scale is
    // neither saved nor touched.
    child->set_localPosition(OrrinEngine::Vector3());
    child->set_localRotation(OrrinEngine::Quaternion::get_identity());
}

void CsParentAndResetObjectEvent::UndoEvent()
{
    if (!get_AffectedObject() || !Game::ObjectAlive(child))
        return;
    // The parent goes back first; the saved local values were measured under it and would place
    // the child elsewhere under another one.
    child->set_parent(previousParent);
    child->set_localPosition(previousPosition);
    child->set_localRotation(previousRotation);
}

void CsEnableObjectEvent::FireEvent()
{
    Ref<OrrinEngine::GameObject> affected(get_AffectedObject());
    // activeSelf is the object's own flag, the one SetActive changes, so the undo restores exactly
    // what this event altered.
    prevEnable = affected->get_activeSelf();
    affected->SetActive(enable);
}

void CsEnableObjectEvent::UndoEvent()
{
    if (OrrinEngine::GameObject* affected = get_AffectedObject())
        affected->SetActive(prevEnable);
}

// Finds the component by name on each call, so no pointer is held between fire and undo; changing
// componentName in between makes the undo write to a different component. Returns null for no
// affected object, no name, or a component that is not a live Behaviour, and both callers then do
// nothing.
OrrinEngine::Behaviour* CsEnableComponentEvent::Target()
{
    OrrinEngine::GameObject* affected = get_AffectedObject();
    if (!affected || System::String::IsNullOrEmpty(componentName))
        return nullptr;
    auto* behaviour = ScriptRuntime::As<OrrinEngine::Behaviour>(affected->GetComponent(componentName));
    return Game::ObjectAlive(behaviour) ? behaviour : nullptr;
}

void CsEnableComponentEvent::FireEvent()
{
    if (OrrinEngine::Behaviour* component = Target())
    {
        // Saved only when a target was found, so a failed lookup leaves the earlier saved state
        // alone.
        prevEnable = component->get_enabled();
        component->set_enabled(enableComponent);
    }
}

void CsEnableComponentEvent::UndoEvent()
{
    if (OrrinEngine::Behaviour* component = Target())
        component->set_enabled(prevEnable);
}

void CsMeshRenderDisable::FireEvent()
{
    Ref<OrrinEngine::GameObject> affected(get_AffectedObject());
    auto* renderer = affected->GetComponent<OrrinEngine::MeshRenderer>().Get();
    if (!Game::ObjectAlive(renderer))
    {
        Game::GameLogWarning("You didn't add a Mesh Renderer to the Affected Object", affected.Get());
        return;
    }
    // Reached only with a live renderer; the warning path above leaves previousEnable unchanged.
    previousEnable = renderer->get_enabled();
    renderer->set_enabled(enable);
}

// Looks the renderer up afresh. No affected object returns quietly, while an object without a live
// renderer logs the same warning as the fire. StopEvent and EndEvent also come here, so it may run
// several times after one fire, writing the same saved value each time.
void CsMeshRenderDisable::UndoEvent()
{
    OrrinEngine::GameObject* affected = get_AffectedObject();
    if (!affected)
        return;
    auto* renderer = affected->GetComponent<OrrinEngine::MeshRenderer>().Get();
    if (!Game::ObjectAlive(renderer))
    {
        Game::GameLogWarning("You didn't add a Mesh Renderer to the Affected Object", affected);
        return;
    }
    renderer->set_enabled(previousEnable);
}

void CsChangeColor::FireEvent()
{
    Ref<OrrinEngine::Material> material(MaterialOf(this));
    // The old colour is read from the very material about to be changed, before newColor covers
    // it.
    previousColor = material->get_color();
    material->set_color(newColor);
}

void CsChangeColor::UndoEvent()
{
    if (get_AffectedObject())
        Ref<OrrinEngine::Material>(MaterialOf(this))->set_color(previousColor);
}

void CsChangeTexture::FireEvent()
{
    // Refused before the material is touched, so a missing texture leaves both the object and
    // previousTexture as they were.
    if (!Game::ObjectAlive(newTexture))
    {
        Game::GameLogWarning("you've not given a texture to the CsChangeTexture Event", this);
        return;
    }
    Ref<OrrinEngine::Material> material(MaterialOf(this));
    previousTexture = material->get_mainTexture();
    material->set_mainTexture(newTexture);
}

void CsChangeTexture::UndoEvent()
{
    if (!Game::ObjectAlive(previousTexture) || !get_AffectedObject())
        return;
    Ref<OrrinEngine::Material>(MaterialOf(this))->set_mainTexture(previousTexture);
    // Makes the undo work once per fire: a further UndoEvent or StopEvent returns at the test
    // above until FireEvent saves a texture again.
    previousTexture = nullptr;
}

}

// FireEvent is the one override here, since a level load has nothing to restore.
SCRIPT_DEFINE_CLASS(RevuRizad::CsLoadLevelEvent, RevuRizad::CsEventBase, "RevuRizad", "CsLoadLevelEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Load Level", "Application/Load Level");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(fireInEditor);
    SCRIPT_FIELD(levelName);
    SCRIPT_FIELD(levelIndex);
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsLoadLevelAdditiveEvent, RevuRizad::CsEventBase, "RevuRizad",
                    "CsLoadLevelAdditiveEvent", Game::GetScriptImage)
{
    CS_EVENT("Load Level Additively", "Application/Load Level Additive");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(fireInEditor);
    SCRIPT_FIELD(levelName);
    SCRIPT_FIELD(levelIndex);
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsAttachToParentEvent, RevuRizad::CsEventBase, "RevuRizad", "CsAttachToParentEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Attach Object To Parent", "Attach/Attach To Parent");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(parentObject);
    // Private to scripts although public in C++: it is working state written by FireEvent, not a
    // setting.
    SCRIPT_FIELD(originalParent, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsParentAndResetObjectEvent, RevuRizad::CsEventBase, "RevuRizad",
                    "CsParentAndResetObjectEvent", Game::GetScriptImage)
{
    CS_EVENT("Parent and reset Transform", "Transform/Parent and reset Transform");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(parent);
    SCRIPT_FIELD(child);
    // The three saved values are registered as private, which sets them apart from the parent and
    // child settings.
    SCRIPT_FIELD(previousParent, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(previousPosition, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(previousRotation, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsEnableObjectEvent, RevuRizad::CsEventBase, "RevuRizad", "CsEnableObjectEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Toggle Object", "Object/Toggle Object");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(enable);
    SCRIPT_FIELD(prevEnable, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsEnableComponentEvent, RevuRizad::CsEventBase, "RevuRizad", "CsEnableComponentEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Toggle Component", "Object/Toggle Component");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(enableComponent);
    SCRIPT_FIELD(prevEnable, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(componentName);
    // The accessors are registered next to the field, so scripts can reach the name either way.
    SCRIPT_METHOD(get_ComponentName);
    SCRIPT_METHOD(set_ComponentName);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsMeshRenderDisable, RevuRizad::CsEventBase, "RevuRizad", "CsMeshRenderDisable",
                    Game::GetScriptImage)
{
    CS_EVENT("Toggle Mesh Renderer", "Render/Toggle Mesh Renderer");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(enable);
    SCRIPT_FIELD(previousEnable, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
    // The one class here that also overrides EndEvent, so the renderer's old state comes back when
    // the event ends, not just on stop or undo.
    CS_OVERRIDE(EndEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsChangeColor, RevuRizad::CsEventBase, "RevuRizad", "CsChangeColor",
                    Game::GetScriptImage)
{
    CS_EVENT("Change Color", "Render/Change Objects Color");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(newColor);
    SCRIPT_FIELD(previousColor, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsChangeTexture, RevuRizad::CsEventBase, "RevuRizad", "CsChangeTexture",
                    Game::GetScriptImage)
{
    CS_EVENT("Change Texture", "Render/Change Objects Texture");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(newTexture);
    SCRIPT_FIELD(previousTexture, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}
