/*
 * Carries one power-up from the creation of its HUD bar to its removal. While time is left, Update
 * feeds the bar and the sound; when it runs out, TimeEnd either clears everything up and returns
 * false, or keeps the handler for its cooldown. An m_TimeLeft of 0 or less therefore means the
 * power-up is over, even if the handler is still listed. Finish only marks the end, and TellEnd
 * passes that mark on to the hero.
 */
#include "Game/RunFlow/PickupHandler.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/PickupHeroHandlers.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Track/Objects/PickupBase.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UISprite.h"

namespace Game
{

float PickupInverseDuration(float duration)
{
    return duration > 0.0f ? 1.0f / duration : 0.0f;
}

PickupHandler::PickupHandler(ePickups kind, PickupBase* parent, float duration, float cooldown)
    : m_Pickup(kind), m_TimeLeft(duration), m_MaxTime(duration), m_OOMaxTime(PickupInverseDuration(duration)),
      m_BarFill(duration > 0.0f ? 1.0f : 0.0f), m_ParentObject(parent), m_Cooldown(cooldown)
{
    // m_PickupProgress can stay null after this, so the later uses test it first.
    if (duration > 0.0f)
        m_PickupProgress = RunFrontEnd::Get().CreatePickupBar(int32_t(kind));
}

void PickupHandler::SetBarFill(float fill)
{
    m_BarFill = fill;
    if (OrrinEngine::Object::op_Implicit(m_PickupProgress))
        m_PickupProgress->set_fillAmount(fill);
}

// The source's volume is remembered as the base because Update keeps writing a faded and scaled
// value back to the source.
void PickupHandler::set_SoundEffect(OrrinEngine::AudioSource* value)
{
    m_SoundEffect = value;
    if (OrrinEngine::Object::op_Implicit(value))
        m_Volume = value->get_volume();
}

bool PickupHandler::Update()
{
    const float deltaTime = OrrinEngine::Time::get_deltaTime();
    if (m_TimeLeft <= 0.0f)
    {
        if (m_Cooldown <= 0.0f)
            return true;
        // A pause holds the power-up's time, not its cooldown: m_Paused is not looked at here.
        m_Cooldown -= deltaTime;
        if (m_Cooldown > 0.0f)
            return true;
        // TimeEnd has already marked and told the end, so false keeps it from being marked again.
        Destroy(false);
        return false;
    }
    // One source serves both sounds: the loop waits until the pickup sound has stopped, and
    // clearing m_LoopigSound makes the swap happen once.
    if (m_LoopigSound != nullptr && OrrinEngine::Object::op_Implicit(m_SoundEffect) && !m_SoundEffect->get_isPlaying())
    {
        // The pickup sound may have played at a raised pitch, which the loop must not inherit.
        m_SoundEffect->set_pitch(1.0f);
        m_SoundEffect->set_loop(true);
        m_Volume = m_LoopigSound->m_Volume;
        m_SoundEffect->set_volume(m_Volume);
        m_SoundEffect->set_clip(m_LoopigSound->m_Clip);
        m_SoundEffect->Play();
        m_LoopigSound = nullptr;
    }
    if (!m_Paused)
        m_TimeLeft -= deltaTime;
    // With 4 of 10 seconds left the fill is 4 * 0.1 = 0.4.
    SetBarFill(m_TimeLeft * m_OOMaxTime);
    if (OrrinEngine::Object::op_Implicit(m_SoundEffect))
    {
        // The volume falls by 1 a second, so a sound at 0.6 is silent 0.4 seconds before the end.
        if (m_TimeLeft <= 1.0f)
            m_Volume -= deltaTime;
        // Slow motion softens the sound, and a time scale of 0 silences it.
        m_SoundEffect->set_volume(m_Volume * OrrinEngine::Time::get_timeScale());
    }
    return m_TimeLeft > 0.0f || TimeEnd();
}

// Returns false without a cooldown, so the manager drops the handler at once. With one it returns
// true, and the next Update starts counting the cooldown.
bool PickupHandler::TimeEnd()
{
    if (m_Cooldown <= 0.0f)
    {
        Destroy(true);
        return false;
    }
    // The last step usually overshoots zero; this keeps get_TimeLeft from reporting a negative
    // time.
    m_TimeLeft = 0.0f;
    SetBarFill(0.0f);
    Finish(true);
    // The end is told now, not when the cooldown is over: the manager finds it already told.
    TellEnd();
    // The meter is looked up beside the sprite, under the same parent. A bar without that child or
    // its tween is simply not faded.
    if (OrrinEngine::Object::op_Implicit(m_PickupProgress))
        if (ScriptRuntime::Ref<OrrinEngine::Transform> bar = m_PickupProgress->get_transform()->get_parent(); bar.Get())
            if (ScriptRuntime::Ref<OrrinEngine::Transform> meter = bar->Find(ScriptRuntime::Literal<"PickupMeter">());
                meter.Get())
                if (ScriptRuntime::Ref<UiToolkit::TweenAlpha> fade = meter->GetComponent<UiToolkit::TweenAlpha>();
                    OrrinEngine::Object::op_Implicit(fade.Get()))
                    fade->PlayForward();
    return true;
}

// May run twice for one power-up: TimeEnd calls it before a cooldown, and Destroy calls it again
// afterwards.
void PickupHandler::Finish(bool callback)
{
    if (callback && m_Pickup != ePickups::None)
        m_EndToTell = true;
    if (m_Pickup == ePickups::CoinMultiplier)
        if (PickupManager* manager = PickupManager::get_Instance())
            manager->set_CoinGlow(false);
    if (OrrinEngine::Object::op_Implicit(m_SoundEffect))
        m_SoundEffect->Stop();
    if (OrrinEngine::Object::op_Implicit(m_EffectLooping))
        m_EffectLooping->Stop();
}

void PickupHandler::TellEnd()
{
    if (!m_EndToTell)
        return;
    // Cleared before the call, so a hero callback that leads back here does not hear the end
    // twice.
    m_EndToTell = false;
    TellHeroPickupTimed(m_Pickup, false);
}

void PickupHandler::Destroy(bool callback)
{
    Finish(callback);
    // The bar slides out once, and the HUD pools it when the slide ends.
    ScriptRuntime::Ref<UiToolkit::UISprite> bar = m_PickupProgress;
    m_PickupProgress = nullptr;
    if (OrrinEngine::Object::op_Implicit(bar.Get()))
        RunFrontEnd::Get().PickupBarOut(bar.Get());
}

// Leaves half a frame, so the next Update crosses zero and runs TimeEnd; a plain 0 would go
// straight to the cooldown branch. At 0.02 seconds a frame, 0.01 is left and the next step reaches
// -0.01. A paused handler ends only once it is resumed.
void PickupHandler::End()
{
    m_TimeLeft = OrrinEngine::Time::get_deltaTime() * 0.5f;
}

// The bar's scale follows the new duration, so the refreshed power-up counts down from a full bar.
void PickupHandler::Reset(float duration)
{
    m_TimeLeft = duration;
    m_OOMaxTime = PickupInverseDuration(duration);
}

// With 3 of 10 seconds left, adding 5 gives 8 and a bar 0.8 full. Adding 12 gives 15, which
// exceeds the maximum and becomes the new full bar.
void PickupHandler::AddTime(float seconds)
{
    m_TimeLeft += seconds;
    if (m_TimeLeft > m_MaxTime)
    {
        m_MaxTime = m_TimeLeft;
        m_OOMaxTime = PickupInverseDuration(m_TimeLeft);
    }
}

// The fraction is of the maximum, which also caps the result: 0.5 of 10 seconds turns 3 left into
// 8, but 7 left into 10.
void PickupHandler::ExtraTime(float fraction)
{
    const float extended = m_TimeLeft + fraction * m_MaxTime;
    m_TimeLeft = extended < m_MaxTime ? extended : m_MaxTime;
}

void PickupHandler::Pause(bool paused)
{
    // Set before the sound is looked at, so a silent power-up's time stops as well.
    m_Paused = paused;
    if (!OrrinEngine::Object::op_Implicit(m_SoundEffect) || !m_SoundEffect->get_isPlaying())
        return;
    const bool effect = OrrinEngine::Object::op_Implicit(m_EffectLooping);
    if (paused)
    {
        m_SoundEffect->Pause();
        if (effect)
            m_EffectLooping->Stop();
    }
    else
    {
        m_SoundEffect->Play();
        if (effect)
            m_EffectLooping->Play();
    }
}

}

