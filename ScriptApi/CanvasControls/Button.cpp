#include "ScriptApi/CanvasControls/Button.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Time.h"

namespace OrrinEngine::UI
{
Button::Button() : m_OnClick(ScriptRuntime::New<ButtonClickedEvent>()) {}

void Button::Press()
{
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this) ||
        !ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(this))
        return;
    m_OnClick->Invoke();
}

void Button::OnPointerClick(PointerEventData* eventData)
{
    if (eventData->get_button() != EventSystems::InputButton::Left)
        return;
    Press();
}

// A listener may disable the button during the press: then there is no fade.
void Button::OnSubmit(BaseEventData*)
{
    Press();
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this) ||
        !ScriptRuntime::CallVirtual<&Selectable::IsInteractable>(this))
        return;
    ScriptRuntime::CallVirtual<&Selectable::DoStateTransition>(this, SelectionState::Pressed, false);
    StartCoroutine(OnFinishSubmit());
}

// The time is added before each wait, so a fade of 0 or less restores the look on the first step.
ScriptRuntime::Enumerator Button::OnFinishSubmit()
{
    const float fadeTime = m_Colors.m_FadeDuration;
    float elapsedTime = 0.0f;
    while (elapsedTime < fadeTime)
    {
        elapsedTime += Time::get_unscaledDeltaTime();
        co_yield nullptr;
    }
    ScriptRuntime::CallVirtual<&Selectable::DoStateTransition>(this, m_CurrentSelectionState, false);
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::ButtonClickedEvent, OrrinEngine::Events::OrrinEvent<>, "OrrinEngine.UI",
                          "Button/ButtonClickedEvent", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::Button, OrrinEngine::UI::Selectable, "OrrinEngine.UI", "Button",
                    OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::Button;
    builder.Implements<OrrinEngine::EventSystems::IPointerClickHandler>();
    builder.Implements<OrrinEngine::EventSystems::ISubmitHandler>();
    builder.Field<&Button::m_OnClick>("m_OnClick", kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_METHOD(get_onClick);
    SCRIPT_METHOD(set_onClick);
    builder.Virtual<&Button::OnPointerClick>("OnPointerClick");
    builder.Virtual<&Button::OnSubmit>("OnSubmit");
    SCRIPT_METHOD(Press, kMethodPrivate);
    SCRIPT_METHOD(OnFinishSubmit, kMethodPrivate);
}
