/*
 * Turns a colour property into one 8-bit RGBA colour at a normalised time, in integer fixed point.
 * The time becomes 16 bits, selects a key interval and turns into a weight of 0 to 256, by which
 * each channel moves from the interval's first key towards its second. Evaluate reads the
 * gradients directly; PrepareTables bakes them first and EvaluateFromTables then reads the tables.
 * Both routes share the same random blend. Tables must be prepared again after a gradient changes
 * or the mode becomes two gradients.
 */
#include "Runtime/Particles/MinMaxGradient.h"

#include <algorithm>

#include "Runtime/Serialize/TransferFunctions/SerializeTraitsCurves.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
uint32_t ToTime16(float t)
{
    // The negated test also sends a NaN here, so it never reaches the integer conversion below.
    if (!(t > 0.0f))
        return 0;
    if (t >= 1.0f)
        return 0xFFFFu;
    // Rounds to the nearest step: 0.5 gives 32767.5 + 0.5 = 32768.
    return uint32_t(t * 65535.0f + 0.5f);
}

// The floor of (difference * weight / 256), for negative differences too.
int Step(int difference, int weight)
{
    // The right shift rounds down where a division would round towards zero: -1 * 128 = -128
    // shifts to -1, not 0.
    return (difference * weight) >> 8;
}

// Interpolates channel values over key times; channel(k) reads key k.
template <class Channel>
int GradientChannelAt(const uint16_t* times, int count, uint32_t t16, Channel channel)
{
    if (t16 < times[0])
        t16 = times[0];
    if (t16 > times[count - 1])
        t16 = times[count - 1];
    int k = 1;
    // Needs at least two keys. The walk stops at the last interval, and a time equal to a key
    // stays in the interval ending there, where weight 256 gives that key's exact value.
    while (k < count - 1 && t16 > times[k])
        ++k;
    // Stored keys out of time order must not push the weight outside 0 to 256.
    const int d = int(times[k]) - int(times[k - 1]);
    const uint32_t offset = t16 >= times[k - 1] ? t16 - times[k - 1] : 0;
    // With keys at 0 and 65535, t16 = 32768 gives 2147483648 / 65535 = 32768 and a weight of 128,
    // so a channel going from 0 to 255 yields 127. An offset of up to 65535 still fits 32 bits
    // after the shift. An interval without length gets weight 0, its first key's value.
    const int weight = d > 0 ? int(std::min<uint32_t>((offset << 16) / uint32_t(d), 65536u) >> 8) : 0;
    return channel(k - 1) + Step(channel(k) - channel(k - 1), weight);
}
} // namespace

ColorRGBA32 EvaluateGradient(const Gradient& gradient, float t)
{
    const uint32_t t16 = ToTime16(t);
    ColorRGBA32 result(255, 255, 255, 255);
    const int colorKeys = std::min<int>(gradient.m_NumColorKeys, Gradient::kMaxKeys);
    const int alphaKeys = std::min<int>(gradient.m_NumAlphaKeys, Gradient::kMaxKeys);
    const ColorRGBA32* keys = gradient.m_Keys;
    if (colorKeys >= 2)
    {
        // Colour and alpha share the key array but have separate times and counts, so the RGB and
        // the alpha of entry k may belong to different times.
        result.r = uint8_t(GradientChannelAt(gradient.m_ColorTimes, colorKeys, t16, [&](int k) { return int(keys[k].r); }));
        result.g = uint8_t(GradientChannelAt(gradient.m_ColorTimes, colorKeys, t16, [&](int k) { return int(keys[k].g); }));
        result.b = uint8_t(GradientChannelAt(gradient.m_ColorTimes, colorKeys, t16, [&](int k) { return int(keys[k].b); }));
    }
    if (alphaKeys >= 2)
        result.a = uint8_t(GradientChannelAt(gradient.m_AlphaTimes, alphaKeys, t16, [&](int k) { return int(keys[k].a); }));
    return result;
}

