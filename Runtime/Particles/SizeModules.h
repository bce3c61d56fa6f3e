#pragma once

#include "Runtime/Math/Vector2.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

// Size over lifetime, size by speed and rotation by speed: stored here, and read for the system's bounds;
// their per-particle work belongs to the drawing and its step chain.
class SizeModule : public ParticleSystemModule
{
public:
    SizeModule() : ParticleSystemModule(false) {}

    MinMaxCurve curve;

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
    void Validate();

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
    void Validate();

    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
