#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

// The internal calls of Shader, Material and MaterialPropertyBlock, which the module's record registers.
void RegisterShaderBindings();

// -1 for a null text; otherwise the shader property ID of the text, the empty one included.
int32_t ScriptingStringToPropertyID(ScriptingStringPtr name);

struct VertexChannelMap;
// What the last successful Material.SetPass set up: its shader and the channels its pass returned (null when
// the pass gave none). The immediate mesh draw refuses to run before one.
struct LastSetPassState
{
    int shaderInstanceID = 0;
    const VertexChannelMap* channels = nullptr;
};
const LastSetPassState& GetLastSetPassState();
