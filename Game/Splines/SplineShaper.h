#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"

// Shapes the spline on its own object along the superformula, one control point per sample around an angle range,
// reusing the existing control points by index. Radius and height may follow curves over the range.

namespace OrrinEngine
{
class AnimationCurve;
}

namespace Game
{

class BendySpline;

#define GRUM_ENUM_ModifierMode(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Absolute, 1) \
    ENTRY(Relative, 2)
enum class ModifierMode : int32_t
{
    GRUM_ENUM_ModifierMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ModifierMode);

class SplineShaper : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SplineShaper)
public:
    SplineShaper();

    // A new object named "SplineShape" with a shaper and its spline.
    static SplineShaper* Create();

    BendySpline* get_Spline();
    // Deferred to the next Update.
    void Refresh() { mNeedRefresh = true; }
    // Samples that are not finite (degenerate parameters) are left out; with fewer than two left the spline is
    // not touched.
    void RefreshImmediately();
    void getEvaluatedValues(float f, float& radius, float& z);
    void Reset();
    void Update();

    int32_t Resolution = 10;
    float Range = 1.0f;
    float Radius = 5.0f;
    ModifierMode RadiusModifier = ModifierMode::None;
    OrrinEngine::AnimationCurve* RadiusModifierCurve = nullptr;
    float Z = 0.0f;
    ModifierMode ZModifier = ModifierMode::None;
    OrrinEngine::AnimationCurve* ZModifierCurve = nullptr;
    System::String* Name = nullptr;
    float m = 0.0f;
    float n1 = 0.0f;
    float n2 = 0.0f;
    float n3 = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    float WeldThreshold = 0.1f;
    bool AutoRefresh = true;
    float AutoRefreshSpeed = 0.0f;
    BendySpline* mSpline = nullptr;
    float mLastRefresh = 0.0f;
    bool mNeedRefresh = false;
};

// A stored set of shape parameters, made from a shaper and loaded back into one.
class BendyShaperDefinition : public OrrinEngine::ScriptableObject
{
    SCRIPT_CLASS(BendyShaperDefinition)
public:
    BendyShaperDefinition() {}

    static BendyShaperDefinition* Create();
    static BendyShaperDefinition* Create(SplineShaper* shaper);
    // The formula's parameters always; the rest with loadAll.
    void LoadInto(SplineShaper* shaper, bool loadAll);

    System::String* Name = nullptr;
    int32_t Resolution = 0;
    float Range = 1.0f;
    float Radius = 0.0f;
    ModifierMode RadiusModifier = ModifierMode::None;
    OrrinEngine::AnimationCurve* RadiusModifierCurve = nullptr;
    float Z = 0.0f;
    ModifierMode ZModifier = ModifierMode::None;
    OrrinEngine::AnimationCurve* ZModifierCurve = nullptr;
    float m = 0.0f;
    float n1 = 0.0f;
    float n2 = 0.0f;
    float n3 = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
};

}
