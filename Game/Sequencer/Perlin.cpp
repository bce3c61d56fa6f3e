/*
 * Gradient noise in one, two and three dimensions. Build turns a seed into a shuffled index table
 * and tables of random gradients, and the noise functions then only read them, so equal seeds give
 * equal noise. Each call splits its coordinates into a lattice cell and offsets within it, looks
 * up a gradient per corner through the index table, and blends the corner values along one axis
 * after another.
 */
#include "Game/Sequencer/Perlin.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Ref.h"

#include <chrono>
#include <cmath>

namespace RevuRizad::Shared
{

namespace
{
std::optional<int32_t> g_Seed;

int32_t ClockSeed()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return int32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// Lookups add two indices. While each is below B, the sum is at most 2B - 2 and stays inside the
// table.
constexpr int32_t kTableSize = Perlin::B + Perlin::B + 2;
}

// Affects generators made afterwards by the default constructor; existing ones keep their tables.
// An empty value goes back to seeding from the clock.
void Perlin::SetSeed(std::optional<int32_t> seed)
{
    g_Seed = seed;
}

Perlin::Perlin()
{
    Build(g_Seed ? *g_Seed : ClockSeed());
}

Perlin::Perlin(int32_t seed)
{
    Build(seed);
}

void Perlin::normalize2(float* v)
{
    const float s = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    // The draws can all be 0, and dividing by that length would fill the gradient with NaN.
    if (s == 0.0f)
        return;
    v[0] /= s;
    v[1] /= s;
}

void Perlin::normalize3(float* v)
{
    const float s = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (s == 0.0f)
        return;
    v[0] /= s;
    v[1] /= s;
    v[2] /= s;
}

void Perlin::Build(int32_t seed)
{
    p = ScriptRuntime::ArrayOf<int32_t>::New(kTableSize);
    g1 = ScriptRuntime::ArrayOf<float>::New(kTableSize);
    g2 = ScriptRuntime::ArrayOf<float>::New(kTableSize * 2);
    g3 = ScriptRuntime::ArrayOf<float>::New(kTableSize * 3);
    ScriptRuntime::Ref<System::Random> random(ScriptRuntime::New<System::Random>(seed));
    // Next(B + B) runs from 0 to 2B - 1, so the result runs from -1 to (B - 1) / B: a draw of 0
    // gives -1 and a draw of B gives 0.
    auto draw = [&] { return float(random->Next(B + B) - B) / float(B); };
    int32_t* pp = p->Data();
    float* q1 = g1->Data();
    float* q2 = g2->Data();
    float* q3 = g3->Data();
    // The order of the draws is part of what a seed means; moving one changes the noise for every
    // later entry.
    for (int32_t i = 0; i < B; ++i)
    {
        pp[i] = i;
        q1[i] = draw();
        for (int32_t k = 0; k < 2; ++k)
            q2[i * 2 + k] = draw();
        normalize2(q2 + i * 2);
        for (int32_t k = 0; k < 3; ++k)
            q3[i * 3 + k] = draw();
        normalize3(q3 + i * 3);
    }
    // Swapping keeps pp a permutation of 0 to B - 1. The partner is drawn from the whole table at
    // each step, and narrowing that range would change the noise for a given seed.
    for (int32_t i = B - 1; i > 0; --i)
    {
        const int32_t j = random->Next(B);
        std::swap(pp[i], pp[j]);
    }
    // Repeats the start of each table after entry B, so a summed index needs no wrapping: B + 3
    // reads the same as 3. The last two steps copy entries B and B + 1, which this loop has
    // already written, so k has to rise.
    for (int32_t k = 0; k < B + 2; ++k)
    {
        pp[B + k] = pp[k];
        q1[B + k] = q1[k];
        for (int32_t c = 0; c < 2; ++c)
            q2[(B + k) * 2 + c] = q2[k * 2 + c];
        for (int32_t c = 0; c < 3; ++c)
            q3[(B + k) * 3 + c] = q3[k * 3 + c];
    }
}

Perlin::Lattice Perlin::setup(float value)
{
    // Truncation rounds towards zero, so the shift by N keeps the offset positive for values down
    // to -N: -0.25 gives r0 = 0.75 and r1 = -0.25.
    const float t = value + float(N);
    const float whole = std::trunc(t);
    Lattice lattice;
    lattice.b0 = int32_t(whole) & BM;
    // Masked again because b0 + 1 can step past the mask.
    lattice.b1 = (lattice.b0 + 1) & BM;
    lattice.r0 = t - whole;
    lattice.r1 = lattice.r0 - 1.0f;
    return lattice;
}

float Perlin::Noise(float arg)
{
    const Lattice x = setup(arg);
    const int32_t* pp = p->Data();
    const float* q1 = g1->Data();
    // Each end contributes its slope times the signed distance from it: at r0 = 0.25 with slopes
    // 0.5 and -0.4, u is 0.125 and v is 0.3.
    const float u = x.r0 * q1[pp[x.b0]];
    const float v = x.r1 * q1[pp[x.b1]];
    return lerp(s_curve(x.r0), u, v);
}

float Perlin::Noise(float x, float y)
{
    const Lattice lx = setup(x);
    const Lattice ly = setup(y);
    const int32_t* pp = p->Data();
    const float* q = g2->Data();
    const int32_t i = pp[lx.b0];
    const int32_t j = pp[lx.b1];
    // The x index is looked up first and y is added before a second lookup, so each corner's
    // gradient depends on both coordinates.
    const int32_t b00 = pp[i + ly.b0], b10 = pp[j + ly.b0], b01 = pp[i + ly.b1], b11 = pp[j + ly.b1];
    const float sx = s_curve(lx.r0);
    const float sy = s_curve(ly.r0);
    const float a = lerp(sx, at2(lx.r0, ly.r0, q + b00 * 2), at2(lx.r1, ly.r0, q + b10 * 2));
    const float b = lerp(sx, at2(lx.r0, ly.r1, q + b01 * 2), at2(lx.r1, ly.r1, q + b11 * 2));
    return lerp(sy, a, b);
}

float Perlin::Noise(float x, float y, float z)
{
    const Lattice lx = setup(x);
    const Lattice ly = setup(y);
    const Lattice lz = setup(z);
    const int32_t* pp = p->Data();
    const float* q = g3->Data();
    const int32_t i = pp[lx.b0];
    const int32_t j = pp[lx.b1];
    const int32_t b00 = pp[i + ly.b0], b10 = pp[j + ly.b0], b01 = pp[i + ly.b1], b11 = pp[j + ly.b1];
    const float sx = s_curve(lx.r0);
    const float sy = s_curve(ly.r0);
    const float sz = s_curve(lz.r0);
    // Blends one z face of the cell as in two dimensions. The z index is added to the corner's
    // hash without another lookup, so g3 is read past B and relies on its repeated part.
    auto plane = [&](int32_t bz, float rz) {
        const float a = lerp(sx, at3(lx.r0, ly.r0, rz, q + (b00 + bz) * 3), at3(lx.r1, ly.r0, rz, q + (b10 + bz) * 3));
        const float b = lerp(sx, at3(lx.r0, ly.r1, rz, q + (b01 + bz) * 3), at3(lx.r1, ly.r1, rz, q + (b11 + bz) * 3));
        return lerp(sy, a, b);
    };
    return lerp(sz, plane(lz.b0, lz.r0), plane(lz.b1, lz.r1));
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::Perlin, System::Object, "RevuRizad.Shared", "Perlin", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::Shared::Perlin;
    builder.Constructor<int32_t>();
    SCRIPT_FIELD(p, kFieldPrivate);
    SCRIPT_FIELD(g3, kFieldPrivate);
    SCRIPT_FIELD(g2, kFieldPrivate);
    SCRIPT_FIELD(g1, kFieldPrivate);
    // Noise is overloaded, so the casts choose which version each registration binds.
    builder.Method<static_cast<float (Self::*)(float)>(&Self::Noise)>("Noise");
    builder.Method<static_cast<float (Self::*)(float, float)>(&Self::Noise)>("Noise");
    builder.Method<static_cast<float (Self::*)(float, float, float)>(&Self::Noise)>("Noise");
}
