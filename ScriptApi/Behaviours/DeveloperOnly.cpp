/*
 * Defines the marker attribute and the test that looks for it on a class and then on its parents
 * in turn.
 */
#include "ScriptApi/Behaviours/DeveloperOnly.h"

#include "Platform/ScriptRuntime/Metadata.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

bool DeveloperOnly::IsDeveloperClass(ScriptRuntime::Class* klass)
{
    ScriptRuntime::Class* attribute = ScriptRuntime::ClassOf<DeveloperOnly>();
    // A null class skips the loop and gives false.
    for (ScriptRuntime::Class* c = klass; c != nullptr; c = c->parent)
        if (ScriptRuntime::HasAttribute(c->attributes, attribute))
            return true;
    return false;
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::DeveloperOnly, System::Attribute, "OrrinEngine", "DeveloperOnly",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}
