/*
 * Exposes native logging, time and random functions to scripts. RegisterDebugTimeRandomBindings
 * pairs each function's address with the name the script side calls it by, and until it has run
 * none of the functions here is reachable from scripts through these names. Debug calls turn
 * script strings and exceptions into log entries tagged with the context object's instance ID.
 * Time calls look the TimeManager up afresh and keep nothing themselves, and Random calls forward
 * to the script random functions.
 */
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Math/Color.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/ScriptBindings/ScriptRandom.h"
#include "Runtime/Scripting/ScriptingExceptionReporting.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/Logging.h"

// Native side of Debug, Time and Random.

namespace
{

// The log calls take an optional context object; ID 0 stands for "no context".
int32_t ContextInstanceID(ScriptingObjectPtr context)
{
    return context ? ScriptingObjectGetInstanceID(context) : 0;
}

void Debug_DrawLine(const Vector3f&, const Vector3f&, const ColorRGBAf&, float, bool)
{
}

void Debug_InternalLog(int32_t level, ScriptingStringPtr message, ScriptingObjectPtr context)
{
    // Only levels 0 and 1 are told apart. Any other value, such as 2 or -1, is logged as an error,
    // so an unexpected level is never played down.
    uint32_t mode = level == 0 ? kLogScriptingLog : level == 1 ? kLogScriptingWarning : kLogScriptingError;
    LogMessage(ScriptingStringToUTF8(message), 0, "OrrinEngineDebug.cpp", 56, mode, ContextInstanceID(context));
}

void Debug_InternalLogException(ScriptingExceptionPtr exception, ScriptingObjectPtr context)
{
    LogScriptException(exception, ContextInstanceID(context), "");
}

bool Debug_GetIsDebugBuild()
{
    return GetScriptPlatformServices().isDebugBuild;
}

// May be null, so each getter below tests it before use. The pointer is const; the setters call
// GetTimeManager themselves to get one they can write through.
const TimeManager* Time()
{
    return GetTimeManager();
}

// Without a manager the clocks read zero. Any extra precision the manager keeps ends at the cast
// to float: near 131072 seconds, neighbouring floats are 1/64 second apart.
float Time_GetTime() { return Time() ? float(Time()->GetCurTime()) : 0.0f; }
float Time_GetTimeSinceLevelLoad() { return Time() ? float(Time()->GetTimeSinceLevelLoad()) : 0.0f; }
float Time_GetDeltaTime() { return Time() ? Time()->GetDeltaTime() : 0.0f; }
float Time_GetFixedTime() { return Time() ? float(Time()->GetFixedTime()) : 0.0f; }
float Time_GetUnscaledTime() { return Time() ? float(Time()->GetUnscaledTime()) : 0.0f; }
float Time_GetUnscaledDeltaTime() { return Time() ? float(Time()->GetUnscaledDeltaTime()) : 0.0f; }
// The fallback is the manager's own default step, not zero, so a script dividing by it or stepping
// with it sees the normal value. The time scale below does the same.
float Time_GetFixedDeltaTime() { return Time() ? Time()->GetFixedDeltaTime() : TimeManager::kDefaultFixedTimestep; }
float Time_GetSmoothDeltaTime() { return Time() ? Time()->GetSmoothDeltaTime() : 0.0f; }
float Time_GetTimeScale() { return Time() ? Time()->GetTimeScale() : TimeManager::kDefaultTimeScale; }
int32_t Time_GetFrameCount() { return Time() ? Time()->GetFrameCount() : 0; }
float Time_GetRealtimeSinceStartup() { return Time() ? float(Time()->GetRealtimeSinceStartup()) : 0.0f; }

void Time_SetTimeScale(float value)
{
    // Without a manager the value is dropped, not kept for later.
    if (TimeManager* time = GetTimeManager())
        time->SetTimeScale(value);
}

void Time_SetCaptureFramerate(int32_t value)
{
    if (TimeManager* time = GetTimeManager())
        time->SetCaptureFramerate(value);
}

// The cast wraps negative seeds modulo 2^32, so -1 becomes 4294967295 and no two script seeds
// collapse into one here.
void Random_SetSeed(int32_t seed) { SeedScriptRandom(uint32_t(seed)); }
float Random_GetValue() { return NextScriptRandomValue(); }
float Random_Range(float min, float max) { return ScriptRandomRange(min, max); }
int32_t Random_RangeInt(int32_t min, int32_t max) { return ScriptRandomRangeInt(min, max); }
Vector3f Random_InsideUnitSphere() { return ScriptRandomInsideUnitSphere(); }
// The point comes back through the reference, where the sphere and rotation calls return by value;
// each form has to agree with the script-side declaration.
void Random_GetUnitCircle(Vector2f& output) { output = ScriptRandomInsideUnitCircle(); }
Quaternionf Random_GetRotation() { return ScriptRandomRotation(); }
}

