/*
 * Gives C++ callers static access to the engine's fog, ambient light and quality settings. The
 * methods hold no state: a value is handed to an internal call or fetched from one. Colours cross
 * by pointer and enums as plain integers, while other values go directly.
 */
#include "ScriptApi/Rendering/RenderSettings.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

// Two prefixes keep the calls of the two classes apart. These are static calls, so the function
// types have no object as first parameter.
#define RENDER_SETTINGS_CALL(FunctionType, Name) \
    SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.RenderSettings::" Name)
#define QUALITY_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.QualitySettings::" Name)

namespace OrrinEngine
{

void RenderSettings::set_fogMode(FogMode value)
{
    // The function type takes an integer although the text names the enum, hence the cast:
    // Exponential is sent as 2.
    RENDER_SETTINGS_CALL(void (*)(int32_t), "set_fogMode(OrrinEngine.FogMode)")(int32_t(value));
}

void RenderSettings::set_fogColor(Color value)
{
    // Sent by address to match Color& in the signature; the pointer refers to the parameter and
    // ends with this call.
    RENDER_SETTINGS_CALL(void (*)(const Color*), "INTERNAL_set_fogColor(OrrinEngine.Color&)")(&value);
}

void RenderSettings::set_fogDensity(float value)
{
    RENDER_SETTINGS_CALL(void (*)(float), "set_fogDensity(System.Single)")(value);
}

void RenderSettings::set_fogStartDistance(float value)
{
    RENDER_SETTINGS_CALL(void (*)(float), "set_fogStartDistance(System.Single)")(value);
}

float RenderSettings::get_fogEndDistance()
{
    return RENDER_SETTINGS_CALL(float (*)(), "get_fogEndDistance()")();
}

void RenderSettings::set_fogEndDistance(float value)
{
    RENDER_SETTINGS_CALL(void (*)(float), "set_fogEndDistance(System.Single)")(value);
}

Color RenderSettings::get_ambientLight()
{
    // Filled in by the engine through the pointer, then returned by value.
    Color value;
    RENDER_SETTINGS_CALL(void (*)(Color*), "INTERNAL_get_ambientLight(OrrinEngine.Color&)")(&value);
    return value;
}

void RenderSettings::set_ambientLight(Color value)
{
    RENDER_SETTINGS_CALL(void (*)(const Color*), "INTERNAL_set_ambientLight(OrrinEngine.Color&)")(&value);
}

ScriptRuntime::ArrayOf<System::String*>* QualitySettings::get_names()
{
    return QUALITY_CALL(ScriptRuntime::ArrayOf<System::String*>* (*)(), "get_names()")();
}

int32_t QualitySettings::GetQualityLevel()
{
    return QUALITY_CALL(int32_t (*)(), "GetQualityLevel()")();
}

void QualitySettings::SetQualityLevel(int32_t index, bool applyExpensiveChanges)
{
    // The one-argument overload in the header arrives here with applyExpensiveChanges set to true.
    QUALITY_CALL(void (*)(int32_t, bool), "SetQualityLevel(System.Int32,System.Boolean)")(index,
                                                                                           applyExpensiveChanges);
}

int32_t QualitySettings::get_pixelLightCount()
{
    return QUALITY_CALL(int32_t (*)(), "get_pixelLightCount()")();
}

void QualitySettings::set_pixelLightCount(int32_t value)
{
    QUALITY_CALL(void (*)(int32_t), "set_pixelLightCount(System.Int32)")(value);
}

void QualitySettings::set_lodBias(float value)
{
    QUALITY_CALL(void (*)(float), "set_lodBias(System.Single)")(value);
}

ColorSpace QualitySettings::get_activeColorSpace()
{
    // The integer is cast without a range check: -1 gives Uninitialized, 0 Gamma and 1 Linear.
    return ColorSpace(QUALITY_CALL(int32_t (*)(), "get_activeColorSpace()")());
}

}

// Only the enums are registered here; RenderSettings and QualitySettings are not declared as
// script classes.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, FogMode, "OrrinEngine", "FogMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_FogMode)

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, ColorSpace, "OrrinEngine", "ColorSpace", OrrinEngine::GetScriptImage, ORRIN_ENUM_ColorSpace)
