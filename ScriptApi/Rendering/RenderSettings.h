#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include <cstdint>

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Maths/Color.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// OrrinEngine.RenderSettings (fog and ambient light of the loaded scene) and OrrinEngine.QualitySettings (the
// quality levels): static classes over the engine's managers.

namespace OrrinEngine
{

// The values of FogMode, for the enum and its script class.
#define ORRIN_ENUM_FogMode(ENTRY) \
    ENTRY(Linear, 1) \
    ENTRY(Exponential, 2) \
    ENTRY(ExponentialSquared, 3)
enum class FogMode : int32_t
{
    ORRIN_ENUM_FogMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FogMode);

// The values of ColorSpace, for the enum and its script class.
#define ORRIN_ENUM_ColorSpace(ENTRY) \
    ENTRY(Uninitialized, -1) \
    ENTRY(Gamma, 0) \
    ENTRY(Linear, 1)
enum class ColorSpace : int32_t
{
    ORRIN_ENUM_ColorSpace(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ColorSpace);

class RenderSettings
{
public:
    static void set_fogMode(FogMode value);
    static void set_fogColor(Color value);
    static void set_fogDensity(float value);
    static void set_fogStartDistance(float value);
    static float get_fogEndDistance();
    static void set_fogEndDistance(float value);
    static Color get_ambientLight();
    static void set_ambientLight(Color value);
};

class QualitySettings
{
public:
    static ScriptRuntime::ArrayOf<System::String*>* get_names();
    static int32_t GetQualityLevel();
    // The index is clamped to the levels and remembered across runs.
    static void SetQualityLevel(int32_t index, bool applyExpensiveChanges);
    static void SetQualityLevel(int32_t index) { SetQualityLevel(index, true); }
    static int32_t get_pixelLightCount();
    static void set_pixelLightCount(int32_t value);
    static void set_lodBias(float value);
    static ColorSpace get_activeColorSpace();
};

}
