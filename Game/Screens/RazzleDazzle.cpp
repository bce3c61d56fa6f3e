/*
 * Runs a small timed state machine that lights one sparkle at a time: Update counts the current
 * state's time down and SetState enters the next one, choosing the sparkle and starting its
 * tweens. The sparkle chosen on fading in is remembered, because fading out must play that same
 * sparkle's alpha tween backwards. SetActive stands apart from this cycle and only switches the
 * pulse on this object and the button around it.
 */
#include "Game/Screens/RazzleDazzle.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/UIUtil.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/TweenRotation.h"
#include "UiToolkit/TweenScale.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UISprite.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, RazzleDazzleEState, "", "RazzleDazzle/EState", Game::GetScriptImage,
                         GRUM_ENUM_RazzleDazzleEState)

namespace Game
{

using ScriptRuntime::Ref;

namespace
{

// Gives null for a missing or destroyed sparkle as well as for a sparkle without that tween, so
// SetState has one case to test.
template <class T>
T* RazzleDazzleTween(UiToolkit::UISprite* sparkle)
{
    return ObjectAlive(sparkle) ? sparkle->GetComponent<T>().Get() : nullptr;
}
}

void RazzleDazzle::SetActive(bool active)
{
    if (Ref<UiToolkit::TweenScale> pulse = GetComponent<UiToolkit::TweenScale>(); ObjectAlive(pulse.Get()))
    {
        // Rewound only when switching on, so each pulse starts from its first frame; switching off
        // leaves the scale where it stopped.
        if (active)
            pulse->ResetToBeginning();
        pulse->set_enabled(active);
    }
    // The search starts at this object and climbs towards the root; it ends at the nearest live
    // button, so buttons further up keep their state.
    for (Ref<OrrinEngine::Transform> node = get_transform(); node.Get(); node = node->get_parent())
        if (Ref<UiToolkit::UIButton> button = node->GetComponent<UiToolkit::UIButton>(); ObjectAlive(button.Get()))
        {
            button->set_enabled(!active);
            break;
        }
}

void RazzleDazzle::ResetRazzleDazzle()
{
    for (int32_t i = 0; m_sparkles && i < m_sparkles->get_Count(); ++i)
        if (UiToolkit::UISprite* sparkle = m_sparkles->get_Item(i); ObjectAlive(sparkle))
            sparkle->set_alpha(0.0f);
}

void RazzleDazzle::OnEnable()
{
    // Enabling always starts from a fresh rest, whatever state the object was in when it was
    // disabled.
    SetState(EState::kWait);
    for (int32_t i = 0; m_sparkles && i < m_sparkles->get_Count(); ++i)
        if (UiToolkit::UISprite* sparkle = m_sparkles->get_Item(i); ObjectAlive(sparkle))
        {
            // The tweens stop before the alpha is cleared, as a tween still running would write
            // its own alpha over the zero.
            UIUtil::DisableAllTweens(sparkle->get_gameObject().Get());
            sparkle->set_alpha(0.0f);
        }
}

void RazzleDazzle::Update()
{
    // The fixed step, not the frame's: the sparkle keeps its pace whatever the frame rate.
    _stateTimeRemain -= OrrinEngine::Time::get_fixedDeltaTime();
    if (_stateTimeRemain > 0.0f)
        return;
    switch (_state)
    {
    case EState::kWait: SetState(EState::kFadeIn); break;
    case EState::kFadeIn: SetState(EState::kFadeOut); break;
    default: SetState(EState::kWait); break;
    }
}

void RazzleDazzle::SetState(EState state)
{
    _state = state;
    if (state == EState::kWait)
        _stateTimeRemain = OrrinEngine::Random::Range(minTime, maxTime);
    else if (state == EState::kFadeIn)
    {
        const int32_t count = m_sparkles ? m_sparkles->get_Count() : 0;
        // The random index has to stay below count, and an empty or unset list gives no sparkle:
        // both fades then last no time and the cycle returns to the rest. The same sparkle may be
        // drawn twice running.
        _currentSparkle = count > 0 ? m_sparkles->get_Item(OrrinEngine::Random::Range(0, count)) : nullptr;
        auto* alpha = RazzleDazzleTween<UiToolkit::TweenAlpha>(_currentSparkle);
        auto* rotation = RazzleDazzleTween<UiToolkit::TweenRotation>(_currentSparkle);
        for (UiToolkit::UITweener* tween : {static_cast<UiToolkit::UITweener*>(alpha),
                                            static_cast<UiToolkit::UITweener*>(rotation),
                                            static_cast<UiToolkit::UITweener*>(RazzleDazzleTween<UiToolkit::TweenScale>(_currentSparkle))})
            if (ObjectAlive(tween))
            {
                // Needed because the last fade-out of this sparkle left its alpha tween playing in
                // reverse.
                tween->ResetToBeginning();
                tween->PlayForward();
            }
        // Leaves room for the fade-out inside the spin: with a rotation of 2.0 and an alpha of 0.5
        // this state gets 1.5 and kFadeOut the other 0.5. A result of zero or less moves on at the
        // next Update.
        _stateTimeRemain = (rotation ? rotation->duration : 0.0f) - (alpha ? alpha->duration : 0.0f);
    }
    else if (state == EState::kFadeOut)
    {
        auto* alpha = RazzleDazzleTween<UiToolkit::TweenAlpha>(_currentSparkle);
        if (ObjectAlive(alpha))
            alpha->PlayReverse();
        _stateTimeRemain = alpha ? alpha->duration : 0.0f;
    }
}
}

SCRIPT_DEFINE_CLASS(Game::RazzleDazzle, OrrinEngine::ScriptBehaviour, "", "RazzleDazzle", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_sparkles);
    SCRIPT_FIELD(minTime);
    SCRIPT_FIELD(maxTime);
    // The running state is not serialized; OnEnable sets it up anew.
    SCRIPT_FIELD(_state, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_stateTimeRemain, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_currentSparkle, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(SetActive);
    SCRIPT_METHOD(ResetRazzleDazzle);
    SCRIPT_METHOD(OnStart);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(SetState);
}
