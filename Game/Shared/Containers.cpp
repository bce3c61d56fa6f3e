/*
 * A displayed score is moved to its target over a fixed duration. IncrementScore raises the target
 * and restarts the countdown, and Update advances the displayed value by the frame's time until
 * the countdown runs out. Two separate helpers build the texts for dictionary serialization: one
 * logs a step, the other raises an exception when key and value counts differ.
 */
#include "Game/Shared/Containers.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"

namespace Game
{

// The countdown is left alone; if it is still running, it blends from 0 to 0 and the score stays
// 0.
void TimedScoreUpdate::Reset()
{
    _currentScore = 0;
    _startScore = 0;
    _scoreTarget = 0;
}

void TimedScoreUpdate::SetCurrentScore(int32_t current)
{
    _currentScore = current;
    _startScore = current;
    _scoreTarget = current;
}

// Starts from the value on display, so nothing jumps: at 40 on the way to 100, adding 50 blends
// from 40 to 150 over a full new duration.
void TimedScoreUpdate::IncrementScore(int32_t lSubScore)
{
    _timeRemain = _timerDuration;
    _scoreTarget += lSubScore;
    _startScore = _currentScore;
}

void TimedScoreUpdate::Update()
{
    Advance(OrrinEngine::Time::get_deltaTime());
}

void TimedScoreUpdate::Advance(float deltaTime)
{
    if (!(_timeRemain > 0.0f))
        return;
    _timeRemain -= deltaTime;
    // Elapsed share of the duration: with 2 seconds in all and 1.5 left, t is 0.25, and a blend
    // from 0 to 100 shows 25. The cast below drops fractions.
    const float t = (_timerDuration - _timeRemain) / _timerDuration;
    _currentScore = int32_t(OrrinEngine::Mathf::Lerp(float(_startScore), float(_scoreTarget), t));
    if (_timeRemain <= 0.0f)
    {
        // Sets the exact target, since the float blend can miss large integers and the last step
        // may overrun the duration.
        _currentScore = _scoreTarget;
        _timeRemain = 0.0f;
    }
}

void LogSerializableDictionary(const char* step, int32_t hash, int32_t count)
{
    const std::string text =
        std::string("SERIALIZE: ") + step + " " + std::to_string(hash) + " with " + std::to_string(count) + " keys.";
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(System::String::New(text)));
}

void RaiseKeyValueMismatch(int32_t keys, int32_t values)
{
    const std::string text = "there are " + std::to_string(keys) + " keys and " + std::to_string(values) +
                             " values after deserialization. Make sure that both key and value types are serializable.";
    ScriptRuntime::RaiseByName(ScriptRuntime::GetCorlibImage(), "System", "Exception", text.c_str());
}

}

SCRIPT_DEFINE_CLASS(Game::TimedScoreUpdate, System::Object, "", "TimedScoreUpdate", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::TimedScoreUpdate;
    builder.Constructor<float, int32_t>();
    SCRIPT_FIELD(_currentScore, kFieldPrivate);
    SCRIPT_FIELD(_startScore, kFieldPrivate);
    SCRIPT_FIELD(_scoreTarget, kFieldPrivate);
    SCRIPT_FIELD(_timeRemain, kFieldPrivate);
    SCRIPT_FIELD(_timerDuration, kFieldPrivate);
    builder.Method<&Self::get_IsComplete>("get_IsComplete");
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(SetCurrentScore);
    SCRIPT_METHOD(GetCurrentValue);
    SCRIPT_METHOD(IncrementScore);
    builder.Method<&Self::Update>("Update");
}
