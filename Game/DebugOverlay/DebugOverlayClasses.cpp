/*
 * Requests the class object of each overlay type from the script runtime, ending with Vorrel and
 * VorrelHelper.
 */
#include "Game/DebugOverlay/DebugOverlayClasses.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

void DeclareDebugOverlayClasses()
{
    // The returned classes are dropped, because the request itself is what counts here. A new
    // overlay class needs its own line.
    ScriptRuntime::ClassOf<eBehaviors>();
    ScriptRuntime::ClassOf<eLogPassage>();
    ScriptRuntime::ClassOf<CustomFunctionCallback>();
    ScriptRuntime::ClassOf<CustomToggleCallback>();
    ScriptRuntime::ClassOf<UpdateScreen>();
    ScriptRuntime::ClassOf<DrawScreen>();
    ScriptRuntime::ClassOf<ConsoleLog>();
    ScriptRuntime::ClassOf<CustomFunction>();
    ScriptRuntime::ClassOf<CustomToggles>();
    ScriptRuntime::ClassOf<CustomVariables>();
    ScriptRuntime::ClassOf<CodeTimer>();
    ScriptRuntime::ClassOf<Vorrel>();
    ScriptRuntime::ClassOf<VorrelHelper>();
}

}
