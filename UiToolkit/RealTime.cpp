/*
 * Forwards both clock readings straight to the engine's `Time` service and keeps no state, so
 * script and native callers read the same values.
 */
#include "UiToolkit/RealTime.h"

#include "ScriptApi/Services/Time.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

float RealTime::get_time()
{
    return OrrinEngine::Time::get_unscaledTime();
}

float RealTime::get_deltaTime()
{
    return OrrinEngine::Time::get_unscaledDeltaTime();
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::RealTime, OrrinEngine::ScriptBehaviour, "", "RealTime", UiToolkit::GetScriptImage)
{
    SCRIPT_METHOD(get_time);
    SCRIPT_METHOD(get_deltaTime);
}
