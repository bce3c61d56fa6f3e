/*
 * Small helpers behind the sequencer: text conversion between script strings and UTF-8, warnings
 * limited to one per key, animation curve building and reading, and the raising of script
 * exceptions. Apart from the set of keys already logged, they keep no state between calls.
 */
#include "Game/Sequencer/SequencerPrivate.h"

#include "Game/Shared/GameLog.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Services/Debug.h"

#include <set>

namespace RevuRizad
{

System::String* CsString(std::string_view text)
{
    return System::String::New(text);
}

void CsLogOnce(std::string_view key, std::string_view message)
{
    // Allocated once and never freed, so it stays usable while other statics are destroyed at
    // exit.
    static auto* const seen = new std::set<std::string, std::less<>>();
    // The insert reports true only for a new key, so a later call with the same key stays silent
    // even if its message differs.
    if (seen->insert(std::string(key)).second)
        Game::GameLogWarning(message);
}

std::string CsText(System::String* text)
{
    return ScriptRuntime::ToUtf8(text);
}

std::string CsName(OrrinEngine::Object* object)
{
    return ScriptRuntime::ToUtf8(ScriptRuntime::Ref<OrrinEngine::Object>(object)->get_name());
}

OrrinEngine::AnimationCurve* MakeCurve(std::initializer_list<float> timesAndValues)
{
    // Two floats make one key, so {0, 0, 1, 5} gives keys (0, 0) and (1, 5); an odd float at the
    // end is dropped.
    const auto count = int32_t(timesAndValues.size() / 2);
    ScriptRuntime::Ref<OrrinEngine::AnimationCurve::KeyArray> keys(OrrinEngine::AnimationCurve::KeyArray::New(count));
    const float* at = timesAndValues.begin();
    for (int32_t i = 0; i < count; ++i, at += 2)
        (*keys)[i] = OrrinEngine::Keyframe(at[0], at[1]);
    return ScriptRuntime::New<OrrinEngine::AnimationCurve>(keys.Get());
}

float LastKeyTime(OrrinEngine::AnimationCurve* curve)
{
    ScriptRuntime::Ref<OrrinEngine::AnimationCurve::KeyArray> keys(ScriptRuntime::Ref<OrrinEngine::AnimationCurve>(curve)->get_keys());
    // Takes the last key in array order and does not search for the greatest time; a curve without
    // keys answers 0.
    return keys->get_Length() > 0 ? (*keys)[keys->get_Length() - 1].m_Time : 0.0f;
}

void RaiseMissing(const char* what)
{
    ScriptRuntime::RaiseNullReferenceException(what);
}

void RaiseApplicationError(const char* message)
{
    ScriptRuntime::RaiseByName(ScriptRuntime::GetCorlibImage(), "System", "Exception", message);
}

}
