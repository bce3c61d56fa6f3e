#pragma once

#include "UiToolkit/UITweener.h"

namespace OrrinEngine
{
class AudioSource;
}

// Tweens its audio source's volume; the source plays only while it is audible.

namespace UiToolkit
{

class TweenVolume : public UITweener
{
    SCRIPT_CLASS(TweenVolume)
public:
    TweenVolume() {}

    // Without a source the tween reports it and disables itself.
    OrrinEngine::AudioSource* get_audioSource();
    // 0 without a source.
    float get_value();
    void set_value(float value);
    float get_volume() { return get_value(); }
    void set_volume(float value) { set_value(value); }

    void VolumeOnUpdate(float factor, bool isFinished);
    void VolumeSetStartToCurrentValue() { from = get_value(); }
    void VolumeSetEndToCurrentValue() { to = get_value(); }

    // Not applied at once for a duration of 0: the first update ends it.
    static TweenVolume* Begin(OrrinEngine::GameObject* go, float duration, float targetVolume);

    float from = 1.0f;
    float to = 1.0f;
    OrrinEngine::AudioSource* mSource = nullptr;
};

}
