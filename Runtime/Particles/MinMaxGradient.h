#pragma once

#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Gradient.h"

// How a MinMaxGradient answers at normalised time t with random byte r.
enum MinMaxGradientState : int16_t
{
    kMinMaxGradientColor = 0,
    kMinMaxGradientGradient = 1,
    kMinMaxGradientTwoColors = 2,
    kMinMaxGradientTwoGradients = 3,
};

// A particle colour property: one colour, one gradient, or a random blend of two colours or two gradients, in
// the 8-bit fixed point of the particle modules.
struct MinMaxGradient
{
    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor{255, 255, 255, 255};
    ColorRGBA32 maxColor{255, 255, 255, 255};
    int16_t minMaxState = kMinMaxGradientColor;

    bool UsesRandom() const { return minMaxState == kMinMaxGradientTwoColors || minMaxState == kMinMaxGradientTwoGradients; }
    ColorRGBA32 Evaluate(float t, uint8_t random) const;
    // The upper gradient's key table in tables[0], in the two-gradient mode also the lower one's in tables[1].
    void PrepareTables(OptimizedGradient tables[2]) const;
    // Evaluate through the tables PrepareTables filled (a channel may come out one below the direct value).
    ColorRGBA32 EvaluateFromTables(const OptimizedGradient tables[2], float t, uint8_t random) const;

    // "maxGradient", "minGradient" ("GradientNEW"), "minColor", "maxColor" ("ColorRGBA"), "minMaxState" (SInt16),
    // aligned.
    static const char* GetTypeString() { return "MinMaxGradient"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The gradient at t in 16-bit time: colour keys for RGB, alpha keys for alpha; white, 255 with fewer than two.
ColorRGBA32 EvaluateGradient(const Gradient& gradient, float t);
// The same through a key table: the stored reciprocal of each interval takes the place of the division.
ColorRGBA32 EvaluateKeyTable(const OptimizedGradient& table, float t);
// Per channel a + floor((b - a) r / 256): r = 255 stays just short of b.
ColorRGBA32 BlendColors(ColorRGBA32 a, ColorRGBA32 b, uint8_t random);
// Per channel ((tint + 1) c) >> 8: white leaves c unchanged.
inline ColorRGBA32 TintColor(ColorRGBA32 tint, ColorRGBA32 c)
{
    return ColorRGBA32(uint8_t(((tint.r + 1) * c.r) >> 8), uint8_t(((tint.g + 1) * c.g) >> 8),
                       uint8_t(((tint.b + 1) * c.b) >> 8), uint8_t(((tint.a + 1) * c.a) >> 8));
}
// The two-gradient value: the lower and upper gradient at t blended by the random byte.
ColorRGBA32 EvaluateTwoGradients(const MinMaxGradient& gradient, float t, uint8_t random);
