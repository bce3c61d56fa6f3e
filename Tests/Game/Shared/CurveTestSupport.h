#pragma once

#include "ScriptApi/Animation/AnimationCurve.h"

#include <initializer_list>

// A script animation curve of the given keys, for the game's records that read their tuning from curves.
inline OrrinEngine::AnimationCurve* MakeTestCurve(std::initializer_list<OrrinEngine::Keyframe> keys)
{
    auto* array = OrrinEngine::AnimationCurve::KeyArray::New(int32_t(keys.size()));
    int32_t i = 0;
    for (const OrrinEngine::Keyframe& key : keys)
        (*array)[i++] = key;
    return ScriptRuntime::New<OrrinEngine::AnimationCurve>(array);
}
