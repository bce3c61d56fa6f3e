#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// Fractal sums of two-dimensional gradient noise, and the process-wide smooth noise over time that shakes read.

namespace RevuRizad::Shared
{

class Perlin;

class Fractal : public System::Object
{
    SCRIPT_CLASS(Fractal)
public:
    Fractal(float inH, float inLacunarity, float inOctaves) : Fractal(inH, inLacunarity, inOctaves, nullptr) {}
    Fractal(float inH, float inLacunarity, float inOctaves, Perlin* passedNoise);

    float HybridMultifractal(float x, float y, float offset);
    float RidgedMultifractal(float x, float y, float offset, float gain);
    float BrownianMotion(float x, float y);

    Perlin* noise = nullptr;
    // The weight of each octave; one more entry than whole octaves, and at least two, so the partial octave of
    // a count below 1 has a weight too.
    ScriptRuntime::ArrayOf<float>* exponent = nullptr;
    int32_t intOctaves = 0;
    float floatOctaves = 0.0f;
    float lacunarity = 0.0f;
};

class InterpolatedNoise
{
public:
    static OrrinEngine::Vector3 GetVector3(float speed, float time);
    static float GetFloat(float speed, float time);
    // The shared field, Fractal(1.27, 2.04, 8.36), made on first use.
    static Fractal* Noise();
    // Drops the shared field so the next use builds it again (from the seed now set).
    static void Reset();
};

}
