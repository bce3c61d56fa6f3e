/*
 * Generates, from the ORRIN_EVENT_HANDLERS list, the callable method and the script definition of
 * each handler interface. A native call to such a method is forwarded to the component's own
 * implementation, so a new list entry needs no extra code here.
 */
#include "ScriptApi/EventSystems/EventInterfaces.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine::EventSystems
{
// The method is looked up by its own name: the IDropHandler entry yields an OnDrop that calls
// "OnDrop" with eventData as the one argument.
#define ORRIN_EVENT_HANDLER_CALL(Interface, Method, Data, Event) \
    void Interface::Method(Data* eventData)               \
    {                                                     \
        SCRIPT_INTERFACE_CALL(void, #Method, 1, eventData); \
    }
ORRIN_EVENT_HANDLERS(ORRIN_EVENT_HANDLER_CALL)
#undef ORRIN_EVENT_HANDLER_CALL
} // namespace OrrinEngine::EventSystems

SCRIPT_DEFINE_INTERFACE(OrrinEngine::EventSystems::IEventSystemHandler, "OrrinEngine.EventSystems",
                        "IEventSystemHandler", OrrinEngine::GetScriptImage)
{
}

// Implementing the marker interface here is what makes each handler usable as an
// IEventSystemHandler.
#define ORRIN_EVENT_HANDLER_DEFINITION(Interface, Method, Data, Event)                                                   \
    SCRIPT_DEFINE_INTERFACE(OrrinEngine::EventSystems::Interface, "OrrinEngine.EventSystems", #Interface,          \
                            OrrinEngine::GetScriptImage)                                                          \
    {                                                                                                             \
        builder.Implements<OrrinEngine::EventSystems::IEventSystemHandler>();                                     \
        builder.AbstractMethod<void(OrrinEngine::EventSystems::Data*)>(#Method);                                  \
    }
ORRIN_EVENT_HANDLERS(ORRIN_EVENT_HANDLER_DEFINITION)
#undef ORRIN_EVENT_HANDLER_DEFINITION
