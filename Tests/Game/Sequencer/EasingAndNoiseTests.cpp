#include "Game/Sequencer/DoubleEasing.h"
#include "Game/Sequencer/Fractal.h"
#include "Game/Sequencer/Perlin.h"
#include "Game/Sequencer/Shake.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Tests/ScriptApi/ScriptApiTest.h"

#include <cmath>

namespace
{
using namespace RevuRizad::Shared;
using ScriptRuntime::Ref;

class EasingAndNoiseTest : public ScriptApiTest
{
};

// Every curve starts at b and reaches b + c at d (the two elastic ones with an in part have no special case at
// 0); the worked values hold; a type past the table is refused.
TEST_F(EasingAndNoiseTest, EasingCurvesMeetTheirEndsAndWorkedValues)
{
    for (int32_t type = 0; type <= 40; ++type)
    {
        EasingFunction curve = DoubleEasing::GetEasingFunctionFor(EasingType(type));
        EXPECT_NEAR(curve(2.0, 3.0, 5.0, 2.0), 8.0, 1e-9) << type;
        if (type != int32_t(EasingType::ElasticEaseIn) && type != int32_t(EasingType::ElasticEaseInOut))
        {
            EXPECT_NEAR(curve(0.0, 3.0, 5.0, 2.0), 3.0, 1e-9) << type;
        }
    }
    EXPECT_DOUBLE_EQ(DoubleEasing::ElasticEaseOut(0.5, 0, 1, 1), 1.015625);
    EXPECT_DOUBLE_EQ(DoubleEasing::BounceEaseOut(0.5, 0, 1, 1), 0.765625);
    EXPECT_NEAR(DoubleEasing::BackEaseIn(0.5, 0, 1, 1), -0.0876975, 1e-7);
    EXPECT_NEAR(DoubleEasing::ElasticEaseIn(0, 0, 1, 1), -0.00048828, 1e-7);
    EXPECT_THROW(DoubleEasing::GetEasingFunctionFor(EasingType(41)), ScriptRuntime::ScriptException);
}

// Noise vanishes on the lattice; one seed gives one field; the fractal's octave weights are equal, and a
// count below one octave still has a weight for its partial octave.
TEST_F(EasingAndNoiseTest, NoiseIsZeroOnTheLatticeAndRepeatsForASeed)
{
    Ref<Perlin> noise(ScriptRuntime::New<Perlin>(7));
    Ref<Perlin> again(ScriptRuntime::New<Perlin>(7));
    EXPECT_FLOAT_EQ(noise->Noise(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(noise->Noise(2.0f, -5.0f), 0.0f);
    EXPECT_FLOAT_EQ(noise->Noise(1.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(noise->Noise(0.3f, 0.7f), again->Noise(0.3f, 0.7f));
    EXPECT_NE(noise->Noise(0.3f, 0.7f), 0.0f);
    const Perlin::Lattice lattice = Perlin::setup(-0.25f);
    EXPECT_EQ(lattice.b0, 255);
    EXPECT_EQ(lattice.b1, 0);
    EXPECT_FLOAT_EQ(lattice.r0, 0.75f);

    Ref<Fractal> fractal(ScriptRuntime::New<Fractal>(1.27f, 2.04f, 8.36f, noise.Get()));
    ASSERT_EQ(fractal->exponent->get_Length(), 9);
    for (float weight : *fractal->exponent)
        EXPECT_NEAR(weight, 0.40436f, 1e-5f);
    Ref<Fractal> thin(ScriptRuntime::New<Fractal>(1.0f, 2.0f, 0.5f, noise.Get()));
    EXPECT_TRUE(std::isfinite(thin->HybridMultifractal(0.3f, 0.2f, 0.0f)));

    float zero[2] = {0.0f, 0.0f};
    Perlin::normalize2(zero);
    EXPECT_EQ(zero[0], 0.0f);
}

// With one seed two shakes agree; the sequence length plays no part; a rotation shake leaves the position.
TEST_F(EasingAndNoiseTest, OneSeedOneShake)
{
    Perlin::SetSeed(42);
    InterpolatedNoise::Reset();
    Ref<Shake> shake(ScriptRuntime::New<Shake>());
    shake->set_ShakeType(ShakeType::Both);
    shake->Process(3.0f, 1.0f);
    const OrrinEngine::Vector3 first = shake->Position;
    shake->Process(3.0f, 100.0f);
    EXPECT_EQ(shake->Position, first);
    InterpolatedNoise::Reset();
    Ref<Shake> other(ScriptRuntime::New<Shake>());
    other->set_ShakeType(ShakeType::Rotation);
    other->Process(3.0f, 1.0f);
    EXPECT_EQ(other->Position, OrrinEngine::Vector3());
    EXPECT_EQ(other->EulerRotation, shake->EulerRotation);
    Perlin::SetSeed(std::nullopt);
    InterpolatedNoise::Reset();
}

} // namespace
