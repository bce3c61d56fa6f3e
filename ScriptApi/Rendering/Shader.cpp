/*
 * Forwards script-side shader calls to the engine and registers the members under their script
 * names. A member names its engine function by a text signature, pairs it with a C++ function type
 * and calls the result at once. The colour and float setters that take a property name add one
 * step: they get an id from PropertyToID and go on to the id overload, so both forms reach the
 * engine by one path.
 */
#include "ScriptApi/Rendering/Shader.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Texture.h"

// Name must be a string literal, because it is joined to the class prefix at compile time:
// "get_isSupported()" becomes "OrrinEngine.Shader::get_isSupported()". The function type is
// written separately from that text, so change the two together.
#define SHADER_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Shader::" Name)

namespace OrrinEngine
{

Shader* Shader::Find(System::String* name)
{
    return SHADER_CALL(Shader* (*)(System::String*), "Find(System.String)")(name);
}

bool Shader::get_isSupported()
{
    return SHADER_CALL(bool (*)(Shader*), "get_isSupported()")(this);
}

void Shader::set_maximumLOD(int32_t value)
{
    SHADER_CALL(void (*)(Shader*, int32_t), "set_maximumLOD(System.Int32)")(this, value);
}

void Shader::EnableKeyword(System::String* keyword)
{
    SHADER_CALL(void (*)(System::String*), "EnableKeyword(System.String)")(keyword);
}

void Shader::DisableKeyword(System::String* keyword)
{
    SHADER_CALL(void (*)(System::String*), "DisableKeyword(System.String)")(keyword);
}

int32_t Shader::PropertyToID(System::String* name)
{
    return SHADER_CALL(int32_t (*)(System::String*), "PropertyToID(System.String)")(name);
}

void Shader::SetGlobalColor(System::String* propertyName, Color color)
{
    // The name is converted on every call, so code that sets one property often can keep the id
    // and use the other overload. The id is passed on unchecked, including the one a null name
    // gives.
    SetGlobalColor(PropertyToID(propertyName), color);
}

void Shader::SetGlobalColor(int32_t nameID, Color color)
{
    // The signature takes the colour by reference, so the address of this function's own copy is
    // passed; it is valid only until the call returns.
    SHADER_CALL(void (*)(int32_t, Color*), "INTERNAL_CALL_SetGlobalColor(System.Int32,OrrinEngine.Color&)")(nameID,
                                                                                                             &color);
}

void Shader::SetGlobalFloat(System::String* propertyName, float value)
{
    SetGlobalFloat(PropertyToID(propertyName), value);
}

void Shader::SetGlobalFloat(int32_t nameID, float value)
{
    SHADER_CALL(void (*)(int32_t, float), "SetGlobalFloat(System.Int32,System.Single)")(nameID, value);
}

void Shader::SetGlobalTexture(int32_t nameID, Texture* texture)
{
    SHADER_CALL(void (*)(int32_t, Texture*), "SetGlobalTexture(System.Int32,OrrinEngine.Texture)")(nameID, texture);
}

void Shader::WarmupAllShaders()
{
    SHADER_CALL(void (*)(), "WarmupAllShaders()")();
}

bool Shader::WarmupAllShadersStep(int32_t maxCombinations, float maxSeconds)
{
    return SHADER_CALL(bool (*)(int32_t, float), "WarmupAllShadersStep(System.Int32,System.Single)")(maxCombinations,
                                                                                                   maxSeconds);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::Shader, OrrinEngine::Object, "OrrinEngine", "Shader", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Color;
    using OrrinEngine::Shader;
    using System::String;
    builder.Constructor<>();
    builder.Method<&Shader::Find>("Find");
    builder.Method<&Shader::get_isSupported>("get_isSupported");
    builder.Method<&Shader::set_maximumLOD>("set_maximumLOD");
    builder.Method<&Shader::EnableKeyword>("EnableKeyword");
    builder.Method<&Shader::DisableKeyword>("DisableKeyword");
    builder.Method<&Shader::PropertyToID>("PropertyToID");
    // The cast picks one overload, since the bare name would be ambiguous as a template argument.
    // Both share a script name and differ by parameter types.
    builder.Method<static_cast<void (*)(String*, Color)>(&Shader::SetGlobalColor)>("SetGlobalColor");
    builder.Method<static_cast<void (*)(int32_t, Color)>(&Shader::SetGlobalColor)>("SetGlobalColor");
    builder.Method<static_cast<void (*)(String*, float)>(&Shader::SetGlobalFloat)>("SetGlobalFloat");
    builder.Method<static_cast<void (*)(int32_t, float)>(&Shader::SetGlobalFloat)>("SetGlobalFloat");
    builder.Method<&Shader::SetGlobalTexture>("SetGlobalTexture");
    builder.Method<&Shader::WarmupAllShaders>("WarmupAllShaders");
    builder.Method<&Shader::WarmupAllShadersStep>("WarmupAllShadersStep");
}
