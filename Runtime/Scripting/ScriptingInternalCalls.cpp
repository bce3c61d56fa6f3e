/*
 * Forwards the registration and lookup of internal calls to the script runtime, keeping no table
 * here.
 */
#include "Runtime/Scripting/ScriptingInternalCalls.h"

#include "Platform/ScriptRuntime/InternalCalls.h"

void RegisterInternalCall(const char* name, const void* function)
{
    ScriptRuntime::AddInternalCall(name, function);
}

const void* ResolveInternalCall(const char* resolutionName)
{
    return ScriptRuntime::ResolveInternalCall(resolutionName);
}