ColorRGBA32 BlendColors(ColorRGBA32 a, ColorRGBA32 b, uint8_t random)
{
    const int r = random;
    // Random 0 returns a exactly. At random 255, going from 0 to 255 gives 65025 >> 8 = 254, while
    // going from 255 to 0 floors to -255 and lands on 0.
    return ColorRGBA32(uint8_t(a.r + Step(int(b.r) - int(a.r), r)), uint8_t(a.g + Step(int(b.g) - int(a.g), r)),
                       uint8_t(a.b + Step(int(b.b) - int(a.b), r)), uint8_t(a.a + Step(int(b.a) - int(a.a), r)));
}

ColorRGBA32 EvaluateTwoGradients(const MinMaxGradient& gradient, float t, uint8_t random)
{
    return BlendColors(EvaluateGradient(gradient.minGradient, t), EvaluateGradient(gradient.maxGradient, t), random);
}

ColorRGBA32 EvaluateKeyTable(const OptimizedGradient& table, float t)
{
    const int count = table.keyCount;
    if (count < 2)
        return count == 1 ? ColorRGBA32::FromUInt32(table.colors[0]) : ColorRGBA32(255, 255, 255, 255);
    uint32_t t16 = ToTime16(t);
    // Times must ascend: the clamp and the walk then keep t16 at or above times[j - 1], so the
    // unsigned subtraction below cannot wrap.
    t16 = std::clamp(t16, table.times[0], table.times[count - 1]);
    int j = 1;
    while (j < count - 1 && t16 > table.times[j])
        ++j;
    // The stored reciprocal stands in for the division: a weight of 0 to 256.
    const int weight = int((uint64_t(table.inverseLengths[j]) * (t16 - table.times[j - 1])) >> 16);
    const ColorRGBA32 a = ColorRGBA32::FromUInt32(table.colors[j - 1]);
    const ColorRGBA32 b = ColorRGBA32::FromUInt32(table.colors[j]);
    return ColorRGBA32(uint8_t(a.r + Step(int(b.r) - int(a.r), weight)), uint8_t(a.g + Step(int(b.g) - int(a.g), weight)),
                       uint8_t(a.b + Step(int(b.b) - int(a.b), weight)), uint8_t(a.a + Step(int(b.a) - int(a.a), weight)));
}

void MinMaxGradient::PrepareTables(OptimizedGradient tables[2]) const
{
    tables[0] = maxGradient.Bake();
    // In the other modes tables[1] stays as the caller left it; EvaluateFromTables does not read
    // it there.
    if (minMaxState == kMinMaxGradientTwoGradients)
        tables[1] = minGradient.Bake();
}

ColorRGBA32 MinMaxGradient::EvaluateFromTables(const OptimizedGradient tables[2], float t, uint8_t random) const
{
    switch (minMaxState)
    {
    case kMinMaxGradientGradient:
        return EvaluateKeyTable(tables[0], t);
    case kMinMaxGradientTwoColors:
        return BlendColors(minColor, maxColor, random);
    case kMinMaxGradientTwoGradients:
        // The lower gradient sits in tables[1] but is passed first, so that random 0 selects it,
        // as in EvaluateTwoGradients.
        return BlendColors(EvaluateKeyTable(tables[1], t), EvaluateKeyTable(tables[0], t), random);
    default:
        return maxColor;
    }
}

ColorRGBA32 MinMaxGradient::Evaluate(float t, uint8_t random) const
{
    switch (minMaxState)
    {
    case kMinMaxGradientGradient:
        return EvaluateGradient(maxGradient, t);
    case kMinMaxGradientTwoColors:
        return BlendColors(minColor, maxColor, random);
    case kMinMaxGradientTwoGradients:
        return EvaluateTwoGradients(*this, t, random);
    // Takes the single-colour mode and also any number outside the enum, since Transfer does not
    // check the mode's range.
    default:
        return maxColor;
    }
}

template <class TransferFunction>
void MinMaxGradient::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(maxGradient, "maxGradient");
    transfer.Transfer(minGradient, "minGradient");
    transfer.Transfer(minColor, "minColor");
    transfer.Transfer(maxColor, "maxColor");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
}

// Transfer's body is visible only in this source, so the instances other translation units link
// against have to be made here.
INSTANTIATE_TEMPLATE_TRANSFER(MinMaxGradient)
