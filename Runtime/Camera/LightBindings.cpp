/*
 * Connects the scripting properties for a light's colour and intensity to the native component.
 * Each call resolves the scripting object through LightSelf and then uses the matching getter or
 * setter. RegisterLightBindings has to run before scripts can reach these functions.
 */
#include "Runtime/Camera/LightBindings.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// Native side of Light: its colour and intensity.

namespace
{
// Dereferences the result at once, so it relies on the helper throwing instead of returning null.
Light& LightSelf(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Light>(self);
}

void Light_INTERNAL_get_color(ScriptingObjectPtr self, ColorRGBAf* value)
{
    *value = LightSelf(self).GetColor();
}

void Light_INTERNAL_set_color(ScriptingObjectPtr self, const ColorRGBAf* value)
{
    LightSelf(self).SetColor(*value);
}

float Light_get_intensity(ScriptingObjectPtr self)
{
    return LightSelf(self).GetIntensity();
}

void Light_set_intensity(ScriptingObjectPtr self, float value)
{
    LightSelf(self).SetIntensity(value);
}
} // namespace

void RegisterLightBindings()
{
    // Colour travels through a pointer and intensity by value, so the two pairs have different
    // signatures.
    REGISTER_BINDING("Light", "INTERNAL_get_color", Light_INTERNAL_get_color);
    REGISTER_BINDING("Light", "INTERNAL_set_color", Light_INTERNAL_set_color);
    REGISTER_BINDING("Light", "get_intensity", Light_get_intensity);
    REGISTER_BINDING("Light", "set_intensity", Light_set_intensity);
}
