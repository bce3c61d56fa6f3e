/*
 * Lets scripts read and change a light's colour and intensity, each access going straight to the
 * native light with this object as first argument. Nothing is cached, so a read asks the engine
 * again every time.
 */
#include "ScriptApi/Rendering/Light.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

#define LIGHT_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Light::" Name)

namespace OrrinEngine
{

namespace
{
using GetLightFloat = float (*)(Light*);
using SetLightFloat = void (*)(Light*, float);
using GetLightColor = void (*)(Light*, Color*);
using SetLightColor = void (*)(Light*, const Color*);
}

Color Light::get_color()
{
    // The colour comes back through a pointer to this local, whereas the intensity is a plain
    // return value.
    Color value;
    LIGHT_CALL(GetLightColor, "INTERNAL_get_color(OrrinEngine.Color&)")(this, &value);
    return value;
}

void Light::set_color(Color value)
{
    LIGHT_CALL(SetLightColor, "INTERNAL_set_color(OrrinEngine.Color&)")(this, &value);
}

float Light::get_intensity()
{
    return LIGHT_CALL(GetLightFloat, "get_intensity()")(this);
}

void Light::set_intensity(float value)
{
    // The value is sent as given; the limit of 0 to 8 is not applied on this side.
    LIGHT_CALL(SetLightFloat, "set_intensity(System.Single)")(this, value);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::Light, OrrinEngine::Behaviour, "OrrinEngine", "Light", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Light;
    builder.Constructor<>();
    builder.Method<&Light::get_color>("get_color");
    builder.Method<&Light::set_color>("set_color");
    builder.Method<&Light::get_intensity>("get_intensity");
    builder.Method<&Light::set_intensity>("set_intensity");
}
