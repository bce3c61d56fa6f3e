#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>
#include <optional>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// Gradient noise in one, two and three dimensions over tables of 256 shuffled lattice gradients.

namespace RevuRizad::Shared
{

class Perlin : public System::Object
{
    SCRIPT_CLASS(Perlin)
public:
    static constexpr int32_t B = 256;
    static constexpr int32_t BM = 255;
    static constexpr int32_t N = 4096;

    // Tables from the seed of SetSeed, or from the clock when none is set.
    Perlin();
    explicit Perlin(int32_t seed);

    float Noise(float arg);
    float Noise(float x, float y);
    float Noise(float x, float y, float z);

    // A fixed seed for every Perlin made without one, so runs that must repeat (headless, tests) do; nullopt
    // goes back to the clock.
    static void SetSeed(std::optional<int32_t> seed);

    struct Lattice
    {
        int32_t b0, b1;
        float r0, r1;
    };
    static Lattice setup(float value);
    static float s_curve(float t) { return t * t * (3.0f - 2.0f * t); }
    static float lerp(float t, float a, float b) { return a + t * (b - a); }
    static float at2(float rx, float ry, const float* q) { return rx * q[0] + ry * q[1]; }
    static float at3(float rx, float ry, float rz, const float* q) { return rx * q[0] + ry * q[1] + rz * q[2]; }
    // A zero vector stays zero rather than turning into not-a-number components.
    static void normalize2(float* v);
    static void normalize3(float* v);

    ScriptRuntime::ArrayOf<int32_t>* p = nullptr;
    ScriptRuntime::ArrayOf<float>* g3 = nullptr; // three floats a row
    ScriptRuntime::ArrayOf<float>* g2 = nullptr; // two floats a row
    ScriptRuntime::ArrayOf<float>* g1 = nullptr;

private:
    void Build(int32_t seed);
};

}
