/*
 * Works out a rotation on demand from a source, a target and a start time, so nothing has to step
 * it each frame. Reading the smooth value also refreshes currentValue, and the component getters
 * return that stored result without computing a new one. Setting a value or one component restarts
 * the blend.
 */
#include "Game/Sequencer/LerpedQuaternion.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Services/Time.h"

namespace RevuRizad
{

LerpedQuaternion::LerpedQuaternion(Quaternion rotation)
    : currentValue(rotation), target(rotation), source(rotation),
      startTime(OrrinEngine::Time::get_realtimeSinceStartup())
{
}

LerpedQuaternion::Quaternion LerpedQuaternion::get_SmoothValue()
{
    // With the default duration of 0.2, a read 0.1 s after the start gives t = 0.5. The duration
    // is a divisor and must not be zero.
    const float t = (OrrinEngine::Time::get_realtimeSinceStartup() - startTime) / duration;
    currentValue = slerp ? Quaternion::Slerp(source, target, t) : Quaternion::Lerp(source, target, t);
    return currentValue;
}

void LerpedQuaternion::set_SmoothValue(Quaternion value)
{
    // Read before the start time and target change, since the value depends on both.
    source = get_SmoothValue();
    startTime = OrrinEngine::Time::get_realtimeSinceStartup();
    target = value;
}

void LerpedQuaternion::set_x(float value)
{
    // Built on the target, not on the value reached so far, so setting x and then y keeps both
    // changes.
    Quaternion next = target;
    next.x = value;
    set_SmoothValue(next);
}

void LerpedQuaternion::set_y(float value)
{
    Quaternion next = target;
    next.y = value;
    set_SmoothValue(next);
}

void LerpedQuaternion::set_z(float value)
{
    Quaternion next = target;
    next.z = value;
    set_SmoothValue(next);
}

void LerpedQuaternion::set_w(float value)
{
    Quaternion next = target;
    next.w = value;
    set_SmoothValue(next);
}

}

SCRIPT_DEFINE_STRUCT(RevuRizad, LerpedQuaternion, "RevuRizad", "LerpedQuaternion", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(slerp, kFieldPrivate);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(currentValue, kFieldPrivate);
    SCRIPT_FIELD(target, kFieldPrivate);
    SCRIPT_FIELD(source, kFieldPrivate);
    SCRIPT_FIELD(startTime, kFieldPrivate);
    SCRIPT_METHOD(get_SmoothValue);
    SCRIPT_METHOD(set_SmoothValue);
}
