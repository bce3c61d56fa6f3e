#pragma once

#include <cstdint>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class ParticleBuffer;

// Size over lifetime and size by speed scale the drawn sizes (never the stored ones); rotation by speed adds to
// the rotational speed in each step.
class SizeModule : public ParticleSystemModule
{
public:
    SizeModule() : ParticleSystemModule(false) {}

    MinMaxCurve curve;

    // sizes[i] *= max(value, 0) for particles [first, end).
    void Update(const ParticleBuffer& buffer, float* sizes, uint32_t first, uint32_t end);

    static const char* GetTypeString() { return "SizeModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The twins of the speed range: range.x is the speed at curve time 0, range.y at time 1.
class SizeBySpeedModule : public ParticleSystemModule
{
public:
    SizeBySpeedModule() : ParticleSystemModule(false) {}

    MinMaxCurve curve;
    Vector2f range{0.0f, 1.0f};

    // range.x at most range.y - 0.001 (the lower bound moves down).
    void CheckConsistency();
    void Update(const ParticleBuffer& buffer, float* sizes, uint32_t first, uint32_t end);

    static const char* GetTypeString() { return "SizeBySpeedModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class RotationBySpeedModule : public ParticleSystemModule
{
public:
    RotationBySpeedModule() : ParticleSystemModule(false) {}

    MinMaxCurve curve;
    Vector2f range{0.0f, 1.0f};

    // range.y at least range.x + 0.001 (the upper bound moves up).
    void CheckConsistency();
    // Only while rotational speed is stored.
    void Update(ParticleBuffer& buffer, uint32_t first, uint32_t end);

    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
