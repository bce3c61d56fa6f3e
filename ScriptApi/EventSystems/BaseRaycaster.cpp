/*
 * Keeps the shared list of enabled raycasters and binds the raycaster base class to script. A
 * raycaster enters the list from OnEnable and leaves it from OnDisable, and
 * EventSystem::RaycastAll reads the same list to decide whom to ask for hits. GetRaycasters
 * creates the list on first use, so callers go through it and not through the static field.
 * Raycast and get_eventCamera have no base behaviour and raise unless a derived class overrides
 * them.
 */
#include "ScriptApi/EventSystems/BaseRaycaster.h"

#include "ScriptApi/Core/GameObject.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Object.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Camera.h"

namespace OrrinEngine::EventSystems
{
void BaseRaycaster::Raycast(PointerEventData*, RaycastResultList*)
{
    ScriptRuntime::RaiseInvalidOperationException("BaseRaycaster.Raycast is abstract");
}

Camera* BaseRaycaster::get_eventCamera()
{
    // The raise does not come back, which is why no value is returned after it.
    ScriptRuntime::RaiseInvalidOperationException("BaseRaycaster.eventCamera is abstract");
}

void BaseRaycaster::OnEnable()
{
    // A derived class that overrides OnEnable must still run this, or RaycastAll will not find it.
    RaycasterManager::AddRaycaster(this);
}

void BaseRaycaster::OnDisable()
{
    RaycasterManager::RemoveRaycasters(this);
}

System::Collections::Generic::List<BaseRaycaster*>* RaycasterManager::s_Raycasters = nullptr;

System::Collections::Generic::List<BaseRaycaster*>* RaycasterManager::GetRaycasters()
{
    if (!s_Raycasters)
        s_Raycasters = ScriptRuntime::New<System::Collections::Generic::List<BaseRaycaster*>>();
    return s_Raycasters;
}

void RaycasterManager::AddRaycaster(BaseRaycaster* baseRaycaster)
{
    // A repeated add is ignored; otherwise RaycastAll would ask the raycaster twice and collect
    // its hits twice. GetRaycasters runs first, so s_Raycasters is not null in the line below.
    if (!GetRaycasters()->Contains(baseRaycaster))
        s_Raycasters->Add(baseRaycaster);
}

void RaycasterManager::RemoveRaycasters(BaseRaycaster* baseRaycaster)
{
    // Removing a raycaster that is not registered changes nothing.
    GetRaycasters()->Remove(baseRaycaster);
}
} // namespace OrrinEngine::EventSystems

SCRIPT_DEFINE_ABSTRACT_CLASS(OrrinEngine::EventSystems::BaseRaycaster, OrrinEngine::EventSystems::UIBehaviour,
                             "OrrinEngine.EventSystems", "BaseRaycaster", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::EventSystems::BaseRaycaster;
    builder.Virtual<&BaseRaycaster::Raycast>("Raycast");
    builder.Virtual<&BaseRaycaster::get_eventCamera>("get_eventCamera");
    builder.Virtual<&BaseRaycaster::get_priority>("get_priority");
    builder.Virtual<&BaseRaycaster::get_sortOrderPriority>("get_sortOrderPriority");
    builder.Virtual<&BaseRaycaster::get_renderOrderPriority>("get_renderOrderPriority");
    builder.Override<&BaseRaycaster::OnEnable>("OnEnable", ScriptRuntime::kMethodFamily);
    builder.Override<&BaseRaycaster::OnDisable>("OnDisable", ScriptRuntime::kMethodFamily);
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::EventSystems::RaycasterManager, System::Object, "OrrinEngine.EventSystems",
                          "RaycasterManager", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using OrrinEngine::EventSystems::RaycasterManager;
    builder.StaticField<&RaycasterManager::s_Raycasters>("s_Raycasters", ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(AddRaycaster);
    SCRIPT_METHOD(RemoveRaycasters);
    SCRIPT_METHOD(GetRaycasters);
}
