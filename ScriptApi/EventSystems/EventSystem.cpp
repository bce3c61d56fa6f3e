/*
 * Runs UI input for one game object: chooses the active input module, tracks the selected object
 * and gathers sorted pointer hits. UpdateModules fills the module list, and Update, which works
 * only on the current system, lets each module refresh, picks one and has it process input.
 * Selection changes go through SetSelectedGameObject, which sends deselect and select events under
 * a guard against nested changes. RaycastAll queries the raycasters held by RaycasterManager and
 * orders their hits with RaycastComparer.
 */
#include "ScriptApi/EventSystems/EventSystem.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Object.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/BaseInputModule.h"
#include "ScriptApi/EventSystems/BaseRaycaster.h"
#include "ScriptApi/EventSystems/ExecuteEvents.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Debug.h"

namespace OrrinEngine::EventSystems
{
namespace
{
// The runtime's three-way float order: NaN below every number and equal to another NaN.
int32_t CompareEventSystemFloats(float a, float b)
{
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    if (a == b)
        return 0;
    // Every comparison with NaN is false, so at least one side is NaN here. With a NaN and b 3 the
    // result is -1; with both NaN it is 0.
    const bool aNaN = a != a, bNaN = b != b;
    return aNaN == bNaN ? 0 : aNaN ? -1 : 1;
}

int32_t CompareEventSystemInts(int32_t a, int32_t b)
{
    // Compares instead of subtracting because raycaster priorities default to INT_MIN, and INT_MIN
    // - 1 would overflow.
    return a < b ? -1 : a > b ? 1 : 0;
}
} // namespace

EventSystem* EventSystem::s_Current = nullptr;
System::Comparison<RaycastResult>* EventSystem::s_RaycastComparer = nullptr;

EventSystem::EventSystem() : m_SystemInputModules(ScriptRuntime::New<System::Collections::Generic::List<BaseInputModule*>>())
{
}

BaseEventData* EventSystem::get_baseEventDataCache()
{
    // Created on first use and then shared by later selection changes, so a handler must not
    // expect the object to stay its own after the event.
    if (!m_DummyData)
        m_DummyData = ScriptRuntime::New<BaseEventData>(this);
    return m_DummyData;
}

void EventSystem::UpdateModules()
{
    // The existing list object is passed in to be filled, so UpdateModules allocates no new list.
    get_gameObject()->GetComponentsForList(ScriptRuntime::TypeObjectOf<BaseInputModule>(),
                                           ScriptRuntime::TypeObjectOf<BaseInputModule>(), false, true, false,
                                           m_SystemInputModules);
    // Walks from the end because RemoveAt shifts later items down; going forward would skip the
    // item after each removed one.
    for (int32_t i = m_SystemInputModules->get_Count() - 1; i >= 0; --i)
    {
        BaseInputModule* module = m_SystemInputModules->get_Item(i);
        if (!module || !ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(module))
            m_SystemInputModules->RemoveAt(i);
    }
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer)
{
    // True only when a select or deselect handler, run by the calls below, tries to change the
    // selection again. The nested request is dropped, not queued, and the outer change carries on.
    if (m_SelectionGuard)
    {
        Debug::LogError(System::String::Concat(ScriptRuntime::Str("Attempting to select "),
                                               System::String::Concat(reinterpret_cast<System::Object*>(selected)),
                                               ScriptRuntime::Str("while already selecting an object.")));
        return;
    }
    // Handlers' exceptions are caught by the dispatcher; the guard is cleared on every way out all the same.
    struct Guard
    {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{m_SelectionGuard};
    // Set only after the guard object exists and the nested-call check has passed. A refused
    // nested call therefore returns without clearing the flag that the outer call still relies on.
    m_SelectionGuard = true;
    // Selecting the current object again sends no events; the guard's destructor still resets the
    // flag on this return.
    if (OrrinEngine::Object::op_Equality(selected, m_CurrentSelected))
        return;
    // Deselect handlers run while m_CurrentSelected is still the old object, and select handlers
    // run once it is the new one. Moving the assignment would change what handlers read from
    // get_currentSelectedGameObject.
    ExecuteEvents::Execute(m_CurrentSelected, pointer, ExecuteEvents::get_deselectHandler());
    m_CurrentSelected = selected;
    ExecuteEvents::Execute(m_CurrentSelected, pointer, ExecuteEvents::get_selectHandler());
}

void EventSystem::SetSelectedGameObject(GameObject* selected)
{
    SetSelectedGameObject(selected, get_baseEventDataCache());
}

int32_t EventSystem::RaycastComparer(RaycastResult lhs, RaycastResult rhs)
{
    // Camera depth and the two priorities belong to the raycaster, so they can only differ between
    // hits from different modules. Hits from the same module go straight to the per-hit keys
    // below.
    if (lhs.module != rhs.module)
    {
        Camera* lhsCamera = lhs.module ? ScriptRuntime::CallVirtual<&BaseRaycaster::get_eventCamera>(lhs.module) : nullptr;
        Camera* rhsCamera = rhs.module ? ScriptRuntime::CallVirtual<&BaseRaycaster::get_eventCamera>(rhs.module) : nullptr;
        // Depth counts only when both cameras exist; otherwise the decision falls to the
        // priorities. The camera with the greater depth comes first: lhs at 0 and rhs at 1 gives
        // 1, which puts rhs in front.
        if (OrrinEngine::Object::op_Implicit(lhsCamera) && OrrinEngine::Object::op_Implicit(rhsCamera) &&
            lhsCamera->get_depth() != rhsCamera->get_depth())
            return lhsCamera->get_depth() < rhsCamera->get_depth() ? 1 : -1;
        const int32_t lhsSort = ScriptRuntime::CallVirtual<&BaseRaycaster::get_sortOrderPriority>(lhs.module);
        const int32_t rhsSort = ScriptRuntime::CallVirtual<&BaseRaycaster::get_sortOrderPriority>(rhs.module);
        // The arguments are swapped to sort in descending order. With lhsSort 5 and rhsSort 2 the
        // call compares 2 with 5 and returns -1, so lhs comes first. The render priority, sorting
        // layer, sorting order and depth below work the same way.
        if (lhsSort != rhsSort)
            return CompareEventSystemInts(rhsSort, lhsSort);
        const int32_t lhsRender = ScriptRuntime::CallVirtual<&BaseRaycaster::get_renderOrderPriority>(lhs.module);
        const int32_t rhsRender = ScriptRuntime::CallVirtual<&BaseRaycaster::get_renderOrderPriority>(rhs.module);
        if (lhsRender != rhsRender)
            return CompareEventSystemInts(rhsRender, lhsRender);
    }
    if (lhs.sortingLayer != rhs.sortingLayer)
        return CompareEventSystemInts(rhs.sortingLayer, lhs.sortingLayer);
    if (lhs.sortingOrder != rhs.sortingOrder)
        return CompareEventSystemInts(rhs.sortingOrder, lhs.sortingOrder);
    if (lhs.depth != rhs.depth)
        return CompareEventSystemInts(rhs.depth, lhs.depth);
    // Not swapped, unlike the keys above: the smaller distance wins, so 2 sorts before 5.
    if (lhs.distance != rhs.distance)
        return CompareEventSystemFloats(lhs.distance, rhs.distance);
    // The last tie-break, lower index first, gives otherwise equal hits a definite order instead
    // of leaving it to the sort.
    return CompareEventSystemFloats(lhs.index, rhs.index);
}

void EventSystem::RaycastAll(PointerEventData* eventData, RaycastResults* raycastResults)
{
    // Cleared once here because raycasters only append; old hits in a reused list would otherwise
    // be sorted in with the new ones.
    raycastResults->Clear();
    System::Collections::Generic::List<BaseRaycaster*>* raycasters = RaycasterManager::GetRaycasters();
    // This is the live registry, and its count is read again on each pass, so a raycaster that
    // registers during the loop is still asked.
    for (int32_t i = 0; i < raycasters->get_Count(); ++i)
    {
        BaseRaycaster* raycaster = raycasters->get_Item(i);
        if (!raycaster || !ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(raycaster))
            continue;
        ScriptRuntime::CallVirtual<&BaseRaycaster::Raycast>(raycaster, eventData, raycastResults);
    }
    // The delegate is built once and kept in a static, so later raycasts reuse it.
    if (!s_RaycastComparer)
        s_RaycastComparer = System::Comparison<RaycastResult>::FromFunction<&EventSystem::RaycastComparer>();
    raycastResults->Sort(s_RaycastComparer);
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId)
{
    // Before a module has been chosen, no pointer counts as being over an object.
    if (!m_CurrentInputModule)
        return false;
    return ScriptRuntime::CallVirtual<&BaseInputModule::IsPointerOverGameObject>(m_CurrentInputModule, pointerId);
}

void EventSystem::OnEnable()
{
    // The first system enabled becomes current; one enabled later does not displace it.
    if (!s_Current)
        s_Current = this;
}

void EventSystem::OnDisable()
{
    // The module is told to deactivate before it is forgotten, so that it can drop its state. The
    // next Update of the current system then has to choose a module afresh.
    if (m_CurrentInputModule)
    {
        ScriptRuntime::CallVirtual<&BaseInputModule::DeactivateModule>(m_CurrentInputModule);
        m_CurrentInputModule = nullptr;
    }
    // A system that is not current must leave s_Current alone, or disabling it would stop the one
    // in charge.
    if (s_Current == this)
        s_Current = nullptr;
}

void EventSystem::ChangeEventModule(BaseInputModule* module)
{
    // Without this check the running module would be deactivated and activated again for no
    // change.
    if (m_CurrentInputModule == module)
        return;
    // The old module shuts down before the new one starts, and the field changes last. During both
    // calls get_currentInputModule therefore still returns the old module.
    if (m_CurrentInputModule)
        ScriptRuntime::CallVirtual<&BaseInputModule::DeactivateModule>(m_CurrentInputModule);
    if (module)
        ScriptRuntime::CallVirtual<&BaseInputModule::ActivateModule>(module);
    m_CurrentInputModule = module;
}

void EventSystem::Update()
{
    // Several systems may be enabled, but only the current one drives input, so events are not
    // sent twice.
    if (s_Current != this)
        return;
    // Every module is updated, not just the current one, so that ShouldActivateModule below can
    // decide from fresh state.
    for (int32_t i = 0; i < m_SystemInputModules->get_Count(); ++i)
        if (BaseInputModule* module = m_SystemInputModules->get_Item(i))
            ScriptRuntime::CallVirtual<&BaseInputModule::UpdateModule>(module);
    bool changedModule = false;
    // List order is priority order: the first supported module that asks to be active wins. With
    // modules A and B and B current, A takes over as soon as it asks.
    for (int32_t i = 0; i < m_SystemInputModules->get_Count(); ++i)
    {
        BaseInputModule* module = m_SystemInputModules->get_Item(i);
        if (!module)
            continue;
        if (ScriptRuntime::CallVirtual<&BaseInputModule::IsModuleSupported>(module) &&
            ScriptRuntime::CallVirtual<&BaseInputModule::ShouldActivateModule>(module))
        {
            if (m_CurrentInputModule != module)
            {
                ChangeEventModule(module);
                changedModule = true;
            }
            // Stops even when the winner is already current, so a later module cannot take over
            // from it in the same frame.
            break;
        }
    }
    // When none asked to be active and none is current, the first supported module is taken as a
    // default. A current module that no longer asks is kept.
    if (!m_CurrentInputModule)
        for (int32_t i = 0; i < m_SystemInputModules->get_Count(); ++i)
        {
            BaseInputModule* module = m_SystemInputModules->get_Item(i);
            if (module && ScriptRuntime::CallVirtual<&BaseInputModule::IsModuleSupported>(module))
            {
                ChangeEventModule(module);
                changedModule = true;
                break;
            }
        }
    // A module switched in during this frame does not process input until the next one.
    if (!changedModule && m_CurrentInputModule)
        ScriptRuntime::CallVirtual<&BaseInputModule::Process>(m_CurrentInputModule);
}

System::String* EventSystem::EventSystemToString()
{
    using ScriptRuntime::Str;
    System::String* selected = System::String::Concat(reinterpret_cast<System::Object*>(m_CurrentSelected));
    // ToString is called on the module itself, so a null module needs its own text.
    System::String* module = m_CurrentInputModule ? reinterpret_cast<System::Object*>(m_CurrentInputModule)->ToString()
                                                  : Str("No module");
    return System::String::Concat(System::String::Concat(Str("<b>Selected:</b>"), selected, Str("\n\n\n")), module,
                                  Str("\n"));
}
} // namespace OrrinEngine::EventSystems

SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::EventSystem, OrrinEngine::EventSystems::UIBehaviour,
                    "OrrinEngine.EventSystems", "EventSystem", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::EventSystems::EventSystem;
    using OrrinEngine::SerializeField;
    // The name is the one a C# compiler gives the field behind an automatic property, so
    // reflection finds it under the expected name.
    builder.StaticField<&EventSystem::s_Current>("<current>k__BackingField", kFieldPrivate);
    builder.StaticField<&EventSystem::s_RaycastComparer>("s_RaycastComparer", kFieldPrivate);
    // Fields marked kFieldNotSerialized hold run-time state; the serialized ones are the private
    // fields with SerializeField below.
    builder.Field<&EventSystem::m_SystemInputModules>("m_SystemInputModules", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&EventSystem::m_CurrentInputModule>("m_CurrentInputModule", kFieldPrivate | kFieldNotSerialized);
    // The former name lets data saved under m_Selected still load into this field.
    builder.Field<&EventSystem::m_FirstSelected>("m_FirstSelected", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<OrrinEngine::Serialization::FormerlySerializedAsAttribute>(Str("m_Selected"));
    builder.Field<&EventSystem::m_sendNavigationEvents>("m_sendNavigationEvents", kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&EventSystem::m_DragThreshold>("m_DragThreshold", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&EventSystem::m_CurrentSelected>("m_CurrentSelected", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&EventSystem::m_SelectionGuard>("m_SelectionGuard", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&EventSystem::m_DummyData>("m_DummyData", kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_current);
    SCRIPT_METHOD(set_current);
    SCRIPT_METHOD(get_sendNavigationEvents);
    SCRIPT_METHOD(set_sendNavigationEvents);
    SCRIPT_METHOD(get_pixelDragThreshold);
    SCRIPT_METHOD(set_pixelDragThreshold);
    SCRIPT_METHOD(get_currentInputModule);
    SCRIPT_METHOD(get_firstSelectedGameObject);
    SCRIPT_METHOD(set_firstSelectedGameObject);
    SCRIPT_METHOD(get_currentSelectedGameObject);
    SCRIPT_METHOD(get_lastSelectedGameObject);
    SCRIPT_METHOD(get_alreadySelecting);
    SCRIPT_METHOD(get_baseEventDataCache, kMethodPrivate);
    SCRIPT_METHOD(UpdateModules);
    // The casts choose between overloads that share one script name; a bare member pointer would
    // be ambiguous.
    builder.Method<static_cast<void (EventSystem::*)(OrrinEngine::GameObject*, OrrinEngine::EventSystems::BaseEventData*)>(
        &EventSystem::SetSelectedGameObject)>("SetSelectedGameObject");
    builder.Method<static_cast<void (EventSystem::*)(OrrinEngine::GameObject*)>(&EventSystem::SetSelectedGameObject)>(
        "SetSelectedGameObject");
    SCRIPT_METHOD(RaycastAll);
    builder.Method<static_cast<bool (EventSystem::*)()>(&EventSystem::IsPointerOverGameObject)>("IsPointerOverGameObject");
    builder.Method<static_cast<bool (EventSystem::*)(int32_t)>(&EventSystem::IsPointerOverGameObject)>(
        "IsPointerOverGameObject");
    SCRIPT_METHOD(RaycastComparer, kMethodPrivate);
    builder.Override<&EventSystem::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&EventSystem::OnDisable>("OnDisable", kMethodFamily);
    builder.Virtual<&EventSystem::Update>("Update", kMethodFamily);
    // Registered under the name ToString, so script calls to ToString on an event system reach
    // this text.
    builder.Override<&EventSystem::EventSystemToString>("ToString");
}
