/*
 * Sums octaves of Perlin noise, multiplying the coordinates by lacunarity from one octave to the
 * next and drawing weights from a table the constructor fills. InterpolatedNoise keeps one shared
 * Fractal and reads it along a line: time moves x while y stays fixed, so nearby times give nearby
 * values.
 */
#include "Game/Sequencer/Fractal.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/Perlin.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Ref.h"

#include <algorithm>
#include <cmath>

namespace RevuRizad::Shared
{

Fractal::Fractal(float inH, float inLacunarity, float inOctaves, Perlin* passedNoise)
{
    lacunarity = inLacunarity;
    floatOctaves = inOctaves;
    intOctaves = int32_t(inOctaves);
    // A count of 8.36 gives 8 whole octaves and 9 entries, index 8 serving the remaining 0.36.
    const int32_t entries = std::max(intOctaves, 1) + 1;
    exponent = ScriptRuntime::ArrayOf<float>::New(entries);
    const float weight = float(std::pow(double(inLacunarity), double(-inH)));
    for (int32_t i = 0; i < entries; ++i)
        exponent->Data()[i] = weight;
    // The three-argument constructor passes null and so gets a generator of its own.
    noise = passedNoise ? passedNoise : ScriptRuntime::New<Perlin>();
}

// The octaves depend on each other: each signal is scaled by the running product of those before
// it, so detail fades where the coarser octaves are low.
float Fractal::HybridMultifractal(float x, float y, float offset)
{
    ScriptRuntime::Ref<Perlin> source(noise);
    const float* weights = exponent->Data();
    float result = (source->Noise(x, y) + offset) * weights[0];
    float weight = result;
    x *= lacunarity;
    y *= lacunarity;
    int32_t i = 1;
    for (; i < intOctaves; ++i)
    {
        // Only the top is capped: 1.5 becomes 1, while a negative weight passes through.
        weight = std::min(weight, 1.0f);
        const float signal = (source->Noise(x, y) + offset) * weights[i];
        result += weight * signal;
        weight *= signal;
        x *= lacunarity;
        y *= lacunarity;
    }
    // The loop leaves i at the first octave not yet added, with x and y already scaled for it. A
    // whole octave count makes the factor 0.
    result += (floatOctaves - float(intOctaves)) * source->Noise(x, y) * weights[i];
    return result;
}

// Squaring offset minus the absolute noise puts sharp crests where the noise crosses zero. With
// offset 1, noise of 0.25 gives 0.75 squared, 0.5625; a gain of 2 makes that 1.125, clamped to 1
// as the next octave's weight. Only whole octaves count here.
float Fractal::RidgedMultifractal(float x, float y, float offset, float gain)
{
    ScriptRuntime::Ref<Perlin> source(noise);
    float signal = offset - std::fabs(source->Noise(x, y));
    signal *= signal;
    float result = signal;
    for (int32_t i = 1; i < intOctaves; ++i)
    {
        x *= lacunarity;
        y *= lacunarity;
        const float weight = std::clamp(signal * gain, 0.0f, 1.0f);
        signal = offset - std::fabs(source->Noise(x, y));
        signal *= signal * weight;
        result += signal * exponent->Data()[i];
    }
    return result;
}

float Fractal::BrownianMotion(float x, float y)
{
    ScriptRuntime::Ref<Perlin> source(noise);
    float value = 0.0f;
    for (int32_t i = 0; i < intOctaves; ++i)
    {
        value += source->Noise(x, y) * exponent->Data()[i];
        x *= lacunarity;
        y *= lacunarity;
    }
    return value + (floatOctaves - float(intOctaves)) * source->Noise(x, y) * exponent->Data()[intOctaves];
}

namespace
{
ScriptRuntime::StrongRef<Fractal>& SharedNoise()
{
    // The holder is allocated once and never deleted, so no destructor runs on it at program exit.
    static auto* const noise = new ScriptRuntime::StrongRef<Fractal>();
    return *noise;
}
}

Fractal* InterpolatedNoise::Noise()
{
    if (!SharedNoise().Get())
        SharedNoise().Reset(ScriptRuntime::New<Fractal>(1.27f, 2.04f, 8.36f));
    return SharedNoise().Get();
}

void InterpolatedNoise::Reset()
{
    SharedNoise().Reset();
}

OrrinEngine::Vector3 InterpolatedNoise::GetVector3(float speed, float time)
{
    // A speed of 2 at time 50 gives s = 1. The three y values below differ, so the components
    // follow separate traces instead of moving in step.
    const float s = time * 0.01f * speed;
    Fractal* noise = Noise();
    return OrrinEngine::Vector3(noise->HybridMultifractal(s, 15.73f, 0.0f), noise->HybridMultifractal(s, 63.94f, 0.0f),
                                noise->HybridMultifractal(s, 0.2f, 0.0f));
}

float InterpolatedNoise::GetFloat(float speed, float time)
{
    return Noise()->HybridMultifractal(time * 0.01f * speed, 15.7f, 0.65f);
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::Fractal, System::Object, "RevuRizad.Shared", "Fractal", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Shared = RevuRizad::Shared::Perlin;
    builder.Constructor<float, float, float>();
    builder.Constructor<float, float, float, Shared*>();
    SCRIPT_FIELD(noise, kFieldPrivate);
    SCRIPT_FIELD(exponent, kFieldPrivate);
    SCRIPT_FIELD(intOctaves, kFieldPrivate);
    SCRIPT_FIELD(floatOctaves, kFieldPrivate);
    SCRIPT_FIELD(lacunarity, kFieldPrivate);
    SCRIPT_METHOD(HybridMultifractal);
    SCRIPT_METHOD(RidgedMultifractal);
    SCRIPT_METHOD(BrownianMotion);
}
