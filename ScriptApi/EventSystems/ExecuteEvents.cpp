/*
 * Finds the components of a game object that implement a handler interface and calls a handler
 * function on each of them. The typed templates pass the interface's runtime class to the For
 * methods here, so the search and delivery code exists once for all event kinds. ExecuteFor
 * collects handlers into a pooled list and invokes them one by one, and ExecuteHierarchyFor
 * repeats that from an object up through its parents until one has a handler. The stock handler
 * functions are delegates created on first request by their getters, and they check the data type
 * before calling the interface method.
 */
#include "ScriptApi/EventSystems/ExecuteEvents.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Canvas/ListPools.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <type_traits>

namespace OrrinEngine::EventSystems
{
namespace
{
// Every handler function has the shape (handler, data), so one typed call serves them all.
using AnyEventFunction = ScriptRuntime::DelegateOf<void(IEventSystemHandler*, BaseEventData*)>;

// Reports a handler of the wrong class without throwing, so the caller's loop can go on.
void LogWrongHandlerType(ScriptRuntime::Class* expected, System::Object* received)
{
    // The expected class fills {0} and the received one {1}: with IDropHandler expected and a Door
    // received, the text is "Type IDropHandler expected Door received."
    System::String* message = System::String::Format(ScriptRuntime::Str("Type {0} expected {1} received."),
                                                     ScriptRuntime::Str(expected->name),
                                                     ScriptRuntime::Str(received->GetClass()->name));
    // The cast's own error travels inside, as the one a failed cast would have raised.
    Debug::LogException(
        ScriptRuntime::New<System::Exception>(message, ScriptRuntime::New<System::InvalidCastException>()));
}
// The selection, submit and cancel events take the base data as it comes; the others check its type.
template <class Data>
Data* HandlerEventData(BaseEventData* eventData)
{
    // Decided at compile time for each Data type. A null event therefore passes straight through
    // for the base type, but raises a null reference error in ValidateEventData for the others.
    if constexpr (std::is_same_v<Data, BaseEventData>)
        return eventData;
    else
        return ExecuteEvents::ValidateEventData<Data>(eventData);
}
} // namespace

// Gives each event its delegate slot, empty until the getter first fills it, and an Execute
// overload that the delegate points to. The overloads differ only in the interface of their first
// parameter. The data is checked before the handler's method is entered, so a wrong type never
// reaches the handler.
#define ORRIN_EVENT_FUNCTION_DEFINITIONS(Interface, Method, Data, Event)                  \
    EventFunction<Interface>* ExecuteEvents::s_##Event##Handler = nullptr;                \
    void ExecuteEvents::Execute(Interface* handler, BaseEventData* eventData)             \
    {                                                                                     \
        handler->Method(HandlerEventData<Data>(eventData));                               \
    }
// The getters that follow paste the same Event names into s_...Handler, so a name there must match
// a row of this list or the build fails.
ORRIN_EVENT_HANDLERS(ORRIN_EVENT_FUNCTION_DEFINITIONS)
#undef ORRIN_EVENT_FUNCTION_DEFINITIONS

#define ORRIN_EVENT_FUNCTION_GETTER(Getter, Interface, Event)                                                      \
    EventFunction<Interface>* ExecuteEvents::Getter()                                                             \
    {                                                                                                             \
        if (!s_##Event##Handler && (ScriptRuntime::ClassOf<ExecuteEvents>()->EnsureReady(), true))                \
            s_##Event##Handler = EventFunction<Interface>::FromFunction<static_cast<void (*)(Interface*, BaseEventData*)>( \
                &ExecuteEvents::Execute)>();                                                                      \
        return s_##Event##Handler;                                                                                \
    }
ORRIN_EVENT_FUNCTION_GETTER(get_pointerEnterHandler, IPointerEnterHandler, PointerEnter)
ORRIN_EVENT_FUNCTION_GETTER(get_pointerExitHandler, IPointerExitHandler, PointerExit)
ORRIN_EVENT_FUNCTION_GETTER(get_pointerDownHandler, IPointerDownHandler, PointerDown)
ORRIN_EVENT_FUNCTION_GETTER(get_pointerUpHandler, IPointerUpHandler, PointerUp)
ORRIN_EVENT_FUNCTION_GETTER(get_pointerClickHandler, IPointerClickHandler, PointerClick)
ORRIN_EVENT_FUNCTION_GETTER(get_initializePotentialDrag, IInitializePotentialDragHandler, InitializePotentialDrag)
ORRIN_EVENT_FUNCTION_GETTER(get_beginDragHandler, IBeginDragHandler, BeginDrag)
ORRIN_EVENT_FUNCTION_GETTER(get_dragHandler, IDragHandler, Drag)
ORRIN_EVENT_FUNCTION_GETTER(get_endDragHandler, IEndDragHandler, EndDrag)
ORRIN_EVENT_FUNCTION_GETTER(get_dropHandler, IDropHandler, Drop)
ORRIN_EVENT_FUNCTION_GETTER(get_scrollHandler, IScrollHandler, Scroll)
ORRIN_EVENT_FUNCTION_GETTER(get_updateSelectedHandler, IUpdateSelectedHandler, UpdateSelected)
ORRIN_EVENT_FUNCTION_GETTER(get_selectHandler, ISelectHandler, Select)
ORRIN_EVENT_FUNCTION_GETTER(get_deselectHandler, IDeselectHandler, Deselect)
ORRIN_EVENT_FUNCTION_GETTER(get_moveHandler, IMoveHandler, Move)
ORRIN_EVENT_FUNCTION_GETTER(get_submitHandler, ISubmitHandler, Submit)
ORRIN_EVENT_FUNCTION_GETTER(get_cancelHandler, ICancelHandler, Cancel)
#undef ORRIN_EVENT_FUNCTION_GETTER

UI::ObjectPool<EventHandlerList>* ExecuteEvents::s_HandlerListPool = nullptr;
// Shared by all ExecuteHierarchyFor calls and null until HandlerListPool has run once.
TransformList* ExecuteEvents::s_InternalTransformList = nullptr;

// Creates the pool and the shared transform list together on the first call, then just returns the
// pool. Code that needs either one has to come through here first; later uses in the same method
// can read the static directly.
UI::ObjectPool<EventHandlerList>* ExecuteEvents::HandlerListPool()
{
    // Only the pool is tested, so the two objects must go on being created together.
    if (!s_HandlerListPool)
    {
        // GetEventListFor only appends and its callers don't clear the list they take, so this
        // action is what keeps the handlers of an earlier event out of a reused list.
        auto* clear = System::Action<EventHandlerList*>::FromLambda([](EventHandlerList* list) { list->Clear(); });
        s_HandlerListPool = ScriptRuntime::New<UI::ObjectPool<EventHandlerList>>(nullptr, clear);
        // 30 is a starting capacity, not a limit; a deeper hierarchy makes the list grow.
        s_InternalTransformList = ScriptRuntime::New<TransformList>(30);
    }
    return s_HandlerListPool;
}

// Decides whether a component counts as a handler: it must implement the interface and, if it is a
// Behaviour, be switched on.
bool ExecuteEvents::ShouldSendToComponentFor(Component* component, ScriptRuntime::Class* handlerClass)
{
    if (!ScriptRuntime::IsInstanceOf(reinterpret_cast<System::Object*>(component), handlerClass))
        return false;
    // As gives null for a component that isn't a Behaviour. Such a component has no enabled flag
    // to ask, so the interface alone is enough.
    auto* behaviour = ScriptRuntime::As<Behaviour>(reinterpret_cast<System::Object*>(component));
    return !behaviour || (behaviour->get_enabled() && behaviour->get_isActiveAndEnabled());
}

// Appends the matching components of one object to results, in the order the component list gives
// them. Parents and children are not searched.
void ExecuteEvents::GetEventListFor(GameObject* go, EventHandlerList* results, ScriptRuntime::Class* handlerClass)
{
    // Checked before the object, so a null list is an error even when there would be nothing to
    // add.
    if (!results)
        ScriptRuntime::Throw(ScriptRuntime::New<System::ArgumentException>(ScriptRuntime::Str("Results array is null"),
                                                                          ScriptRuntime::Str("results")));
    // A missing object or one inactive in the hierarchy has no handlers. The results list is left
    // as it was, not cleared.
    if (!OrrinEngine::Object::op_Implicit(go) || !go->get_activeInHierarchy())
        return;
    UI::ComponentList* components = UI::ComponentListPool::Get();
    // Asks for the base Component type and leaves the choice of handlers to the loop below, which
    // also has to weigh the enabled state.
    go->GetComponentsForList(ScriptRuntime::TypeObjectOf<Component>(), ScriptRuntime::TypeObjectOf<Component>(), false,
                             true, false, components);
    for (int32_t i = 0; i < components->get_Count(); ++i)
    {
        Component* component = components->get_Item(i);
        if (ShouldSendToComponentFor(component, handlerClass))
            results->Add(reinterpret_cast<IEventSystemHandler*>(component));
    }
    // The temporary list goes back to its pool; results holds its own pointers to the handlers, so
    // it isn't affected.
    UI::ComponentListPool::Release(components);
}

// Collects the handlers first and calls them afterwards, so the set is fixed before the first one
// runs. A component that a handler adds or disables during the loop doesn't change who gets this
// event.
bool ExecuteEvents::ExecuteFor(GameObject* target, BaseEventData* eventData, System::Delegate* functor,
                               ScriptRuntime::Class* handlerClass)
{
    // Each call takes its own list and keeps it until the loop ends, so a handler may send another
    // event from inside this one without disturbing the outer loop.
    EventHandlerList* handlers = HandlerListPool()->Get();
    GetEventListFor(target, handlers, handlerClass);
    for (int32_t i = 0; i < handlers->get_Count(); ++i)
    {
        auto* handler = reinterpret_cast<System::Object*>(handlers->get_Item(i));
        // GetEventListFor has already filtered by this class, so this guards the untyped call
        // below. An entry that fails is logged and skipped but still counts in the result.
        if (!ScriptRuntime::IsInstanceOf(handler, handlerClass))
        {
            LogWrongHandlerType(handlerClass, handler);
            continue;
        }
        try
        {
            // The functor arrives as a plain Delegate and is called through the common shape. That
            // relies on its first parameter being the interface that handlerClass stands for,
            // which the Execute template ensures by taking both from the same T.
            reinterpret_cast<AnyEventFunction*>(functor)->Invoke(reinterpret_cast<IEventSystemHandler*>(handler),
                                                                 eventData);
        }
        catch (const ScriptRuntime::ScriptException& thrown)
        {
            // Only script exceptions stop here; the loop then moves on to the next handler.
            Debug::LogException(thrown.GetException());
        }
    }
    // Read before the release, because the pool's clear action empties the list. The count covers
    // handlers found, not handlers that succeeded: two handlers that both throw still give true.
    const int32_t count = handlers->get_Count();
    s_HandlerListPool->Release(handlers);
    return count > 0;
}

// Fills the list from the root itself upward: for a label inside a button inside a panel, the
// order is label, button, panel.
void ExecuteEvents::GetEventChain(GameObject* root, TransformList* eventChain)
{
    // Cleared before the root is checked, so a missing root leaves an empty chain and not the one
    // from an earlier call.
    eventChain->Clear();
    if (!OrrinEngine::Object::op_Implicit(root))
        return;
    for (Transform* t = root->get_transform().Get(); t; t = t->get_parent())
        eventChain->Add(t);
}

// Bubbles an event upward and returns the object that took it, or null when no object in the chain
// has a handler.
GameObject* ExecuteEvents::ExecuteHierarchyFor(GameObject* root, BaseEventData* eventData, System::Delegate* functor,
                                               ScriptRuntime::Class* handlerClass)
{
    // Called for its side effect: the shared transform list passed on the next line exists only
    // after this has run.
    HandlerListPool();
    GetEventChain(root, s_InternalTransformList);
    for (int32_t i = 0; i < s_InternalTransformList->get_Count(); ++i)
    {
        // A nested walk from a handler refills the shared list; this walk stops at the handler's object, which it
        // has already taken.
        GameObject* candidate = s_InternalTransformList->get_Item(i)->get_gameObject().Get();
        // True as soon as the object has an active handler, even one that throws, so an error in a
        // child doesn't pass the event on to its parent.
        if (ExecuteFor(candidate, eventData, functor, handlerClass))
            return candidate;
    }
    return nullptr;
}

// Runs the same search as ExecuteFor but invokes nothing, so both agree on what counts as a
// handler, including the active and enabled checks.
bool ExecuteEvents::CanHandleEventFor(GameObject* go, ScriptRuntime::Class* handlerClass)
{
    EventHandlerList* handlers = HandlerListPool()->Get();
    GetEventListFor(go, handlers, handlerClass);
    // Taken before the list goes back to the pool, where it is emptied.
    const int32_t count = handlers->get_Count();
    s_HandlerListPool->Release(handlers);
    return count != 0;
}

// Finds the object that ExecuteHierarchyFor would deliver to, without sending the event.
GameObject* ExecuteEvents::GetEventHandlerFor(GameObject* root, ScriptRuntime::Class* handlerClass)
{
    if (!OrrinEngine::Object::op_Implicit(root))
        return nullptr;
    // Follows the parents directly and doesn't fill the shared transform list, so a handler can
    // call this while an ExecuteHierarchyFor walk is still using that list.
    for (Transform* t = root->get_transform().Get(); t; t = t->get_parent())
    {
        GameObject* candidate = t->get_gameObject().Get();
        if (CanHandleEventFor(candidate, handlerClass))
            return candidate;
    }
    return nullptr;
}

// Returns the same pointer once its class is confirmed; the template's cast to the typed pointer
// depends on this check.
BaseEventData* ExecuteEvents::ValidateEventDataFor(BaseEventData* data, ScriptRuntime::Class* dataClass)
{
    // Null gets a null reference error, apart from the argument error for a wrong type, since
    // there is no object whose type could be named.
    if (!data)
        ScriptRuntime::RaiseNullReferenceException();
    auto* object = reinterpret_cast<System::Object*>(data);
    if (ScriptRuntime::IsInstanceOf(object, dataClass))
        return data;
    // The actual type comes first and the expected one second, both as full names with their
    // namespace.
    System::String* message = System::String::Format(
        ScriptRuntime::Str("Invalid type: {0} passed to event expecting {1}"), object->GetType()->get_FullName(),
        System::Type::GetTypeFromClass(dataClass)->get_FullName());
    // Throw must not return, as no value follows it.
    ScriptRuntime::Throw(ScriptRuntime::New<System::ArgumentException>(message));
}
} // namespace OrrinEngine::EventSystems

