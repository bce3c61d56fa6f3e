/*
 * Reads and sets the frame clock by forwarding each call to the engine function with the matching
 * script signature. The clock itself lives in the engine: no value is kept here, so two reads are
 * two separate calls and a setter takes effect only through the engine.
 */
#include "ScriptApi/Services/Time.h"

#include "Platform/ScriptRuntime/InternalCalls.h"

namespace OrrinEngine
{

// A float holds 24 significant bits, so a growing clock loses fine steps: from 16384 upwards
// neighbouring values lie about 0.002 apart. Short intervals are better taken from the delta
// queries than from the difference of two large readings.
float Time::get_time() { return SCRIPT_INTERNAL_CALL(float (*)(), "OrrinEngine.Time::get_time()")(); }
float Time::get_timeSinceLevelLoad()
{
    return SCRIPT_INTERNAL_CALL(float (*)(), "OrrinEngine.Time::get_timeSinceLevelLoad()")();
}
float Time::get_deltaTime() { return SCRIPT_INTERNAL_CALL(float (*)(), "OrrinEngine.Time::get_deltaTime()")(); }
float Time::get_fixedTime() { return SCRIPT_INTERNAL_CALL(float (*)(), "OrrinEngine.Time::get_fixedTime()")(); }
float Time::get_unscaledTime() { return SCRIPT_INTERNAL_CALL(float (*)(), "OrrinEngine.Time::get_unscaledTime()")(); }
float Time::get_unscaledDeltaTime()
{
    return SCRIPT_INTERNAL_CALL(float (*)(), "OrrinEngine.Time::get_unscaledDeltaTime()")();
}
float Time::get_fixedDeltaTime() { return SCRIPT_INTERNAL_CALL(float (*)(), "OrrinEngine.Time::get_fixedDeltaTime()")(); }
float Time::get_smoothDeltaTime()
{
    return SCRIPT_INTERNAL_CALL(float (*)(), "OrrinEngine.Time::get_smoothDeltaTime()")();
}
float Time::get_timeScale() { return SCRIPT_INTERNAL_CALL(float (*)(), "OrrinEngine.Time::get_timeScale()")(); }
void Time::set_timeScale(float value)
{
    // The value is forwarded as it stands, with no range test on this side. System.Single is the
    // script name of float, and the signature has to spell it that way.
    SCRIPT_INTERNAL_CALL(void (*)(float), "OrrinEngine.Time::set_timeScale(System.Single)")(value);
}
int32_t Time::get_frameCount() { return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Time::get_frameCount()")(); }
float Time::get_realtimeSinceStartup()
{
    return SCRIPT_INTERNAL_CALL(float (*)(), "OrrinEngine.Time::get_realtimeSinceStartup()")();
}
void Time::set_captureFramerate(int32_t value)
{
    // The class has a setter for this value but no getter, so a caller that needs it later must
    // keep its own copy.
    SCRIPT_INTERNAL_CALL(void (*)(int32_t), "OrrinEngine.Time::set_captureFramerate(System.Int32)")(value);
}

}
