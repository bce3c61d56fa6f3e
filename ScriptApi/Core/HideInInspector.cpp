/*
 * Registers the attribute with just a default constructor, as it carries no data of its own.
 */
#include "ScriptApi/Core/HideInInspector.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/OrrinEngineImage.h"

SCRIPT_DEFINE_CLASS(OrrinEngine::HideInInspector, System::Attribute, "OrrinEngine", "HideInInspector",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}
