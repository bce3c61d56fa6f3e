/*
 * Drives the engine's global time scale with a tweener: each update maps the factor between `from`
 * and `to` and sets the result for the whole game. The value lives in the engine and not in the
 * component, so two such tweens running together overwrite each other.
 */
#include "Game/Screens/TweenTime.h"

#include "Game/GameImage.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Time.h"

namespace Game
{

float TweenTime::get_value()
{
    return OrrinEngine::Time::get_timeScale();
}

void TweenTime::set_value(float value)
{
    OrrinEngine::Time::set_timeScale(value);
}

// Lerp clamps the factor, so a curve that overshoots still ends on `to`.
void TweenTime::TimeOnUpdate(float factor, bool)
{
    // From 1 to 0, a factor of 0.5 runs the game at half speed.
    set_value(OrrinEngine::Mathf::Lerp(from, to, factor));
}

TweenTime* TweenTime::Begin(OrrinEngine::GameObject* go, float duration, float timeScale)
{
    return BeginTowards<TweenTime>(go, duration, timeScale);
}

}

SCRIPT_DEFINE_CLASS(Game::TweenTime, UiToolkit::UITweener, "", "TweenTime", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::TweenTime;
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(Begin);
    builder.Override<&Self::TimeOnUpdate>("OnUpdate", kMethodFamily);
    builder.Override<&Self::TimeSetStartToCurrentValue>("SetStartToCurrentValue");
    builder.Override<&Self::TimeSetEndToCurrentValue>("SetEndToCurrentValue");
}
