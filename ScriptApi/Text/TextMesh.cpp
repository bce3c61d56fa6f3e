/*
 * Forwards a script's text change to the native text mesh through an internal call, and registers
 * the class with the script runtime as a Component that has a parameterless constructor and this
 * one setter.
 */
#include "ScriptApi/Text/TextMesh.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

void TextMesh::set_text(System::String* value)
{
    SCRIPT_INTERNAL_CALL(void (*)(TextMesh*, System::String*), "OrrinEngine.TextMesh::set_text(System.String)")(this,
                                                                                                           value);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::TextMesh, OrrinEngine::Component, "OrrinEngine", "TextMesh",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::TextMesh;
    builder.Constructor<>();
    builder.Method<&TextMesh::set_text>("set_text");
}