void RegisterDebugTimeRandomBindings()
{
    // The compiler can't check these strings: a misspelt class or method name still builds, but
    // the script call then doesn't find its function.
    RegisterInternalCall("OrrinEngine.Debug::INTERNAL_CALL_DrawLine", &Debug_DrawLine);
    RegisterInternalCall("OrrinEngine.Debug::Internal_Log", &Debug_InternalLog);
    RegisterInternalCall("OrrinEngine.Debug::Internal_LogException", &Debug_InternalLogException);
    RegisterInternalCall("OrrinEngine.Debug::get_isDebugBuild", &Debug_GetIsDebugBuild);

    RegisterInternalCall("OrrinEngine.Time::get_time", &Time_GetTime);
    RegisterInternalCall("OrrinEngine.Time::get_timeSinceLevelLoad", &Time_GetTimeSinceLevelLoad);
    RegisterInternalCall("OrrinEngine.Time::get_deltaTime", &Time_GetDeltaTime);
    RegisterInternalCall("OrrinEngine.Time::get_fixedTime", &Time_GetFixedTime);
    RegisterInternalCall("OrrinEngine.Time::get_unscaledTime", &Time_GetUnscaledTime);
    RegisterInternalCall("OrrinEngine.Time::get_unscaledDeltaTime", &Time_GetUnscaledDeltaTime);
    RegisterInternalCall("OrrinEngine.Time::get_fixedDeltaTime", &Time_GetFixedDeltaTime);
    RegisterInternalCall("OrrinEngine.Time::get_smoothDeltaTime", &Time_GetSmoothDeltaTime);
    RegisterInternalCall("OrrinEngine.Time::get_timeScale", &Time_GetTimeScale);
    RegisterInternalCall("OrrinEngine.Time::set_timeScale", &Time_SetTimeScale);
    RegisterInternalCall("OrrinEngine.Time::get_frameCount", &Time_GetFrameCount);
    RegisterInternalCall("OrrinEngine.Time::get_realtimeSinceStartup", &Time_GetRealtimeSinceStartup);
    RegisterInternalCall("OrrinEngine.Time::set_captureFramerate", &Time_SetCaptureFramerate);

    RegisterInternalCall("OrrinEngine.Random::set_seed", &Random_SetSeed);
    RegisterInternalCall("OrrinEngine.Random::Range", &Random_Range);
    RegisterInternalCall("OrrinEngine.Random::RandomRangeInt", &Random_RangeInt);
    RegisterInternalCall("OrrinEngine.Random::get_value", &Random_GetValue);
    RegisterInternalCall("OrrinEngine.Random::get_insideUnitSphere", &Random_InsideUnitSphere);
    RegisterInternalCall("OrrinEngine.Random::GetRandomUnitCircle", &Random_GetUnitCircle);
    RegisterInternalCall("OrrinEngine.Random::get_rotation", &Random_GetRotation);
}
