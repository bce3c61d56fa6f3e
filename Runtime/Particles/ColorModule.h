#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class ParticleBuffer;

// Colour over lifetime: tints the render colours by the gradient at each particle's normalised age. The
// stored particle colours stay as they are.
class ColorModule : public ParticleSystemModule
{
public:
    ColorModule() : ParticleSystemModule(false) {}

    MinMaxGradient gradient;

    void Update(const ParticleBuffer& buffer, ColorRGBA32* colors, uint32_t first, uint32_t end) const;

    static const char* GetTypeString() { return "ColorModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Colour by speed: the gradient over the particle speed mapped from range.x (start) to range.y (end).
class ColorBySpeedModule : public ParticleSystemModule
{
public:
    ColorBySpeedModule() : ParticleSystemModule(false) {}

    MinMaxGradient gradient;
    Vector2f range{0.0f, 1.0f};

    void Update(const ParticleBuffer& buffer, ColorRGBA32* colors, uint32_t first, uint32_t end) const;
    // range.x at most range.y - 0.001.
    void Validate();

    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
