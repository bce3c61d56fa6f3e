#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/EventSystems/EventInterfaces.h"
#include "ScriptApi/Events/OrrinAction.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace OrrinEngine
{
class Component;
class GameObject;
class Transform;
} // namespace OrrinEngine
namespace OrrinEngine::UI
{
template <class T>
class ObjectPool;
}

// OrrinEngine.EventSystems.ExecuteEvents: delivers an event to the components of a game object that implement its
// handler interface, in component order. A handler's exception is logged and the next handler still runs; the
// sender only learns whether there were handlers.

namespace OrrinEngine::EventSystems
{
using EventHandlerList = System::Collections::Generic::List<IEventSystemHandler*>;
using TransformList = System::Collections::Generic::List<Transform*>;

// The shape of every handler function: the handler and the event data.
template <class T>
class EventFunction : public ScriptRuntime::DelegateOf<void(T*, BaseEventData*)>
{
    using Base = ScriptRuntime::DelegateOf<void(T*, BaseEventData*)>;

public:
    using ScriptSelf = EventFunction;
    template <auto Fn>
    static EventFunction* FromFunction()
    {
        return Base::template FromFunction<Fn, EventFunction>();
    }
    template <class F>
    static EventFunction* FromLambda(F function)
    {
        return Base::template FromLambda<EventFunction>(function);
    }
    static ScriptRuntime::Class* GetScriptClass()
    {
        static ScriptRuntime::Class* const s_Class = Events::DeclareEngineDelegateClass(
            "OrrinEngine.EventSystems", "ExecuteEvents/EventFunction", {ScriptRuntime::ClassOf<T>()},
            &Base::template DefineInvoke<EventFunction>);
        return s_Class;
    }
};

class ExecuteEvents : public System::Object
{
    SCRIPT_CLASS(ExecuteEvents)
public:
#define ORRIN_EVENT_FUNCTION_MEMBERS(Interface, Method, Data, Event) \
    static EventFunction<Interface>* s_##Event##Handler;             \
    static void Execute(Interface* handler, BaseEventData* eventData);
    ORRIN_EVENT_HANDLERS(ORRIN_EVENT_FUNCTION_MEMBERS)
#undef ORRIN_EVENT_FUNCTION_MEMBERS

    static EventFunction<IPointerEnterHandler>* get_pointerEnterHandler();
    static EventFunction<IPointerExitHandler>* get_pointerExitHandler();
    static EventFunction<IPointerDownHandler>* get_pointerDownHandler();
    static EventFunction<IPointerUpHandler>* get_pointerUpHandler();
    static EventFunction<IPointerClickHandler>* get_pointerClickHandler();
    static EventFunction<IInitializePotentialDragHandler>* get_initializePotentialDrag();
    static EventFunction<IBeginDragHandler>* get_beginDragHandler();
    static EventFunction<IDragHandler>* get_dragHandler();
    static EventFunction<IEndDragHandler>* get_endDragHandler();
    static EventFunction<IDropHandler>* get_dropHandler();
    static EventFunction<IScrollHandler>* get_scrollHandler();
    static EventFunction<IUpdateSelectedHandler>* get_updateSelectedHandler();
    static EventFunction<ISelectHandler>* get_selectHandler();
    static EventFunction<IDeselectHandler>* get_deselectHandler();
    static EventFunction<IMoveHandler>* get_moveHandler();
    static EventFunction<ISubmitHandler>* get_submitHandler();
    static EventFunction<ICancelHandler>* get_cancelHandler();

    // Every component of the target implementing T gets the event; true when there was one.
    template <class T>
    static bool Execute(GameObject* target, BaseEventData* eventData, EventFunction<T>* functor)
    {
        return ExecuteFor(target, eventData, functor, ScriptRuntime::ClassOf<T>());
    }
    // The first object from the root upward that has a handler gets the event; that object, or null.
    template <class T>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData* eventData, EventFunction<T>* callbackFunction)
    {
        return ExecuteHierarchyFor(root, eventData, callbackFunction, ScriptRuntime::ClassOf<T>());
    }
    // The first object from the root upward that has a handler of T; sends nothing.
    template <class T>
    static GameObject* GetEventHandler(GameObject* root)
    {
        return GetEventHandlerFor(root, ScriptRuntime::ClassOf<T>());
    }
    template <class T>
    static bool CanHandleEvent(GameObject* go)
    {
        return CanHandleEventFor(go, ScriptRuntime::ClassOf<T>());
    }
    template <class T>
    static void GetEventList(GameObject* go, EventHandlerList* results)
    {
        GetEventListFor(go, results, ScriptRuntime::ClassOf<T>());
    }
    template <class T>
    static bool ShouldSendToComponent(Component* component)
    {
        return ShouldSendToComponentFor(component, ScriptRuntime::ClassOf<T>());
    }
    // The data as T; an argument error naming both types when it is something else.
    template <class T>
    static T* ValidateEventData(BaseEventData* data)
    {
        return reinterpret_cast<T*>(ValidateEventDataFor(data, ScriptRuntime::ClassOf<T>()));
    }
    // The root's transform and each parent up to the top.
    static void GetEventChain(GameObject* root, TransformList* eventChain);

    static UI::ObjectPool<EventHandlerList>* s_HandlerListPool;
    static TransformList* s_InternalTransformList;

private:
    static bool ExecuteFor(GameObject* target, BaseEventData* eventData, System::Delegate* functor,
                           ScriptRuntime::Class* handlerClass);
    static GameObject* ExecuteHierarchyFor(GameObject* root, BaseEventData* eventData, System::Delegate* functor,
                                           ScriptRuntime::Class* handlerClass);
    static GameObject* GetEventHandlerFor(GameObject* root, ScriptRuntime::Class* handlerClass);
    static bool CanHandleEventFor(GameObject* go, ScriptRuntime::Class* handlerClass);
    static void GetEventListFor(GameObject* go, EventHandlerList* results, ScriptRuntime::Class* handlerClass);
    static bool ShouldSendToComponentFor(Component* component, ScriptRuntime::Class* handlerClass);
    static BaseEventData* ValidateEventDataFor(BaseEventData* data, ScriptRuntime::Class* dataClass);
    static UI::ObjectPool<EventHandlerList>* HandlerListPool();
};
} // namespace OrrinEngine::EventSystems
