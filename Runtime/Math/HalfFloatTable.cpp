/*
 * Converts floats to 16-bit halves through two tables indexed by the exponent, one giving the base
 * bits and one the mantissa shift; mantissa bits shifted out are truncated, not rounded.
 */
#include "Runtime/Math/HalfFloatTable.h"

#include <cstring>

void HalfFloatTable::Initialize()
{
    for (int e = 0; e < 256; ++e)
    {
        int u = e - 127;
        if (u < -24)
        {
            base[e] = 0;
            shift[e] = 24;
        }
        else if (u < -14)
        {
            base[e] = (uint16_t)(0x0400 >> (-u - 14));
            shift[e] = (uint8_t)(-u - 1);
        }
        else if (u <= 15)
        {
            base[e] = (uint16_t)((u + 15) << 10);
            shift[e] = 13;
        }
        else
        {
            base[e] = 0x7C00;
            // Finite values too large for a half lose their whole mantissa and become infinity;
            // exponent 255 keeps the top ten bits, so a NaN with one of them set stays NaN.
            shift[e] = e == 255 ? 13 : 24;
        }
    }
    initialized = true;
}

uint16_t HalfFloatTable::Convert(float f) const
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    uint32_t exponent = (bits >> 23) & 0xFF;
    uint32_t mantissa = bits & 0x007FFFFF;
    uint16_t sign = (uint16_t)((bits >> 16) & 0x8000);
    return (uint16_t)(sign | (base[exponent] + (mantissa >> shift[exponent])));
}

const HalfFloatTable& GetHalfFloatTable()
{
    static const HalfFloatTable table = [] {
        HalfFloatTable t{};
        t.Initialize();
        return t;
    }();
    return table;
}
