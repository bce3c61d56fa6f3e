#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

#include "ScriptApi/Maths/Color.h"

// A gradient: a script object owning a native gradient (created by the engine, freed by the finaliser).

namespace OrrinEngine
{

struct GradientColorKey
{
    Color color;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color col, float inTime) : color(col), time(inTime) {}
};

SCRIPT_STRUCT(GradientColorKey);

struct GradientAlphaKey
{
    float alpha = 0.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float inAlpha, float inTime) : alpha(inAlpha), time(inTime) {}
};

SCRIPT_STRUCT(GradientAlphaKey);

class Gradient : public System::Object
{
    SCRIPT_CLASS(Gradient)
public:
    // Asks the engine for a new native gradient with the default keys.
    Gradient();
    void FinalizeOverride();

    void Init();
    void Cleanup();

    void* m_Ptr = nullptr;
};

}
