/*
 * Implements the parts of the pointer event data that need more than a plain field, and registers
 * the class and its enums with the script runtime. Changing the pressed object also records the
 * one before it, the cameras come from whichever raycaster produced the stored hit, and the text
 * form lists the main fields for display. The remaining properties are simple fields whose
 * accessors are registered through one macro.
 */
#include "ScriptApi/EventSystems/PointerEventData.h"

#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Object.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/BaseRaycaster.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine::EventSystems
{
namespace
{
System::String* PointerEventText(bool value)
{
    return ScriptRuntime::Str(value ? "True" : "False");
}
} // namespace

// Keeps a history of one step: setting A, then B leaves B pressed and A in lastPress, and setting
// null after that moves B there.
void PointerEventData::set_pointerPress(GameObject* value)
{
    // Setting the same object again must change nothing, or lastPress would become equal to the
    // current press and the earlier object would be lost.
    if (OrrinEngine::Object::op_Equality(m_PointerPress, value))
        return;
    lastPress = m_PointerPress;
    m_PointerPress = value;
}

// The camera for the object now under the pointer; null while no raycaster has supplied a hit.
Camera* PointerEventData::get_enterEventCamera()
{
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->get_eventCamera() : nullptr;
}

// Reads the hit stored for the press, so it can differ from the enter camera once the pointer has
// moved to something seen by another raycaster.
Camera* PointerEventData::get_pressEventCamera()
{
    return pointerPressRaycast.module ? pointerPressRaycast.module->get_eventCamera() : nullptr;
}

System::String* PointerEventData::PointerToString()
{
    using System::String;
    using ScriptRuntime::Str;
    // Labels and values alternate, and the loop below takes them in pairs. A new label needs its
    // value right after it, or every later line would be mismatched.
    String* const lines[] = {
        Str("<b>Position</b>: "),          position.ToString(),
        Str("<b>delta</b>: "),             delta.ToString(),
        Str("<b>eligibleForClick</b>: "),  PointerEventText(eligibleForClick),
        Str("<b>pointerEnter</b>: "),      String::Concat(reinterpret_cast<System::Object*>(pointerEnter)),
        Str("<b>pointerPress</b>: "),      String::Concat(reinterpret_cast<System::Object*>(m_PointerPress)),
        Str("<b>lastPointerPress</b>: "),  String::Concat(reinterpret_cast<System::Object*>(lastPress)),
        Str("<b>pointerDrag</b>: "),       String::Concat(reinterpret_cast<System::Object*>(pointerDrag)),
        Str("<b>Use Drag Threshold</b>: "), PointerEventText(useDragThreshold),
    };
    String* text = String::GetEmpty();
    // Steps by two, so the 16 strings become 8 lines, each ending in a line break, the last one
    // included.
    for (size_t i = 0; i < std::size(lines); i += 2)
        text = String::Concat(text, String::Concat(lines[i], lines[i + 1], Str("\n")));
    return text;
}
} // namespace OrrinEngine::EventSystems

// The slash in the name marks an enum nested inside PointerEventData.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::EventSystems, InputButton, "OrrinEngine.EventSystems",
                         "PointerEventData/InputButton", OrrinEngine::GetScriptImage, ORRIN_ENUM_InputButton)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::EventSystems, FramePressState, "OrrinEngine.EventSystems",
                         "PointerEventData/FramePressState", OrrinEngine::GetScriptImage, ORRIN_ENUM_FramePressState)

SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::PointerEventData, OrrinEngine::EventSystems::BaseEventData,
                    "OrrinEngine.EventSystems", "PointerEventData", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Data = OrrinEngine::EventSystems::PointerEventData;
    // Registered apart from the macro fields, because its setter does extra work and its field has
    // a name of its own.
    builder.Field<&Data::m_PointerPress>("m_PointerPress", kFieldPrivate);
// Registers a field and its two accessors under the names a C# auto-property has: pointerId gives
// <pointerId>k__BackingField, get_pointerId and set_pointerId. Each name listed must have a getter
// and setter with exactly those names in the class.
#define POINTER_EVENT_FIELD(Name)                                                                                   \
    builder.Field<&Data::Name>("<" #Name ">k__BackingField", kFieldPrivate);                                      \
    builder.Method<&Data::get_##Name>("get_" #Name);                                                               \
    builder.Method<&Data::set_##Name>("set_" #Name);
    POINTER_EVENT_FIELD(pointerEnter)
    POINTER_EVENT_FIELD(lastPress)
    POINTER_EVENT_FIELD(rawPointerPress)
    POINTER_EVENT_FIELD(pointerDrag)
    POINTER_EVENT_FIELD(pointerCurrentRaycast)
    POINTER_EVENT_FIELD(pointerPressRaycast)
    POINTER_EVENT_FIELD(eligibleForClick)
    POINTER_EVENT_FIELD(pointerId)
    POINTER_EVENT_FIELD(position)
    POINTER_EVENT_FIELD(delta)
    POINTER_EVENT_FIELD(pressPosition)
    POINTER_EVENT_FIELD(worldPosition)
    POINTER_EVENT_FIELD(worldNormal)
    POINTER_EVENT_FIELD(clickTime)
    POINTER_EVENT_FIELD(clickCount)
    POINTER_EVENT_FIELD(scrollDelta)
    POINTER_EVENT_FIELD(useDragThreshold)
    POINTER_EVENT_FIELD(dragging)
    POINTER_EVENT_FIELD(button)
#undef POINTER_EVENT_FIELD
    builder.Constructor<OrrinEngine::EventSystems::EventSystem*>();
    SCRIPT_METHOD(get_pointerPress);
    SCRIPT_METHOD(set_pointerPress);
    SCRIPT_METHOD(IsPointerMoving);
    SCRIPT_METHOD(IsScrolling);
    SCRIPT_METHOD(get_enterEventCamera);
    SCRIPT_METHOD(get_pressEventCamera);
    // The C++ name differs, but script sees this as its ToString override.
    builder.Override<&Data::PointerToString>("ToString");
}
