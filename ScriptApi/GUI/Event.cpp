#include "ScriptApi/GUI/Event.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

#define GUI_EVENT_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Event::" Name)

namespace OrrinEngine
{

Event* Event::s_Current = nullptr;
Event* Event::s_MasterEvent = nullptr;

Event::Event()
{
    GUI_EVENT_CALL(void (*)(Event*), "Init")(this);
}

void Event::FinalizeOverride()
{
    GUI_EVENT_CALL(void (*)(Event*), "Cleanup")(this);
}

EventType Event::get_type()
{
    return EventType(GUI_EVENT_CALL(int32_t(*)(Event*), "get_type")(this));
}

EventType Event::get_rawType()
{
    return EventType(GUI_EVENT_CALL(int32_t(*)(Event*), "get_rawType")(this));
}

EventType Event::GetTypeForControl(int32_t controlID)
{
    return EventType(GUI_EVENT_CALL(int32_t(*)(Event*, int32_t), "GetTypeForControl")(this, controlID));
}

Vector2 Event::get_mousePosition()
{
    Vector2 value;
    GUI_EVENT_CALL(void (*)(Event*, Vector2*), "Internal_GetMousePosition")(this, &value);
    return value;
}

Vector2 Event::get_delta()
{
    Vector2 value;
    GUI_EVENT_CALL(void (*)(Event*, Vector2*), "Internal_GetMouseDelta")(this, &value);
    return value;
}

EventModifiers Event::get_modifiers()
{
    return EventModifiers(GUI_EVENT_CALL(int32_t(*)(Event*), "get_modifiers")(this));
}

char16_t Event::get_character()
{
    return GUI_EVENT_CALL(char16_t (*)(Event*), "get_character")(this);
}

System::String* Event::get_commandName()
{
    return GUI_EVENT_CALL(System::String * (*)(Event*), "get_commandName")(this);
}

KeyCode Event::get_keyCode()
{
    return KeyCode(GUI_EVENT_CALL(int32_t(*)(Event*), "get_keyCode")(this));
}

void Event::Use()
{
    GUI_EVENT_CALL(void (*)(Event*), "Use")(this);
}

bool Event::get_isKey()
{
    const EventType type = get_type();
    return type == EventType::KeyDown || type == EventType::KeyUp;
}

bool Event::get_isMouse()
{
    return int32_t(get_type()) < 4;
}

bool Event::PopEvent(Event* outEvent)
{
    return GUI_EVENT_CALL(bool (*)(Event*), "PopEvent")(outEvent);
}

void Event::Internal_SetNativeEvent(void* pointer)
{
    GUI_EVENT_CALL(void (*)(void*), "Internal_SetNativeEvent")(pointer);
}

void Event::Internal_MakeMasterEventCurrent()
{
    if (s_MasterEvent == nullptr)
        s_MasterEvent = ScriptRuntime::New<Event>();
    s_Current = s_MasterEvent;
    Internal_SetNativeEvent(s_MasterEvent->m_Ptr);
}

} // namespace OrrinEngine

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, EventType, "OrrinEngine", "EventType", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_EventType)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, EventModifiers, "OrrinEngine", "EventModifiers", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_EventModifiers)

SCRIPT_DEFINE_CLASS(OrrinEngine::Event, System::Object, "OrrinEngine", "Event", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Event;
    builder.Field<&Event::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&Event::s_Current>("s_Current", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&Event::s_MasterEvent>("s_MasterEvent", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Override<&Event::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
    builder.Method<&Event::get_current>("get_current");
    builder.Method<&Event::get_type>("get_type");
    builder.Method<&Event::get_rawType>("get_rawType");
    builder.Method<&Event::GetTypeForControl>("GetTypeForControl");
    builder.Method<&Event::get_mousePosition>("get_mousePosition");
    builder.Method<&Event::get_delta>("get_delta");
    builder.Method<&Event::get_modifiers>("get_modifiers");
    builder.Method<&Event::get_character>("get_character");
    builder.Method<&Event::get_commandName>("get_commandName");
    builder.Method<&Event::get_keyCode>("get_keyCode");
    builder.Method<&Event::Use>("Use");
    builder.Method<&Event::get_isKey>("get_isKey");
    builder.Method<&Event::get_isMouse>("get_isMouse");
    builder.Method<&Event::PopEvent>("PopEvent");
    builder.Method<&Event::Internal_SetNativeEvent>("Internal_SetNativeEvent");
    builder.Method<&Event::Internal_MakeMasterEventCurrent>("Internal_MakeMasterEventCurrent");
}
