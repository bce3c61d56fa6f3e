#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class AudioClip;
}

// Plays an interface sound on a chosen notification; a disabled button beside it is silent.

namespace UiToolkit
{

#define GRUM_ENUM_UIPlaySoundTrigger(ENTRY) \
    ENTRY(OnClick, 0) \
    ENTRY(OnMouseOver, 1) \
    ENTRY(OnMouseOut, 2) \
    ENTRY(OnPress, 3) \
    ENTRY(OnRelease, 4) \
    ENTRY(Custom, 5) \
    ENTRY(OnEnable, 6) \
    ENTRY(OnDisable, 7)
enum class UIPlaySoundTrigger : int32_t
{
    GRUM_ENUM_UIPlaySoundTrigger(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(UIPlaySoundTrigger);

class UIPlaySound : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIPlaySound)
public:
    using Trigger = UIPlaySoundTrigger;

    UIPlaySound() {}

    bool get_canPlay();
    void OnEnable();
    void OnDisable();
    // Repeats of the last hover or press value are dropped.
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnSelect(bool isSelected);
    void Play();

    OrrinEngine::AudioClip* audioClip = nullptr;
    Trigger trigger = Trigger::OnClick;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mIsOver = false;
};

}
