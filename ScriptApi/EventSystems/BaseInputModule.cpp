/*
 * Provides the shared base for input modules: registration with the event system, reusable event
 * data, and helpers for raycasts, move directions and pointer hover. OnEnable finds the event
 * system and stores it, and both OnDisable and the event data getters depend on that reference.
 * The getters hand out one cached object per kind, reset on each call. HandlePointerExitAndEnter
 * uses FindCommonRoot to limit exit and enter events to the part of the hierarchy that changed.
 */
#include "ScriptApi/EventSystems/BaseInputModule.h"

#include <cmath>

#include "ScriptApi/Rendering/Camera.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/ExecuteEvents.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::EventSystems
{
// The raycast list is created with the module, while the event data waits for first use because
// its constructor needs the event system that OnEnable finds.
BaseInputModule::BaseInputModule()
    : m_RaycastResultCache(ScriptRuntime::New<System::Collections::Generic::List<RaycastResult>>())
{
}

void BaseInputModule::OnEnable()
{
    // Looked up again on each enable; the module must have this reference before it asks the event
    // system to update its modules.
    m_EventSystem = GetComponent<EventSystem>().Get();
    // Without an event system beside it the module fails here and stays unregistered.
    if (!m_EventSystem)
        ScriptRuntime::RaiseNullReferenceException();
    m_EventSystem->UpdateModules();
}

// Uses the reference kept by OnEnable rather than a new lookup, so the same event system is told
// of the change.
void BaseInputModule::OnDisable()
{
    if (!m_EventSystem)
        ScriptRuntime::RaiseNullReferenceException();
    m_EventSystem->UpdateModules();
}

// Reached only when a concrete module supplies no override, since scripts see the class as
// abstract.
void BaseInputModule::Process()
{
    ScriptRuntime::RaiseInvalidOperationException("BaseInputModule.Process is abstract");
}

// Returns the same object on each call, so a caller that keeps it will see its values replaced by
// the next call. The raw vector is stored even inside the dead zone: with (0.3, 0.4) and a dead
// zone of 0.6 the vector stays (0.3, 0.4) while the direction is None.
AxisEventData* BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone)
{
    if (!m_AxisEventData)
        m_AxisEventData = ScriptRuntime::New<AxisEventData>(m_EventSystem);
    m_AxisEventData->Reset();
    m_AxisEventData->m_MoveVector = Vector2(x, y);
    m_AxisEventData->m_MoveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return m_AxisEventData;
}

BaseEventData* BaseInputModule::GetBaseEventData()
{
    if (!m_BaseEventData)
        m_BaseEventData = ScriptRuntime::New<BaseEventData>(m_EventSystem);
    // Clears the used flag left by the previous event; otherwise the new one would start out as
    // already used.
    m_BaseEventData->Reset();
    return m_BaseEventData;
}

bool BaseInputModule::ShouldActivateModule()
{
    return get_enabled() && get_gameObject()->get_activeInHierarchy();
}

