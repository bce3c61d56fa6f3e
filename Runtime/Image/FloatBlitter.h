#pragma once

#include <cstdint>

struct BlitSurface;

// Blits in which at least one surface has float or half-float channels (ARGBFloat, RGBAHalf). Integer layouts
// other than BGRA32, ARGB32, BGR24 and RGB24 pass through a BGRA32 scratch surface.

// Called by BlitImage after empty surfaces and unscaled equal layouts are settled.
void BlitFloatImage(const BlitSurface& destination, const BlitSurface& source, int mode);
// Same-size conversions between the integer family and the float family; the overlap of the two is produced.
void ConvertToFloatImage(const BlitSurface& destination, const BlitSurface& source);
void ConvertFromFloatImage(const BlitSurface& destination, const BlitSurface& source);
// Bilinear scaling between two surfaces of the same four-float layout.
void ScaleFloatImageBilinear(const BlitSurface& destination, const BlitSurface& source);
void ReportHalfScaleUnsupported(const BlitSurface& destination, const BlitSurface& source);

// IEEE binary16. Rounds to nearest with ties away from zero; below 2^-25 gives +0, beyond 65504 infinity.
uint16_t FloatToHalfFast(float value);
// The slow path for subnormal and vanishing results, the top exponents, infinities and NaNs.
uint16_t FloatToHalf(uint32_t floatBits);
float HalfToFloat(uint16_t half);

// Built by InitHalfTables (once, from any thread) on the first conversion or float blit; read-only afterwards.
extern uint16_t HalfExponentTable[512];
void InitHalfTables();
