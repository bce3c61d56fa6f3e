#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The internal calls of ComputeBuffer, which the module's record registers.
void RegisterComputeBufferBindings();

class ComputeBuffer;
// The engine buffer of a script ComputeBuffer; null for a null script buffer or one without its engine part.
ComputeBuffer* ComputeBufferOf(ScriptingObjectPtr buffer);
