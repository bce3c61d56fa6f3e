/*
 * Copies, blends and offsets values kept in typed sections, where a ValueArrayConstant gives each
 * entry's type and its index within that section. Whole-array operations walk the sections
 * position by position, and the masked ones consult one byte per position. Mapped copies instead
 * resolve each entry to an address through ValueAddress. SubtractValues turns values into
 * differences from a reference, which LayerBlendValues can add back in additive mode. Successive
 * LayerBlendValues calls share the destination and the unwritten mask, so they must run in layer
 * order, with that mask set before the first. The last functions move transforms between sections
 * and skeleton poses.
 */
#include "Runtime/Animation/ValueArrayOps.h"

#include <cstring>

#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/SkeletonPoseOps.h"

namespace kinemo
{
namespace
{
float4 Sum4(const float4& a, const float4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
float4 Difference4(const float4& a, const float4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
float4 Scale(const float4& a, float s)
{
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
float Dot(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// x, y, z scaled toward identity by the weight, w kept.
float4 WeightQuat(const float4& q, float w)
{
    // Weight 1 gives q back normalised, and a weight near 0 leaves almost only w, which is close
    // to no rotation. The angle doesn't scale exactly: 90 degrees about x is (0.707, 0, 0, 0.707),
    // and weight 0.5 gives (0.354, 0, 0, 0.707), which normalises to (0.447, 0, 0, 0.894), about
    // 53 degrees.
    return QuatNormalize({q.x * w, q.y * w, q.z * w, q.w});
}

// The five masked sections of two arrays, walked together.
template <class Fn>
void ForEachMaskSection(ValueMask& d, const ValueMask& s, Fn&& fn)
{
    // Both counts go to the callback because the two masks may differ in size, and each callback
    // decides what a position beyond the source means. Callers that need just one mask pass it on
    // both sides.
    fn(d.m_IntValues.Get(), d.m_IntCount, s.m_IntValues.Get(), s.m_IntCount);
    fn(d.m_FloatValues.Get(), d.m_FloatCount, s.m_FloatValues.Get(), s.m_FloatCount);
    fn(d.m_PositionValues.Get(), d.m_PositionCount, s.m_PositionValues.Get(), s.m_PositionCount);
    fn(d.m_QuaternionValues.Get(), d.m_QuaternionCount, s.m_QuaternionValues.Get(), s.m_QuaternionCount);
    fn(d.m_ScaleValues.Get(), d.m_ScaleCount, s.m_ScaleValues.Get(), s.m_ScaleCount);
}

// A position past the end of the mask counts as not set. The count is tested first, so an empty
// section's pointer is not read.
bool Masked(const uint8_t* mask, uint32_t maskCount, uint32_t i)
{
    return i < maskCount && mask[i] != 0;
}

// Finds the bytes of one entry: a float entry with m_Index 3 gives the address of the fourth float
// and size 4. The result is null when the index is outside its section or the type has no section,
// so callers must test it before use.
uint8_t* ValueAddress(const ValueArray& values, const ValueConstant& entry, uint32_t& size)
{
    const uint32_t i = entry.m_Index;
    switch (entry.m_Type)
    {
    case kBoolType:
    // Triggers live in the bool section, one byte each, and share its index range.
    case kTriggerType:
        size = 1;
        return i < values.m_BoolCount ? values.m_BoolValues.Get() + i : nullptr;
    case kIntType:
        size = 4;
        return i < values.m_IntCount ? reinterpret_cast<uint8_t*>(values.m_IntValues.Get() + i) : nullptr;
    case kFloatType:
        size = 4;
        return i < values.m_FloatCount ? reinterpret_cast<uint8_t*>(values.m_FloatValues.Get() + i) : nullptr;
    case kPositionType:
        size = 16;
        return i < values.m_PositionCount ? reinterpret_cast<uint8_t*>(values.m_PositionValues.Get() + i) : nullptr;
    case kQuaternionType:
        size = 16;
        return i < values.m_QuaternionCount ? reinterpret_cast<uint8_t*>(values.m_QuaternionValues.Get() + i) : nullptr;
    case kScaleType:
        size = 16;
        return i < values.m_ScaleCount ? reinterpret_cast<uint8_t*>(values.m_ScaleValues.Get() + i) : nullptr;
    default:
        size = 0;
        return nullptr;
    }
}

// Equal types are required first, which makes the source's size right for the destination too. A
// bool is therefore not copied onto a trigger, although both sit in the same section.
void CopyEntry(const ValueConstant& from, const ValueArray& source, const ValueConstant& to, ValueArray& destination)
{
    if (from.m_Type != to.m_Type)
        return;
    uint32_t size = 0, unused = 0;
    const uint8_t* s = ValueAddress(source, from, size);
    uint8_t* d = ValueAddress(destination, to, unused);
    if (s != nullptr && d != nullptr)
        std::memcpy(d, s, size);
}
} // namespace

ValueArrayConstant* CreateValueArrayConstant(const uint32_t* types, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = CreateUniformValueArrayConstant(kNoValueType, count, allocator);
    // A failed creation is passed on as null before any type is written.
    if (constant == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < count; ++i)
        constant->m_ValueArray[i].m_Type = types[i];
    // Must come after the loop, since an index depends on the types of the entries before it.
    // Types float, int, float get indices 0, 0, 1.
    AssignValueIndices(*constant);
    return constant;
}

ValueMask* CreateValueMask(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    return MakeLayerValueMask(constant, allocator);
}

void FillValueMask(ValueMask& mask, uint8_t value)
{
    ForEachMaskSection(mask, mask,
                       [value](uint8_t* d, uint32_t n, const uint8_t*, uint32_t)
                       {
                           // An empty section may have a null pointer, which memset must not be
                           // given even for zero bytes.
                           if (n > 0)
                               std::memset(d, value, n);
                       });
}

void CopyValueMask(ValueMask& destination, const ValueMask& source)
{
    ForEachMaskSection(destination, source,
                       [](uint8_t* d, uint32_t n, const uint8_t* s, uint32_t sn)
                       {
                           // Destination positions that the source lacks become 0, so nothing of
                           // the old mask survives.
                           for (uint32_t i = 0; i < n; ++i)
                               d[i] = i < sn ? s[i] : 0;
                       });
}

void OrValueMask(ValueMask& destination, const ValueMask& source)
{
    ForEachMaskSection(destination, source,
                       [](uint8_t* d, uint32_t n, const uint8_t* s, uint32_t sn)
                       {
                           // Positions beyond the source keep their byte, as if the source held 0
                           // there.
                           const uint32_t m = n < sn ? n : sn;
                           for (uint32_t i = 0; i < m; ++i)
                               d[i] = uint8_t(d[i] | s[i]);
                       });
}

void AndValueMask(ValueMask& destination, const ValueMask& source)
{
    ForEachMaskSection(destination, source,
                       [](uint8_t* d, uint32_t n, const uint8_t* s, uint32_t sn)
                       {
                           // A set position takes the source's byte instead of a bitwise result: 2
                           // with 1 gives 1, where a bitwise and would give 0. Positions beyond
                           // the source become 0.
                           for (uint32_t i = 0; i < n; ++i)
                               d[i] = d[i] != 0 && i < sn ? s[i] : 0;
                       });
}

void InvertValueMask(ValueMask& mask)
{
    ForEachMaskSection(mask, mask,
                       [](uint8_t* d, uint32_t n, const uint8_t*, uint32_t)
                       {
                           // Flips the lowest bit only, so the mask must hold just 0 and 1 for
                           // this to swap set and unset. A byte of 255 would become 254 and still
                           // count as set.
                           for (uint32_t i = 0; i < n; ++i)
                               d[i] ^= 1;
                       });
}

void CopyValues(const ValueArray& s, ValueArray& d)
{
    const auto copy = [](void* to, uint32_t toCount, const void* from, uint32_t fromCount, size_t size)
    {
        // The shorter section sets the length. Further destination entries keep their values, and
        // an empty section skips the memcpy along with its possibly null pointers.
        const uint32_t n = toCount < fromCount ? toCount : fromCount;
        if (n > 0)
            std::memcpy(to, from, n * size);
    };
    // The last argument is the element size in bytes and must match the section's type, because
    // the lambda sees only untyped pointers.
    copy(d.m_BoolValues.Get(), d.m_BoolCount, s.m_BoolValues.Get(), s.m_BoolCount, 1);
    copy(d.m_IntValues.Get(), d.m_IntCount, s.m_IntValues.Get(), s.m_IntCount, 4);
    copy(d.m_FloatValues.Get(), d.m_FloatCount, s.m_FloatValues.Get(), s.m_FloatCount, 4);
    copy(d.m_PositionValues.Get(), d.m_PositionCount, s.m_PositionValues.Get(), s.m_PositionCount, 16);
    copy(d.m_QuaternionValues.Get(), d.m_QuaternionCount, s.m_QuaternionValues.Get(), s.m_QuaternionCount, 16);
    copy(d.m_ScaleValues.Get(), d.m_ScaleCount, s.m_ScaleValues.Get(), s.m_ScaleCount, 16);
}

// A position is copied when it lies within source, destination and mask and its mask byte is
// nonzero. Bools and triggers are left alone, since masks have no section for them.
void CopyValuesMasked(const ValueArray& s, ValueArray& d, const ValueMask& m)
{
    for (uint32_t i = 0; i < d.m_IntCount && i < s.m_IntCount; ++i)
        if (Masked(m.m_IntValues.Get(), m.m_IntCount, i))
            d.m_IntValues.Get()[i] = s.m_IntValues.Get()[i];
    for (uint32_t i = 0; i < d.m_FloatCount && i < s.m_FloatCount; ++i)
        if (Masked(m.m_FloatValues.Get(), m.m_FloatCount, i))
            d.m_FloatValues.Get()[i] = s.m_FloatValues.Get()[i];
    for (uint32_t i = 0; i < d.m_PositionCount && i < s.m_PositionCount; ++i)
        if (Masked(m.m_PositionValues.Get(), m.m_PositionCount, i))
            d.m_PositionValues.Get()[i] = s.m_PositionValues.Get()[i];
    for (uint32_t i = 0; i < d.m_QuaternionCount && i < s.m_QuaternionCount; ++i)
        if (Masked(m.m_QuaternionValues.Get(), m.m_QuaternionCount, i))
            d.m_QuaternionValues.Get()[i] = s.m_QuaternionValues.Get()[i];
    for (uint32_t i = 0; i < d.m_ScaleCount && i < s.m_ScaleCount; ++i)
        if (Masked(m.m_ScaleValues.Get(), m.m_ScaleCount, i))
            d.m_ScaleValues.Get()[i] = s.m_ScaleValues.Get()[i];
}

void CopyValuesByMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                     const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map)
{
    if (map == nullptr)
        return;
    // The map needs one element per destination entry. With {2, -1}, source entry 2 goes to
    // destination entry 0 and entry 1 keeps its value. One source entry may feed several
    // destinations.
    for (uint32_t i = 0; i < destinationConstant.m_ValueArray.count; ++i)
        if (map[i] >= 0 && uint32_t(map[i]) < sourceConstant.m_ValueArray.count)
            CopyEntry(sourceConstant.m_ValueArray[uint32_t(map[i])], source, destinationConstant.m_ValueArray[i],
                      destination);
}

void CopyValuesByReverseMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                            const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map)
{
    if (map == nullptr)
        return;
    // Here the map needs one element per source entry. If two source entries name the same
    // destination, the later one wins.
    for (uint32_t i = 0; i < sourceConstant.m_ValueArray.count; ++i)
        if (map[i] >= 0 && uint32_t(map[i]) < destinationConstant.m_ValueArray.count)
            CopyEntry(sourceConstant.m_ValueArray[i], source, destinationConstant.m_ValueArray[uint32_t(map[i])],
                      destination);
}

void BlendValues(const ValueArray* defaults, ValueArray& d, const ValueArray* const* values, const float* weights,
                 uint32_t count, const ValueMask& m)
{
    float sum = 0;
    for (uint32_t k = 0; k < count; ++k)
        sum += weights[k];
    // Weights 0.5 and 0.25 leave a rest of 0.25 for the defaults. Without defaults the missing
    // weight simply scales the non-quaternion results down, and a sum above 1 is not scaled back.
    const bool fill = defaults != nullptr && sum < 1.0f;
    const float rest = 1.0f - sum;
    // Blends one float4 section, chosen by a pointer to member so that the same code serves three
    // sections. Only the destination and mask counts are checked, so each input, and the defaults
    // when used, must hold at least as many entries as are masked in.
    const auto vectors = [&](uint32_t n, const uint8_t* mask, uint32_t maskCount, float4* out,
                             const OffsetPtr<float4> ValueArray::*section, bool quaternion)
    {
        // Each input's section address is read once, not at every entry and input.
        const float4* inputs[16];
        // The address table has room for 16 inputs. With more, the table stays unused and
        // addresses are looked up at each use, with the same result.
        const bool held = count <= 16;
        for (uint32_t k = 0; held && k < count; ++k)
            inputs[k] = (values[k]->*section).Get();
        const float4* fallback = fill ? (defaults->*section).Get() : nullptr;
        for (uint32_t i = 0; i < n; ++i)
        {
            if (!Masked(mask, maskCount, i))
                continue;
            float4 total{0, 0, 0, 0};
            // q and -q are the same rotation, but summed with opposite signs they would cancel.
            // With a total of (0, 0, 0, 0.5), adding (0, 0, 0, -1) at weight 0.5 uses -0.5 and
            // reaches (0, 0, 0, 1). The first input meets a zero total, keeps its sign and so sets
            // the side for the others.
            const auto add = [&](const float4& v, float w)
            { total = Sum4(total, Scale(v, quaternion && Dot(total, v) < 0 ? -w : w)); };
            for (uint32_t k = 0; k < count; ++k)
                add(held ? inputs[k][i] : (values[k]->*section).Get()[i], weights[k]);
            // Added last, so a default quaternion is aligned to the inputs and not the other way
            // round.
            if (fill)
                add(fallback[i], rest);
            // Normalising makes only the ratio of quaternion weights matter, whereas the other
            // sections keep the plain sum.
            out[i] = quaternion ? QuatNormalize(total) : total;
        }
    };
    vectors(d.m_PositionCount, m.m_PositionValues.Get(), m.m_PositionCount, d.m_PositionValues.Get(),
            &ValueArray::m_PositionValues, false);
    vectors(d.m_QuaternionCount, m.m_QuaternionValues.Get(), m.m_QuaternionCount, d.m_QuaternionValues.Get(),
            &ValueArray::m_QuaternionValues, true);
    vectors(d.m_ScaleCount, m.m_ScaleValues.Get(), m.m_ScaleCount, d.m_ScaleValues.Get(), &ValueArray::m_ScaleValues,
            false);
    for (uint32_t i = 0; i < d.m_FloatCount; ++i)
    {
        if (!Masked(m.m_FloatValues.Get(), m.m_FloatCount, i))
            continue;
        float total = 0;
        for (uint32_t k = 0; k < count; ++k)
            total += weights[k] * values[k]->m_FloatValues.Get()[i];
        // With inputs 10 at 0.5 and 20 at 0.25 and a default of 4, the result is 5 + 5 + 1 = 11.
        // With no inputs at all, the default is taken whole.
        if (fill)
            total += rest * defaults->m_FloatValues.Get()[i];
        d.m_FloatValues.Get()[i] = total;
    }
    for (uint32_t i = 0; i < d.m_IntCount; ++i)
    {
        // Without inputs there is no int to choose, so the destination keeps its own. The defaults
        // never supply an int, even when the weights sum to 0.
        if (!Masked(m.m_IntValues.Get(), m.m_IntCount, i) || count == 0)
            continue;
        uint32_t best = 0;
        for (uint32_t k = 1; k < count; ++k)
            if (weights[k] > weights[best])
                best = k;
        d.m_IntValues.Get()[i] = values[best]->m_IntValues.Get()[i];
    }
}

void LayerBlendValues(const ValueArray& defaults, const ValueArray& layer, const ValueMask& layerMask, float w,
                      bool additive, ValueArray& d, ValueMask& unwritten)
{
    // The sections' addresses are read once: the flag bytes written in the loops may alias anything.
    const auto linear = [&](uint32_t n, const uint8_t* mask, uint32_t maskCount, uint8_t* fresh, uint32_t freshCount,
                            float4* out, const float4* base, const float4* v)
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            if (!Masked(mask, maskCount, i))
                continue;
            // A set byte means no earlier layer wrote this entry, so the default is the base and
            // the destination's old content is ignored. An entry beyond the unwritten mask counts
            // as already written.
            const bool unset = Masked(fresh, freshCount, i);
            const float4 b = unset ? base[i] : out[i];
            // With base 2, value 6 and weight 0.25, blending gives 3 and adding gives 3.5. From
            // weight 1 on, the layer's value is taken directly, which avoids rounding and any
            // overshoot past it.
            out[i] = additive ? Sum4(b, Scale(v[i], w)) : (w < 1.0f ? Sum4(b, Scale(Difference4(v[i], b), w)) : v[i]);
            // Cleared only after the base has been chosen. Even weight 0 clears it, because the
            // default has then been stored in the destination.
            if (i < freshCount)
                fresh[i] = 0;
        }
    };
    linear(d.m_PositionCount, layerMask.m_PositionValues.Get(), layerMask.m_PositionCount,
           unwritten.m_PositionValues.Get(), unwritten.m_PositionCount, d.m_PositionValues.Get(),
           defaults.m_PositionValues.Get(), layer.m_PositionValues.Get());
    linear(d.m_ScaleCount, layerMask.m_ScaleValues.Get(), layerMask.m_ScaleCount, unwritten.m_ScaleValues.Get(),
           unwritten.m_ScaleCount, d.m_ScaleValues.Get(), defaults.m_ScaleValues.Get(), layer.m_ScaleValues.Get());
    {
        // Quaternions get their own loop, since adding means multiplying rotations and blending
        // needs matching signs.
        const uint32_t n = d.m_QuaternionCount, maskCount = layerMask.m_QuaternionCount;
        const uint32_t freshCount = unwritten.m_QuaternionCount;
        const uint8_t* mask = layerMask.m_QuaternionValues.Get();
        uint8_t* fresh = unwritten.m_QuaternionValues.Get();
        float4* out = d.m_QuaternionValues.Get();
        const float4* base = defaults.m_QuaternionValues.Get();
        const float4* values = layer.m_QuaternionValues.Get();
        for (uint32_t i = 0; i < n; ++i)
        {
            if (!Masked(mask, maskCount, i))
                continue;
            const bool unset = Masked(fresh, freshCount, i);
            const float4 b = unset ? base[i] : out[i];
            float4 v = values[i];
            // The weighted difference multiplies on the right, the order in which SubtractValues
            // forms it. Swapping the factors would apply the difference in another frame.
            if (additive)
                out[i] = QuatNormalize(QuatMul(b, WeightQuat(v, w)));
            else if (w < 1.0f)
            {
                // Negating keeps the rotation but puts the value on the base's side, so the blend
                // takes the shorter way round.
                if (Dot(v, b) < 0)
                    v = Scale(v, -1);
                out[i] = QuatNormalize(Sum4(b, Scale(Difference4(v, b), w)));
            }
            else
                out[i] = v;
            if (i < freshCount)
                fresh[i] = 0;
        }
    }
    for (uint32_t i = 0; i < d.m_FloatCount; ++i)
    {
        if (!Masked(layerMask.m_FloatValues.Get(), layerMask.m_FloatCount, i))
            continue;
        float* out = d.m_FloatValues.Get();
        const bool unset = Masked(unwritten.m_FloatValues.Get(), unwritten.m_FloatCount, i);
        const float b = unset ? defaults.m_FloatValues.Get()[i] : out[i];
        const float v = layer.m_FloatValues.Get()[i];
        out[i] = additive ? b + w * v : (w < 1.0f ? b + w * (v - b) : v);
        if (i < unwritten.m_FloatCount)
            unwritten.m_FloatValues.Get()[i] = 0;
    }
    for (uint32_t i = 0; i < d.m_IntCount; ++i)
    {
        if (!Masked(layerMask.m_IntValues.Get(), layerMask.m_IntCount, i))
            continue;
        int32_t* out = d.m_IntValues.Get();
        const bool unset = Masked(unwritten.m_IntValues.Get(), unwritten.m_IntCount, i);
        const int32_t b = unset ? defaults.m_IntValues.Get()[i] : out[i];
        // Ints switch instead of mixing, and at exactly 0.5 the base stays. The additive flag
        // plays no part here. Writing the base back matters for an unwritten entry, which receives
        // its default this way.
        out[i] = w > 0.5f ? layer.m_IntValues.Get()[i] : b;
        if (i < unwritten.m_IntCount)
            unwritten.m_IntValues.Get()[i] = 0;
    }
}

// Replaces each masked value by its difference from the reference, in place. Ints have no
// difference and stay as they are. The reference must cover the masked positions, since its own
// counts are not checked.
void SubtractValues(const ValueArray& reference, ValueArray& v, const ValueMask& m)
{
    for (uint32_t i = 0; i < v.m_PositionCount; ++i)
        if (Masked(m.m_PositionValues.Get(), m.m_PositionCount, i))
            v.m_PositionValues.Get()[i] = Difference4(v.m_PositionValues.Get()[i], reference.m_PositionValues.Get()[i]);
    for (uint32_t i = 0; i < v.m_ScaleCount; ++i)
        if (Masked(m.m_ScaleValues.Get(), m.m_ScaleCount, i))
            v.m_ScaleValues.Get()[i] = Difference4(v.m_ScaleValues.Get()[i], reference.m_ScaleValues.Get()[i]);
    // For unit quaternions the conjugate is the inverse, so reference times this result gives the
    // original rotation again. That is the product an additive layer of weight 1 forms over the
    // same reference.
    for (uint32_t i = 0; i < v.m_QuaternionCount; ++i)
        if (Masked(m.m_QuaternionValues.Get(), m.m_QuaternionCount, i))
            v.m_QuaternionValues.Get()[i] = QuatNormalize(
                QuatMul(QuatConjugate(reference.m_QuaternionValues.Get()[i]), v.m_QuaternionValues.Get()[i]));
    for (uint32_t i = 0; i < v.m_FloatCount; ++i)
        if (Masked(m.m_FloatValues.Get(), m.m_FloatCount, i))
            v.m_FloatValues.Get()[i] -= reference.m_FloatValues.Get()[i];
}

// Spreads the gap between a loop's end and its start over the whole loop. With start 2 and stop 5,
// nothing changes at t 0, the value drops by 1.5 at t 0.5, and at t 1 an end value of 5 becomes 2,
// so the next round begins without a jump. Ints are not corrected.
void LoopCorrectValues(const ValueArray& start, const ValueArray& stop, ValueArray& v, float t, const ValueMask& m)
{
    const auto linear = [t](float4& value, const float4& a, const float4& b)
    { value = Sum4(value, Scale(Difference4(a, b), t)); };
    for (uint32_t i = 0; i < v.m_PositionCount; ++i)
        if (Masked(m.m_PositionValues.Get(), m.m_PositionCount, i))
            linear(v.m_PositionValues.Get()[i], start.m_PositionValues.Get()[i], stop.m_PositionValues.Get()[i]);
    for (uint32_t i = 0; i < v.m_ScaleCount; ++i)
        if (Masked(m.m_ScaleValues.Get(), m.m_ScaleCount, i))
            linear(v.m_ScaleValues.Get()[i], start.m_ScaleValues.Get()[i], stop.m_ScaleValues.Get()[i]);
    for (uint32_t i = 0; i < v.m_QuaternionCount; ++i)
        if (Masked(m.m_QuaternionValues.Get(), m.m_QuaternionCount, i))
        {
            // The rotation that leads from stop to start. Applied on the right at t 1 it turns
            // stop into start, and smaller t applies less of it through WeightQuat.
            const float4 d = QuatNormalize(
                QuatMul(QuatConjugate(stop.m_QuaternionValues.Get()[i]), start.m_QuaternionValues.Get()[i]));
            v.m_QuaternionValues.Get()[i] = QuatNormalize(QuatMul(v.m_QuaternionValues.Get()[i], WeightQuat(d, t)));
        }
    for (uint32_t i = 0; i < v.m_FloatCount; ++i)
        if (Masked(m.m_FloatValues.Get(), m.m_FloatCount, i))
            v.m_FloatValues.Get()[i] += t * (start.m_FloatValues.Get()[i] - stop.m_FloatValues.Get()[i]);
}

xform XformFromValues(const ValueArray& values, const int32_t* t, const xform& base)
{
    xform out;
    // The sign is tested before the cast to unsigned. An index beyond the section is treated like
    // -1 and takes the base's component.
    out.t = t[0] >= 0 && uint32_t(t[0]) < values.m_PositionCount ? values.m_PositionValues.Get()[t[0]] : base.t;
    out.q = t[1] >= 0 && uint32_t(t[1]) < values.m_QuaternionCount ? values.m_QuaternionValues.Get()[t[1]] : base.q;
    out.s = t[2] >= 0 && uint32_t(t[2]) < values.m_ScaleCount ? values.m_ScaleValues.Get()[t[2]] : base.s;
    return out;
}

// Components without a valid index are dropped, and no mask is consulted.
void XformToValues(const xform& x, const int32_t* t, ValueArray& values)
{
    if (t[0] >= 0 && uint32_t(t[0]) < values.m_PositionCount)
        values.m_PositionValues.Get()[t[0]] = x.t;
    if (t[1] >= 0 && uint32_t(t[1]) < values.m_QuaternionCount)
        values.m_QuaternionValues.Get()[t[1]] = x.q;
    if (t[2] >= 0 && uint32_t(t[2]) < values.m_ScaleCount)
        values.m_ScaleValues.Get()[t[2]] = x.s;
}

void SkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                            const int32_t* triples, SkeletonPose& pose, const int32_t* humanNodeMap, uint32_t firstNode)
{
    // Nodes before firstNode keep what the pose already holds. The loop ends at the shorter of
    // skeleton and pose, and defaultPose must reach as far.
    for (uint32_t node = firstNode; node < skeleton.m_Count && node < pose.m_X.count; ++node)
    {
        // A skipped node keeps its current transform instead of being reset to the default. A null
        // map skips none.
        if (humanNodeMap != nullptr && humanNodeMap[node] != -1)
            continue;
        // Node 4 reads its indices from triples[12] to triples[14].
        pose.m_X[node] = XformFromValues(values, triples + node * 3, defaultPose.m_X[node]);
    }
}

void ValuesFromSkeletonPose(const Skeleton& skeleton, const SkeletonPose& pose, const int32_t* triples,
                            ValueArray& values)
{
    // Unlike the opposite direction, this takes no human map or first node, so each node's indexed
    // components are written. If two nodes share an index, the later node's value remains.
    for (uint32_t node = 0; node < skeleton.m_Count && node < pose.m_X.count; ++node)
        XformToValues(pose.m_X[node], triples + node * 3, values);
}

} // namespace kinemo
