/*
 * Plays one audio clip when the notification chosen by trigger arrives. Pointer handlers go
 * through get_canPlay, while enabling and disabling call Play directly. Hover and press share
 * mIsOver to drop repeats, which works because only one trigger is active at a time.
 */
#include "UiToolkit/UIPlaySound.h"

#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

bool UIPlaySound::get_canPlay()
{
    if (!get_enabled())
        return false;
    UIButton* btn = get_gameObject()->GetComponent<UIButton>().Get();
    // An object without a button may play; the button matters only when there is one.
    return !Exists(btn) || btn->get_isEnabled();
}

void UIPlaySound::OnEnable()
{
    if (trigger == Trigger::OnEnable)
        Play();
}

void UIPlaySound::OnDisable()
{
    // Skips get_canPlay, whose enabled check could refuse the very sound meant for being disabled.
    if (trigger == Trigger::OnDisable)
        Play();
}

void UIPlaySound::OnHover(bool isOver)
{
    if (trigger == Trigger::OnMouseOver)
    {
        // Only OnMouseOver drops repeats; with OnMouseOut each false value plays. The value is
        // stored before get_canPlay, so a hover while silenced is still remembered.
        if (mIsOver == isOver)
            return;
        mIsOver = isOver;
    }
    if (get_canPlay() && ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut)))
        Play();
}

void UIPlaySound::OnPress(bool isPressed)
{
    // OnRelease does not pass through this filter, so each release plays.
    if (trigger == Trigger::OnPress)
    {
        if (mIsOver == isPressed)
            return;
        mIsOver = isPressed;
    }
    if (get_canPlay() && ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease)))
        Play();
}

void UIPlaySound::OnClick()
{
    if (get_canPlay() && trigger == Trigger::OnClick)
        Play();
}

void UIPlaySound::OnSelect(bool isSelected)
{
    // Losing selection counts as hover ending under any scheme, but gaining it counts as hover
    // only with a controller.
    if (get_canPlay() && (!isSelected || UICamera::currentScheme == UICameraControlScheme::Controller))
        OnHover(isSelected);
}

void UIPlaySound::Play()
{
    // No handler here matches the Custom trigger, so with it the sound comes only from direct
    // calls to Play.
    DORUTools::PlaySound(audioClip, volume, pitch);
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, UIPlaySoundTrigger, "", "UIPlaySound/Trigger", UiToolkit::GetScriptImage,
                         GRUM_ENUM_UIPlaySoundTrigger)

SCRIPT_DEFINE_CLASS(UiToolkit::UIPlaySound, OrrinEngine::ScriptBehaviour, "", "UIPlaySound", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(audioClip);
    SCRIPT_FIELD(trigger);
    SCRIPT_FIELD(volume);
    SCRIPT_FIELD(pitch);
    SCRIPT_FIELD(mIsOver, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_canPlay);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(OnDisable, kMethodPrivate);
    SCRIPT_METHOD(OnHover, kMethodPrivate);
    SCRIPT_METHOD(OnPress, kMethodPrivate);
    SCRIPT_METHOD(OnClick, kMethodPrivate);
    SCRIPT_METHOD(OnSelect, kMethodPrivate);
    SCRIPT_METHOD(Play);
}
