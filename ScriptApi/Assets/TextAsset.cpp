/*
 * Forwards both reads to the engine's internal calls, with the asset itself as the argument, and
 * registers the class for scripts. Nothing is cached here, so each read makes a new call.
 */
#include "ScriptApi/Assets/TextAsset.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/Assets/AssetBundle.h"
#include "ScriptApi/Assets/ResourceLoadLogger.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

System::String* TextAsset::get_text()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(TextAsset*), "OrrinEngine.TextAsset::get_text()")(this);
}

ScriptRuntime::ArrayOf<uint8_t>* TextAsset::get_bytes()
{
    return SCRIPT_INTERNAL_CALL(ScriptRuntime::ArrayOf<uint8_t>* (*)(TextAsset*),
                                "OrrinEngine.TextAsset::get_bytes()")(this);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::TextAsset, OrrinEngine::Object, "OrrinEngine", "TextAsset", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::TextAsset;
    builder.Constructor<>();
    builder.Method<&TextAsset::get_text>("get_text");
    builder.Method<&TextAsset::get_bytes>("get_bytes");
    // Registered as ToString rather than under its C++ name, so a script that turns the asset into
    // a string gets its text.
    builder.Override<&TextAsset::ToStringOverride>("ToString");
}
