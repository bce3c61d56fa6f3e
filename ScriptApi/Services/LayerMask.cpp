/*
 * Translates between layer names and layer indices through the engine, and folds a list of names
 * into one 32-bit mask, looking up each name with NameToLayer.
 */
#include "ScriptApi/Services/LayerMask.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

System::String* LayerMask::LayerToName(int32_t layer)
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(int32_t), "OrrinEngine.LayerMask::LayerToName(System.Int32)")(
        layer);
}

int32_t LayerMask::NameToLayer(System::String* layerName)
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(System::String*), "OrrinEngine.LayerMask::NameToLayer(System.String)")(
        layerName);
}

int32_t LayerMask::GetMask(ScriptRuntime::ArrayOf<System::String*>* layerNames)
{
    if (!layerNames)
        RaiseNullReferenceExceptionEmpty();
    int32_t mask = 0;
    for (System::String* name : *layerNames)
    {
        int32_t layer = NameToLayer(name);
        // The -1 of an unknown name must be skipped, because masked with 31 it would become 31 and
        // set the top bit. Layers 8 and 10 give 256 | 1024 = 1280; a repeated name changes
        // nothing, and an empty array leaves 0.
        if (layer != -1)
            mask |= int32_t(1u << (uint32_t(layer) & 31u));
    }
    return mask;
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, LayerMask, "OrrinEngine", "LayerMask", OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::LayerMask::m_Mask>("m_Mask", ScriptRuntime::kFieldPrivate);
}
