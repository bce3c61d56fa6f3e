/*
 * Registers an attribute that carries no data, so its presence on a script class is the whole
 * signal.
 */
#include "ScriptApi/Core/SerializePrivateVariables.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/OrrinEngineImage.h"

SCRIPT_DEFINE_CLASS(OrrinEngine::SerializePrivateVariables, System::Attribute, "OrrinEngine",
                    "SerializePrivateVariables", OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}