SCRIPT_DEFINE_CLASS(Game::PickupHandler, System::Object, "", "PickupHandler", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_SoundEffect, kFieldPrivate);
    SCRIPT_FIELD(m_LoopigSound, kFieldPrivate);
    SCRIPT_FIELD(m_EffectLooping, kFieldPublic);
    SCRIPT_FIELD(m_EndToTell, kFieldPublic);
    SCRIPT_FIELD(m_Pickup, kFieldPrivate);
    SCRIPT_FIELD(m_TimeLeft, kFieldPrivate);
    SCRIPT_FIELD(m_MaxTime, kFieldPrivate);
    SCRIPT_FIELD(m_OOMaxTime, kFieldPrivate);
    SCRIPT_FIELD(m_BarFill, kFieldPrivate);
    SCRIPT_FIELD(m_PickupProgress, kFieldPrivate);
    SCRIPT_FIELD(m_Paused, kFieldPrivate);
    SCRIPT_FIELD(m_ParentObject, kFieldPrivate);
    SCRIPT_FIELD(m_Cooldown, kFieldPrivate);
    SCRIPT_FIELD(m_Volume, kFieldPrivate);
    SCRIPT_METHOD(get_Pickup);
    SCRIPT_METHOD(get_TimeLeft);
    SCRIPT_METHOD(get_Duration);
    SCRIPT_METHOD(get_ParentObject);
    SCRIPT_METHOD(get_SoundEffect);
    SCRIPT_METHOD(set_SoundEffect);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(TimeEnd);
    SCRIPT_METHOD(Finish);
    SCRIPT_METHOD(Destroy);
    SCRIPT_METHOD(End);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(AddTime);
    SCRIPT_METHOD(ExtraTime);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(IsPaused);
    SCRIPT_METHOD(StopCooldown);
}
