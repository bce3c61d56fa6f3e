/*
 * Forwards the block's release to the engine and registers the wrapper as a script class.
 * Finalisation goes through DestroyBlock, which passes the wrapper itself rather than the handle.
 */
#include "ScriptApi/Rendering/MaterialPropertyBlock.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

void MaterialPropertyBlock::DestroyBlock()
{
    SCRIPT_INTERNAL_CALL(void (*)(MaterialPropertyBlock*), "OrrinEngine.MaterialPropertyBlock::DestroyBlock()")(this);
}

void MaterialPropertyBlock::FinalizeOverride()
{
    // The base finaliser does nothing, so there is nothing to run after the release whatever it did.
    DestroyBlock();
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::MaterialPropertyBlock, System::Object, "OrrinEngine", "MaterialPropertyBlock",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::MaterialPropertyBlock;
    // Public in C++ so that it can be registered, yet private to scripts.
    builder.Field<&MaterialPropertyBlock::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&MaterialPropertyBlock::DestroyBlock>("DestroyBlock");
    // Registered as an override under the script name Finalize, not the C++ name.
    builder.Override<&MaterialPropertyBlock::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
}
