#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// System.Random: Knuth's subtractive generator (The Art of Computer Programming, volume 2, 3.6) in the form of
// Numerical Recipes' ran3, which is the sequence scripts of such a runtime know for a seed:
//   - the seed s is folded to |s| (Int32.MinValue to Int32.MaxValue) and 161803398 - |s| starts a table of 55
//     values, filled in the order 21i mod 55 and stirred four times;
//   - each sample is table[i] - table[i + 21] (indices walking 1..55), kept in [0, Int32.MaxValue);
//   - Next() is the sample, NextDouble() the sample / Int32.MaxValue, Next(n) is floor(NextDouble() * n),
//     Next(min, max) adds min (a range beyond Int32.MaxValue takes two samples).
// The first values for a few seeds are fixed by tests, since repeatable tracks and replays rely on them. The
// seedless constructor takes the milliseconds of DateTime.UtcNow, the run's clock.

namespace System
{

class Random : public Object
{
    SCRIPT_CLASS(Random)
public:
    Random();
    explicit Random(int32_t seed);

    // [0, Int32.MaxValue).
    int32_t Next();
    // [0, maxValue); a negative maximum raises System.ArgumentOutOfRangeException.
    int32_t Next(int32_t maxValue);
    // [minValue, maxValue); minValue above maxValue raises System.ArgumentOutOfRangeException.
    int32_t Next(int32_t minValue, int32_t maxValue);
    // [0, 1).
    double NextDouble();
    void NextBytes(ScriptRuntime::ArrayOf<uint8_t>* buffer);
    double Sample();

private:
    void Seed(int32_t seed);
    int32_t InternalSample();
    double SampleForLargeRange();

    ScriptRuntime::ArrayOf<int32_t>* m_SeedArray = nullptr;
    int32_t m_Next = 0;
    int32_t m_NextP = 0;
};

}
