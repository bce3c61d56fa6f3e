/*
 * Runs on/off controls and the groups that keep them exclusive. A click or submit goes through
 * InternalToggle to Set, which changes m_IsOn, lets the group react, fades the graphic and raises
 * onValueChanged. A group keeps its registered toggles in m_Toggles; when one goes on,
 * NotifyToggleOn calls set_isOn(false) on the others, so Set and the group call into each other. A
 * toggle must be registered before it notifies its group. The definitions at the end expose these
 * types to script.
 */
#include "ScriptApi/CanvasControls/Toggle.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Canvas/Graphic.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"

namespace OrrinEngine::UI
{
namespace
{
// Tests the raw pointer first, so op_Implicit is reached only with a non-null reference.
bool ToggleAlive(Object* object)
{
    return object && Object::op_Implicit(object);
}

bool ToggleActive(Toggle* toggle)
{
    return ScriptRuntime::CallVirtual<&EventSystems::UIBehaviour::IsActive>(toggle);
}

// Walks by index and rereads the count after each yield, so a change to the list between steps
// shows in the rest of the walk. A toggle's state is tested when the walk reaches it, not when the
// walk was asked for.
ScriptRuntime::Enumerator ToggleActiveWalk(ToggleGroup* group)
{
    for (int32_t i = 0; i < group->m_Toggles->get_Count(); ++i)
    {
        Toggle* toggle = group->m_Toggles->get_Item(i);
        if (toggle->get_isOn())
            co_yield reinterpret_cast<System::Object*>(toggle);
    }
}
} // namespace

Toggle::Toggle() : onValueChanged(ScriptRuntime::New<ToggleEvent>()) {}

// An active toggle that is on stays on when it moves to another group, and that group's other
// toggles go off through the notification in SetToggleGroup.
void Toggle::set_group(ToggleGroup* value)
{
    SetToggleGroup(value, true);
    PlayEffect(true);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    // Passing the stored group makes old and new equal, so this registers the toggle without
    // notifying the group.
    SetToggleGroup(m_Group, false);
    PlayEffect(true);
}

// Leaves the group but keeps it, so enabling again rejoins.
void Toggle::OnDisable()
{
    // Relies on IsActive being false by now: m_Group is kept, so SetToggleGroup would otherwise
    // register the toggle again right after removing it.
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue)
{
    ToggleGroup* oldGroup = m_Group;
    if (ToggleAlive(m_Group))
        m_Group->UnregisterToggle(this);
    if (setMemberValue)
        m_Group = newGroup;
    // Registration comes before the notification below, because NotifyToggleOn throws for a toggle
    // missing from the list. An inactive toggle just remembers its group and joins it in OnEnable.
    if (ToggleAlive(m_Group) && ToggleActive(this))
        m_Group->RegisterToggle(this);
    if (ToggleAlive(newGroup) && newGroup != oldGroup && m_IsOn && ToggleActive(this))
        newGroup->NotifyToggleOn(this);
}

// The callback also reports a value the group turned back on.
void Toggle::Set(bool value, bool sendCallback)
{
    if (m_IsOn == value)
        return;
    // Stored before the group is asked, since the group reads it back through get_isOn. With A on
    // and B being switched on, B already counts as on when NotifyToggleOn turns A off, so
    // AnyTogglesOn finds B and A stays off. A's callback with false therefore runs before B's with
    // true.
    m_IsOn = value;
    if (ToggleAlive(m_Group) && ToggleActive(this))
    {
        // Switching off the last toggle that is on gets undone here: AnyTogglesOn answers false,
        // m_AllowSwitchOff is false, and m_IsOn goes back to true.
        if (m_IsOn || (!m_Group->AnyTogglesOn() && !m_Group->m_AllowSwitchOff))
        {
            m_IsOn = true;
            m_Group->NotifyToggleOn(this);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback)
        onValueChanged->Invoke(m_IsOn);
}

void Toggle::PlayEffect(bool instant)
{
    if (!ToggleAlive(graphic))
        return;
    // Set calls this after the group has had its say, so the fade heads for the final value and
    // not the requested one.
    graphic->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle()
{
    // Guards user input only; set_isOn called from code works on an inactive or non-interactable
    // toggle too.
    if (!ToggleActive(this) || !ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(this))
        return;
    set_isOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData* eventData)
{
    if (eventData->get_button() != EventSystems::InputButton::Left)
        return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData*)
{
    InternalToggle();
}

ToggleGroup::ToggleGroup() : m_Toggles(ScriptRuntime::New<ToggleList>()) {}

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    // Keeps a toggle in the list once, though both set_group and OnEnable may register it.
    if (!m_Toggles->Contains(toggle))
        m_Toggles->Add(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    if (m_Toggles->Contains(toggle))
        m_Toggles->Remove(toggle);
}

// Returns normally only for a live, registered toggle. Otherwise it throws, which stops
// NotifyToggleOn before its loop.
void ToggleGroup::ValidateToggleIsInGroup(Toggle* toggle)
{
    if (ToggleAlive(toggle) && m_Toggles->Contains(toggle))
        return;
    System::String* message =
        System::String::Format(ScriptRuntime::Str("Toggle {0} is not part of ToggleGroup {1}"),
                               reinterpret_cast<System::Object*>(toggle), reinterpret_cast<System::Object*>(this));
    ScriptRuntime::Throw(ScriptRuntime::New<System::ArgumentException>(message));
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle)
{
    ValidateToggleIsInGroup(toggle);
    for (int32_t i = 0; i < m_Toggles->get_Count(); ++i)
    {
        Toggle* other = m_Toggles->get_Item(i);
        if (Object::op_Equality(other, toggle))
            continue;
        // Goes through Set with the callback on, so a toggle that was on reports its change, while
        // one already off returns early.
        other->set_isOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn()
{
    for (int32_t i = 0; i < m_Toggles->get_Count(); ++i)
    {
        Toggle* toggle = m_Toggles->get_Item(i);
        if (toggle->get_isOn())
            return ToggleAlive(toggle);
    }
    return false;
}

System::Collections::IEnumerable* ToggleGroup::ActiveToggles()
{
    return ScriptRuntime::New<ActiveToggleSequence>(this);
}

void ToggleGroup::SetAllTogglesOff()
{
    const bool oldAllowSwitchOff = m_AllowSwitchOff;
    // With switching off allowed during the loop, Set does not turn the last toggle back on. If
    // the flag stayed false and only A was on, A would end up on again.
    m_AllowSwitchOff = true;
    for (int32_t i = 0; i < m_Toggles->get_Count(); ++i)
        m_Toggles->get_Item(i)->set_isOn(false);
    m_AllowSwitchOff = oldAllowSwitchOff;
}

System::Collections::IEnumerator* ActiveToggleSequence::GetEnumerator()
{
    // Each call begins a new walk at index 0 over the group's current list.
    return ToggleActiveWalk(m_Group);
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, ToggleTransition, "OrrinEngine.UI", "Toggle/ToggleTransition",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_ToggleTransition)

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::ToggleEvent, OrrinEngine::Events::OrrinEvent<bool>, "OrrinEngine.UI",
                          "Toggle/ToggleEvent", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::Toggle, OrrinEngine::UI::Selectable, "OrrinEngine.UI", "Toggle",
                    OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::Toggle;
    builder.Implements<OrrinEngine::EventSystems::IPointerClickHandler>();
    builder.Implements<OrrinEngine::EventSystems::ISubmitHandler>();
    builder.Implements<OrrinEngine::UI::ICanvasElement>();
    SCRIPT_FIELD(toggleTransition);
    SCRIPT_FIELD(graphic);
    builder.Field<&Toggle::m_Group>("m_Group", kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_FIELD(onValueChanged);
    builder.Field<&Toggle::m_IsOn>("m_IsOn", kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_METHOD(get_group);
    SCRIPT_METHOD(set_group);
    SCRIPT_METHOD(get_isOn);
    SCRIPT_METHOD(set_isOn);
    // Both overloads carry the script name Set, so the casts pick which one each line binds.
    builder.Method<static_cast<void (Toggle::*)(bool)>(&Toggle::Set)>("Set");
    builder.Method<static_cast<void (Toggle::*)(bool, bool)>(&Toggle::Set)>("Set", kMethodPrivate);
    builder.Override<&Toggle::Start>("Start", kMethodFamily);
    builder.Override<&Toggle::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&Toggle::OnDisable>("OnDisable", kMethodFamily);
    builder.Virtual<&Toggle::Rebuild>("Rebuild");
    builder.Virtual<&Toggle::OnPointerClick>("OnPointerClick");
    builder.Virtual<&Toggle::OnSubmit>("OnSubmit");
    SCRIPT_METHOD(SetToggleGroup, kMethodPrivate);
    SCRIPT_METHOD(PlayEffect, kMethodPrivate);
    SCRIPT_METHOD(InternalToggle, kMethodPrivate);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::ToggleGroup, OrrinEngine::EventSystems::UIBehaviour, "OrrinEngine.UI",
                    "ToggleGroup", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::ToggleGroup;
    builder.Field<&ToggleGroup::m_AllowSwitchOff>("m_AllowSwitchOff", kFieldPrivate).Attribute<SerializeField>();
    // Not serialized, because membership is rebuilt as toggles register themselves when enabled.
    builder.Field<&ToggleGroup::m_Toggles>("m_Toggles", kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_allowSwitchOff);
    SCRIPT_METHOD(set_allowSwitchOff);
    SCRIPT_METHOD(RegisterToggle);
    SCRIPT_METHOD(UnregisterToggle);
    SCRIPT_METHOD(NotifyToggleOn);
    SCRIPT_METHOD(AnyTogglesOn);
    SCRIPT_METHOD(ActiveToggles);
    SCRIPT_METHOD(SetAllTogglesOff);
    SCRIPT_METHOD(ValidateToggleIsInGroup, kMethodPrivate);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::ActiveToggleSequence, System::Object, "OrrinEngine.UI",
                    "ToggleGroup/ActiveToggleSequence", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UI::ActiveToggleSequence;
    builder.Implements<System::Collections::IEnumerable>();
    builder.Field<&ActiveToggleSequence::m_Group>("m_Group", ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(GetEnumerator);
}