// The earliest entry with a game object wins, so the order of the list decides the result. An
// empty list, or one without such an entry, gives a default RaycastResult, which callers have to
// check for.
RaycastResult BaseInputModule::FindFirstRaycast(System::Collections::Generic::List<RaycastResult>* candidates)
{
    for (int32_t i = 0; i < candidates->get_Count(); ++i)
    {
        RaycastResult candidate = candidates->get_Item(i);
        if (candidate.m_GameObject)
            return candidate;
    }
    return RaycastResult();
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone)
{
    // Comparing squares avoids a square root. The test is strict, so a vector exactly as long as
    // the dead zone still counts as a move.
    if (x * x + y * y < deadZone * deadZone)
        return MoveDirection::None;
    // The longer axis decides: (-0.8, 0.5) gives Left. A tie falls through to the vertical axis,
    // so (0.7, 0.7) gives Up.
    if (std::fabs(x) > std::fabs(y))
        return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

// Climbs from g1 and compares each ancestor with the whole parent chain of g2, so the first match
// is the deepest shared object. Both chains start at the objects themselves: if g1 is a parent of
// g2, g1 is the result. Separate hierarchies give null, as does a null or destroyed argument.
GameObject* BaseInputModule::FindCommonRoot(GameObject* g1, GameObject* g2)
{
    if (!OrrinEngine::Object::op_Implicit(g1) || !OrrinEngine::Object::op_Implicit(g2))
        return nullptr;
    for (Transform* t1 = g1->get_transform().Get(); t1; t1 = t1->get_parent())
        for (Transform* t2 = g2->get_transform().Get(); t2; t2 = t2->get_parent())
            if (t1 == t2)
                return t1->get_gameObject().Get();
    return nullptr;
}

// Sends exits from the old target upwards, then enters from the new target upwards, both stopping
// below the common root. With C and D as children of B, moving from C to D sends an exit to C and
// an enter to D, and B hears nothing. Moving from B to its child C sends only an enter to C.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData* currentPointerData, GameObject* newEnterTarget)
{
    GameObject* oldEnter = currentPointerData->pointerEnter;
    // A destroyed old target equals a null new one, so that case also returns here and leaves
    // pointerEnter as it was.
    if (OrrinEngine::Object::op_Equality(oldEnter, newEnterTarget))
        return;
    GameObject* commonRoot = FindCommonRoot(oldEnter, newEnterTarget);
    if (OrrinEngine::Object::op_Implicit(oldEnter))
        for (Transform* t = oldEnter->get_transform().Get(); t; t = t->get_parent())
        {
            // A null common root has no transform to compare, so the climb then runs to the top of
            // the hierarchy.
            if (commonRoot && t == commonRoot->get_transform().Get())
                break;
            ExecuteEvents::Execute(t->get_gameObject().Get(), currentPointerData, ExecuteEvents::get_pointerExitHandler());
        }
    if (OrrinEngine::Object::op_Implicit(newEnterTarget))
        for (Transform* t = newEnterTarget->get_transform().Get(); t; t = t->get_parent())
        {
            // With a null common root no live object matches, so entering from nothing notifies
            // the new target and all its ancestors.
            if (OrrinEngine::Object::op_Equality(t->get_gameObject().Get(), commonRoot))
                break;
            ExecuteEvents::Execute(t->get_gameObject().Get(), currentPointerData,
                                   ExecuteEvents::get_pointerEnterHandler());
        }
    // Stored last, so the exit and enter handlers run while pointerEnter still names the old
    // target.
    currentPointerData->pointerEnter = newEnterTarget;
}
} // namespace OrrinEngine::EventSystems

SCRIPT_DEFINE_ABSTRACT_CLASS(OrrinEngine::EventSystems::BaseInputModule, OrrinEngine::EventSystems::UIBehaviour,
                             "OrrinEngine.EventSystems", "BaseInputModule", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::EventSystems::BaseInputModule;
    using OrrinEngine::EventSystems::MoveDirection;
    // These four fields are runtime state, rebuilt by the constructor, OnEnable and the getters,
    // so they are kept out of serialization.
    builder.Field<&BaseInputModule::m_RaycastResultCache>("m_RaycastResultCache", kFieldFamily | kFieldNotSerialized);
    builder.Field<&BaseInputModule::m_AxisEventData>("m_AxisEventData", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&BaseInputModule::m_EventSystem>("m_EventSystem", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&BaseInputModule::m_BaseEventData>("m_BaseEventData", kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_eventSystem, kMethodFamily);
    builder.Override<&BaseInputModule::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&BaseInputModule::OnDisable>("OnDisable", kMethodFamily);
    // Registered as virtual, like the methods after it, so script modules can replace the
    // behaviour.
    builder.Virtual<&BaseInputModule::Process>("Process");
    builder.Virtual<&BaseInputModule::GetAxisEventData>("GetAxisEventData", kMethodFamily);
    builder.Virtual<&BaseInputModule::GetBaseEventData>("GetBaseEventData", kMethodFamily);
    builder.Virtual<&BaseInputModule::IsPointerOverGameObject>("IsPointerOverGameObject");
    builder.Virtual<&BaseInputModule::ShouldActivateModule>("ShouldActivateModule");
    builder.Virtual<&BaseInputModule::DeactivateModule>("DeactivateModule");
    builder.Virtual<&BaseInputModule::ActivateModule>("ActivateModule");
    builder.Virtual<&BaseInputModule::UpdateModule>("UpdateModule");
    builder.Virtual<&BaseInputModule::IsModuleSupported>("IsModuleSupported");
    builder.Method<&BaseInputModule::FindFirstRaycast>("FindFirstRaycast", kMethodFamily);
    // The casts choose between the two overloads; the shorter one takes no dead zone argument.
    builder.Method<static_cast<MoveDirection (*)(float, float)>(&BaseInputModule::DetermineMoveDirection)>(
        "DetermineMoveDirection", kMethodFamily);
    builder.Method<static_cast<MoveDirection (*)(float, float, float)>(&BaseInputModule::DetermineMoveDirection)>(
        "DetermineMoveDirection", kMethodFamily);
    builder.Method<&BaseInputModule::FindCommonRoot>("FindCommonRoot", kMethodFamily);
    builder.Method<&BaseInputModule::HandlePointerExitAndEnter>("HandlePointerExitAndEnter", kMethodFamily);
}
