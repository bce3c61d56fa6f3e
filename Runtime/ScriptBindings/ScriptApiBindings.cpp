#include "Runtime/ScriptBindings/ScriptApiBindings.h"

void RegisterScriptApiBindings()
{
    RegisterApplicationBindings();
    RegisterDebugTimeRandomBindings();
    RegisterInputBindings();
    RegisterMathBindings();
    RegisterPlayerPrefsBindings();
    RegisterSystemBindings();
}
