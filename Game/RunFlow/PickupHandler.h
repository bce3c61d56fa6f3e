#pragma once

#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace OrrinEngine
{
class AudioSource;
class ParticleSystem;
}
namespace UiToolkit
{
class UISprite;
}

// One running timed power-up: it counts its time down on its HUD bar, fades its sound over the last second, may
// stay for a cooldown once the time ran out, and keeps whether the hero is still to hear that it ended.

namespace Game
{

class AudioPoolClip;
class PickupBase;

class PickupHandler : public System::Object
{
    SCRIPT_CLASS(PickupHandler)
public:
    PickupHandler() {}
    // A duration of 0 or less is no timed power-up: the handler starts ended, with an empty bar.
    PickupHandler(ePickups kind, PickupBase* parent, float duration, float cooldown);

    ePickups get_Pickup() { return m_Pickup; }
    float get_TimeLeft() { return m_TimeLeft; }
    float get_Duration() { return m_MaxTime; }
    PickupBase* get_ParentObject() { return m_ParentObject; }
    OrrinEngine::AudioSource* get_SoundEffect() { return m_SoundEffect; }
    void set_SoundEffect(OrrinEngine::AudioSource* value);
    // The share of the bar still filled.
    float get_BarFill() { return m_BarFill; }

    // False asks the manager to remove the handler.
    bool Update();
    bool TimeEnd();
    void Finish(bool callback);
    void Destroy(bool callback);
    void End();
    void Reset(float duration);
    void AddTime(float seconds);
    void ExtraTime(float fraction);
    void Pause(bool paused);
    void SetBarFill(float fill);
    bool IsPaused() { return m_Paused; }
    void StopCooldown() { m_Cooldown = 0.0f; }
    // Tells the hero the power-up ended, once, if its end is still to be told.
    void TellEnd();

    OrrinEngine::AudioSource* m_SoundEffect = nullptr;
    AudioPoolClip* m_LoopigSound = nullptr;
    OrrinEngine::ParticleSystem* m_EffectLooping = nullptr;
    // Set by a Finish that tells the end; TellEnd clears it.
    bool m_EndToTell = false;
    ePickups m_Pickup = ePickups::None;
    float m_TimeLeft = 0.0f;
    float m_MaxTime = 0.0f;
    float m_OOMaxTime = 0.0f;
    // The share of the bar filled, which the HUD's bar (when there is a HUD) shows.
    float m_BarFill = 0.0f;
    // The "Progress" sprite of the power-up's bar on the HUD; null without a HUD, or once the bar has left.
    UiToolkit::UISprite* m_PickupProgress = nullptr;
    bool m_Paused = false;
    PickupBase* m_ParentObject = nullptr;
    float m_Cooldown = 0.0f;
    float m_Volume = 1.0f;
};

// 1 / duration, or 0 for a duration that is no time at all (the bar then stays empty instead of dividing by 0).
float PickupInverseDuration(float duration);

}
