#pragma once

#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"
#include "ScriptApi/CanvasControls/Selectable.h"
#include "ScriptApi/Events/OrrinEvent.h"

// OrrinEngine.UI.Toggle, an on/off control whose check mark fades in and out, and OrrinEngine.UI.ToggleGroup,
// which keeps its toggles exclusive and, unless switching off is allowed, refuses to let the last one go off.

namespace OrrinEngine::UI
{
class ToggleGroup;

#define ORRIN_ENUM_ToggleTransition(ENTRY) ENTRY(None, 0) ENTRY(Fade, 1)
enum class ToggleTransition : int32_t
{
    ORRIN_ENUM_ToggleTransition(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ToggleTransition);

class ToggleEvent : public Events::OrrinEvent<bool>
{
    SCRIPT_CLASS(ToggleEvent)
public:
    ToggleEvent() {}
};

class Toggle : public Selectable,
               public EventSystems::IPointerClickHandler,
               public EventSystems::ISubmitHandler,
               public ICanvasElement
{
    SCRIPT_CLASS(Toggle)
public:
    Toggle();
    using UIBehaviour::IsDestroyed;

    ToggleGroup* get_group() { return m_Group; }
    void set_group(ToggleGroup* value);
    bool get_isOn() { return m_IsOn; }
    void set_isOn(bool value) { Set(value, true); }
    void Set(bool value) { Set(value, true); }

    void Start() { PlayEffect(true); }
    void OnEnable();
    void OnDisable();

    // Virtual in script, after the selectable's.
    void Rebuild(CanvasUpdate) {}
    void OnPointerClick(PointerEventData* eventData);
    void OnSubmit(BaseEventData* eventData);

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Graphic* graphic = nullptr;
    ToggleGroup* m_Group = nullptr;
    ToggleEvent* onValueChanged = nullptr;
    bool m_IsOn = false;

private:
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);
    void PlayEffect(bool instant);
    void InternalToggle();
};

using ToggleList = System::Collections::Generic::List<Toggle*>;

class ToggleGroup : public EventSystems::UIBehaviour
{
    SCRIPT_CLASS(ToggleGroup)
public:
    ToggleGroup();

    bool get_allowSwitchOff() { return m_AllowSwitchOff; }
    void set_allowSwitchOff(bool value) { m_AllowSwitchOff = value; }
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Fails with an argument error, changing nothing, for a toggle that is not registered here.
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn();
    // The toggles that are on, read from the list only as it is walked.
    System::Collections::IEnumerable* ActiveToggles();
    void SetAllTogglesOff();

    bool m_AllowSwitchOff = false;
    ToggleList* m_Toggles = nullptr;

private:
    void ValidateToggleIsInGroup(Toggle* toggle);
};

// The sequence ActiveToggles answers.
class ActiveToggleSequence : public System::Object, public System::Collections::IEnumerable
{
    SCRIPT_CLASS(ActiveToggleSequence)
public:
    explicit ActiveToggleSequence(ToggleGroup* group) : m_Group(group) {}
    System::Collections::IEnumerator* GetEnumerator();

    ToggleGroup* m_Group = nullptr;
};
} // namespace OrrinEngine::UI
