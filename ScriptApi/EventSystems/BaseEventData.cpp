/*
 * Connects event data to the event system it was created for, and registers the event data classes
 * and MoveDirection with the script runtime. The current module and the selected object are not
 * stored in the data: the accessors ask the event system on each call, so two data objects of one
 * event system report the same selection. What the data does hold is the used flag and, for axis
 * events, the move vector and direction.
 */
#include "ScriptApi/EventSystems/BaseEventData.h"

#include "ScriptApi/EventSystems/BaseInputModule.h"
#include "ScriptApi/Core/GameObject.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine::EventSystems
{
namespace
{
// The accessors below go through this check, so data built with a null event system raises a
// script exception instead of dereferencing a null pointer. Only the pointer is tested, not
// whether the engine object behind it is still alive.
EventSystem* BaseEventDataSystem(BaseEventData* data)
{
    if (!data->m_EventSystem)
        ScriptRuntime::RaiseNullReferenceException();
    return data->m_EventSystem;
}
} // namespace

BaseInputModule* BaseEventData::get_currentInputModule()
{
    return BaseEventDataSystem(this)->get_currentInputModule();
}

GameObject* BaseEventData::get_selectedObject()
{
    return BaseEventDataSystem(this)->get_currentSelectedGameObject();
}

void BaseEventData::set_selectedObject(GameObject* value)
{
    // Passing this data along means that handlers share its used flag with the caller.
    BaseEventDataSystem(this)->SetSelectedGameObject(value, this);
}
} // namespace OrrinEngine::EventSystems

// The entries come from the same list macro as the C++ enum, so names and values stay in step,
// from Left as 0 to None as 4.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::EventSystems, MoveDirection, "OrrinEngine.EventSystems", "MoveDirection",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_MoveDirection)

SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::BaseEventData, System::Object, "OrrinEngine.EventSystems",
                    "BaseEventData", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::EventSystems::BaseEventData;
    builder.Field<&BaseEventData::m_EventSystem>("m_EventSystem", kFieldPrivate);
    builder.Field<&BaseEventData::m_Used>("m_Used", kFieldPrivate);
    // No parameterless constructor is registered, so scripts have to supply an event system too.
    builder.Constructor<OrrinEngine::EventSystems::EventSystem*>();
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Use);
    SCRIPT_METHOD(get_used);
    SCRIPT_METHOD(get_currentInputModule);
    SCRIPT_METHOD(get_selectedObject);
    SCRIPT_METHOD(set_selectedObject);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::AxisEventData, OrrinEngine::EventSystems::BaseEventData,
                    "OrrinEngine.EventSystems", "AxisEventData", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::EventSystems::AxisEventData;
    // The two registered field names differ from the C++ members, so a lookup by name has to use
    // the registered form.
    builder.Field<&AxisEventData::m_MoveVector>("<moveVector>k__BackingField", kFieldPrivate);
    builder.Field<&AxisEventData::m_MoveDir>("<moveDir>k__BackingField", kFieldPrivate);
    builder.Constructor<OrrinEngine::EventSystems::EventSystem*>();
    SCRIPT_METHOD(get_moveVector);
    SCRIPT_METHOD(set_moveVector);
    SCRIPT_METHOD(get_moveDir);
    SCRIPT_METHOD(set_moveDir);
}
