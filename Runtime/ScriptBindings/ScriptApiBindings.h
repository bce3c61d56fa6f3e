#pragma once

// Registration of the internal calls of the script API's value types and services, one function per binding
// unit. Each may run more than once (a later registration of a name replaces the earlier one).

void RegisterMathBindings();
void RegisterInputBindings();
void RegisterDebugTimeRandomBindings();
void RegisterPlayerPrefsBindings();
void RegisterSystemBindings();
void RegisterApplicationBindings();

// All of the above.
void RegisterScriptApiBindings();
