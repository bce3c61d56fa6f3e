#pragma once

// The internal-call table: engine functions that script methods call by name.

// Stores the function under its name ("OrrinEngine.Transform::INTERNAL_set_position"); a later registration
// of the same name replaces it.
void RegisterInternalCall(const char* name, const void* function);
// The function for a resolution name ("...::INTERNAL_set_position(OrrinEngine.Vector3&)"): the whole text, else
// the text before its first "("; null when neither is registered.
const void* ResolveInternalCall(const char* resolutionName);
// The same for a function pointer of any type.
template <class F>
void RegisterInternalCall(const char* name, F* function)
{
    RegisterInternalCall(name, reinterpret_cast<const void*>(function));
}

// Registers a binding unit's function under "OrrinEngine.ClassName::Member".
#define REGISTER_BINDING(ClassName, Member, Function) \
    RegisterInternalCall("OrrinEngine." ClassName "::" Member, reinterpret_cast<const void*>(&Function))
