#pragma once

#include <cstdint>

// Table-driven float to half conversion indexed by the biased 8-bit exponent of the float.
// half = base[exponent] + (mantissa >> shift[exponent]); the caller adds the sign bit.
struct HalfFloatTable
{
    uint16_t base[256];
    uint8_t shift[256];
    bool initialized;

    void Initialize();

    // Sign handled here too, for callers that want the whole conversion.
    uint16_t Convert(float f) const;
};

// The process-wide table, initialised on first use.
const HalfFloatTable& GetHalfFloatTable();
