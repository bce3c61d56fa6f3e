/*
 * Registers the cache record with the script runtime as a struct of three public-named fields,
 * each bound to the C++ member it mirrors.
 */
#include "ScriptApi/Assets/CacheIndex.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/OrrinEngineImage.h"

SCRIPT_DEFINE_STRUCT(OrrinEngine, CacheIndex, "OrrinEngine", "CacheIndex", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::CacheIndex;
    builder.Field<&CacheIndex::name>("name");
    builder.Field<&CacheIndex::bytesUsed>("bytesUsed");
    builder.Field<&CacheIndex::expires>("expires");
}
