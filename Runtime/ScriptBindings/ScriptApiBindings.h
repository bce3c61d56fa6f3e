#pragma once

#include <cstdint>

// Registration of the internal calls of the script API's value types and services, one function per binding
// unit. Each may run more than once (a later registration of a name replaces the earlier one).

void RegisterMathBindings();
void RegisterAnimationCurveBindings();
// At engine clean-up, after the last collection: frees the curves of script objects that are still reachable (held
// by a root the world did not own), which their finalisers would never free.
void ReleaseScriptOwnedAnimationCurves();
void RegisterInputBindings();
void RegisterDebugTimeRandomBindings();
void RegisterPlayerPrefsBindings();
void RegisterSystemBindings();
void RegisterApplicationBindings();
void RegisterAdBindings();

// A byte count as the script API's 32-bit memory figures give it: saturated, so a total above 4 GiB does not wrap
// round to a small number.
uint32_t ScriptMemoryFigure(uint64_t bytes);

// All of the above.
void RegisterScriptApiBindings();
