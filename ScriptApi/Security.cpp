/*
 * Gives scripts the entry point for loading an assembly but answers each call with null and
 * ignores the bytes, so callers must handle a null result.
 */
#include "ScriptApi/Security.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

System::Object* Security::LoadAndVerifyAssembly(ScriptRuntime::ArrayOf<uint8_t>*)
{
    return nullptr;
}

}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::Security, System::Object, "OrrinEngine", "Security", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    builder.Method<&OrrinEngine::Security::LoadAndVerifyAssembly>("LoadAndVerifyAssembly");
}
