/*
 * Produces repeatable pseudo-random numbers from a table of integers. Both constructors go through
 * Seed, which must fill the table before a sample is drawn. InternalSample then advances two
 * indices, writes its result back into the table and returns it, and the public methods scale that
 * result. The number of samples a call takes is part of the sequence, so changing it shifts all
 * later results.
 */
#include "Platform/ScriptRuntime/Corlib/Random.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/TimeSpan.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

using namespace ScriptRuntime;

namespace System
{

namespace
{
constexpr int32_t kBig = INT32_MAX;
constexpr int32_t kSeed = 161803398;

// The generator's arithmetic wraps: seeds far from zero leave negative entries in the table, and the sequence
// every seed gives is the one of two's-complement wrapping.
inline int32_t WrappingSub(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) - uint32_t(b));
}
}

// The run's clock, not the machine's: a headless run reads its virtual clock here, so the generators it makes
// without a seed replay the same sequences on every run.
Random::Random()
{
    // The cast keeps the low 32 bits of the millisecond count; generators made within the same
    // millisecond get the same seed.
    Seed(int32_t(uint64_t(DateTime::get_UtcNow().get_Ticks() / TimeSpan::TicksPerMillisecond)));
}

Random::Random(int32_t seed)
{
    Seed(seed);
}

void Random::Seed(int32_t seed)
{
    // Indices 1 to 55 are used directly, hence 56 slots.
    m_SeedArray = ArrayOf<int32_t>::New(56);
    int32_t* table = m_SeedArray->Data();
    // INT32_MIN has no positive counterpart, and negating it would overflow.
    const int32_t folded = seed == INT32_MIN ? INT32_MAX : (seed < 0 ? -seed : seed);
    int32_t mj = kSeed - folded;
    table[55] = mj;
    int32_t mk = 1;
    for (int32_t i = 1; i < 55; ++i)
    {
        // 21 and 55 share no factor, so i = 1 to 54 reaches each slot from 1 to 54 once: 21, 42, 8
        // and so on.
        const int32_t ii = (21 * i) % 55;
        table[ii] = mk;
        // Each value is the difference of the two before it. Seed 0 stores 1, then 161803397, then
        // 1 - 161803397 + kBig = 1985680251.
        mk = WrappingSub(mj, mk);
        if (mk < 0)
            mk += kBig;
        mj = table[ii];
    }
    for (int32_t k = 1; k < 5; ++k)
        for (int32_t i = 1; i < 56; ++i)
        {
            // Works in place, so later entries use already stirred ones. The partner of 1 is 32,
            // and that of 25 wraps to 1.
            table[i] = WrappingSub(table[i], table[1 + (i + 30) % 55]);
            if (table[i] < 0)
                table[i] += kBig;
        }
    m_Next = 0;
    // The first sample increments both indices, so it takes table[1] - table[22].
    m_NextP = 21;
}

int32_t Random::InternalSample()
{
    int32_t* table = m_SeedArray->Data();
    int32_t next = m_Next + 1;
    int32_t nextP = m_NextP + 1;
    if (next >= 56)
        next = 1;
    if (nextP >= 56)
        nextP = 1;
    int32_t value = WrappingSub(table[next], table[nextP]);
    // kBig itself is excluded, so Sample stays below 1.
    if (value == kBig)
        --value;
    if (value < 0)
        value += kBig;
    table[next] = value;
    m_Next = next;
    m_NextP = nextP;
    return value;
}

double Random::Sample()
{
    return InternalSample() * (1.0 / kBig);
}

double Random::SampleForLargeRange()
{
    int32_t value = InternalSample();
    // A second sample supplies the sign. The sum below then runs from 0 to 2 * kBig - 2, and the
    // divisor 2 * kBig - 1 keeps the result below 1.
    if (InternalSample() % 2 == 0)
        value = -value;
    double sample = value;
    sample += kBig - 1;
    sample /= 2.0 * double(uint32_t(kBig)) - 1;
    return sample;
}

int32_t Random::Next()
{
    return InternalSample();
}

int32_t Random::Next(int32_t maxValue)
{
    if (maxValue < 0)
        RaiseArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
    return int32_t(Sample() * maxValue);
}

int32_t Random::Next(int32_t minValue, int32_t maxValue)
{
    if (minValue > maxValue)
        RaiseArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
    // The span can reach 4294967295, which needs 64 bits. Equal bounds give 0 and return minValue.
    const int64_t range = int64_t(maxValue) - minValue;
    if (range <= INT32_MAX)
        return int32_t(Sample() * double(range)) + minValue;
    return int32_t(int64_t(SampleForLargeRange() * double(range)) + minValue);
}

double Random::NextDouble()
{
    return Sample();
}

void Random::NextBytes(ArrayOf<uint8_t>* buffer)
{
    if (!buffer)
        RaiseArgumentNullException("buffer");
    for (uint8_t& byte : *buffer)
        byte = uint8_t(InternalSample() % 256);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(System::Random, System::Object, "System", "Random", ScriptRuntime::GetCorlibImage,
                          kTypePublic | kTypeSerializable)
{
    using System::Random;
    builder.Field<&Random::m_SeedArray>("SeedArray", kFieldPrivate);
    builder.Field<&Random::m_Next>("inext", kFieldPrivate);
    builder.Field<&Random::m_NextP>("inextp", kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<int32_t>();
    // The casts pick one overload of Next for each registration.
    builder.Method<static_cast<int32_t (Random::*)()>(&Random::Next)>("Next");
    builder.Method<static_cast<int32_t (Random::*)(int32_t)>(&Random::Next)>("Next");
    builder.Method<static_cast<int32_t (Random::*)(int32_t, int32_t)>(&Random::Next)>("Next");
    builder.Method<&Random::NextDouble>("NextDouble");
    builder.Method<&Random::NextBytes>("NextBytes");
    builder.Method<&Random::Sample>("Sample", kMethodFamily);
}