// Abstract together with sealed is how .NET marks a static class: it can be neither instantiated
// nor derived from.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::EventSystems::ExecuteEvents, System::Object, "OrrinEngine.EventSystems",
                          "ExecuteEvents", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using namespace ScriptRuntime;
    using OrrinEngine::EventSystems::BaseEventData;
    using OrrinEngine::EventSystems::ExecuteEvents;
// All the overloads are registered under the one name Execute, and the cast picks the one for this
// interface.
#define ORRIN_EVENT_FUNCTION_REGISTRATION(Interface, HandlerMethod, Data, Event)                                           \
    builder.StaticField<&ExecuteEvents::s_##Event##Handler>("s_" #Event "Handler", kFieldPrivate);               \
    builder.Method<static_cast<void (*)(OrrinEngine::EventSystems::Interface*, BaseEventData*)>(                   \
        &ExecuteEvents::Execute)>("Execute", kMethodPrivate);
    ORRIN_EVENT_HANDLERS(ORRIN_EVENT_FUNCTION_REGISTRATION)
#undef ORRIN_EVENT_FUNCTION_REGISTRATION
    builder.StaticField<&ExecuteEvents::s_HandlerListPool>("s_HandlerListPool", kFieldPrivate);
    builder.StaticField<&ExecuteEvents::s_InternalTransformList>("s_InternalTransformList", kFieldPrivate);
    SCRIPT_METHOD(get_pointerEnterHandler);
    SCRIPT_METHOD(get_pointerExitHandler);
    SCRIPT_METHOD(get_pointerDownHandler);
    SCRIPT_METHOD(get_pointerUpHandler);
    SCRIPT_METHOD(get_pointerClickHandler);
    // The one getter without a Handler suffix; script code finds it by this exact name.
    SCRIPT_METHOD(get_initializePotentialDrag);
    SCRIPT_METHOD(get_beginDragHandler);
    SCRIPT_METHOD(get_dragHandler);
    SCRIPT_METHOD(get_endDragHandler);
    SCRIPT_METHOD(get_dropHandler);
    SCRIPT_METHOD(get_scrollHandler);
    SCRIPT_METHOD(get_updateSelectedHandler);
    SCRIPT_METHOD(get_selectHandler);
    SCRIPT_METHOD(get_deselectHandler);
    SCRIPT_METHOD(get_moveHandler);
    SCRIPT_METHOD(get_submitHandler);
    SCRIPT_METHOD(get_cancelHandler);
    // The only hierarchy method registered here; the type-parameter templates and their For
    // helpers are not in this list.
    SCRIPT_METHOD(GetEventChain);
}
