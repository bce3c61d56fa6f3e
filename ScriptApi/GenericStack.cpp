/*
 * Registers GenericStack with the script runtime as a Stack subclass, adding only a default
 * constructor.
 */
#include "ScriptApi/GenericStack.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/OrrinEngineImage.h"

SCRIPT_DEFINE_CLASS(OrrinEngineInternal::GenericStack, System::Collections::Stack, "OrrinEngineInternal", "GenericStack",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}
