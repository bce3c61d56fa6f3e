/*
 * Describes keyframes, curves and gradients to the transfers by forwarding to each type's own
 * Transfer and type name. The specializations exist for their constants: unlike the primary
 * template they rule out object references, so a remap transfer skips these fields.
 */
#pragma once

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsBase.h"

// How curves and gradients are stored; their Transfer functions are defined in CurveTransfers.cpp.

// Four little-endian floats with no padding: arrays of keys move as one block.
template <>
struct SerializeTraits<Keyframe>
{
    static const char* GetTypeString() { return Keyframe::GetTypeString(); }
    template <class TransferFunction>
    static void Transfer(Keyframe& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
    // Concerns arrays: three keys in a vector are written as a count and 48 bytes straight from
    // memory. The struct's memory layout must therefore stay identical to what its Transfer lists.
    static constexpr bool kIsBasicType = true;
    static constexpr bool kMightContainPPtr = false;
};

template <>
struct SerializeTraits<AnimationCurve>
{
    static const char* GetTypeString() { return AnimationCurve::GetTypeString(); }
    template <class TransferFunction>
    static void Transfer(AnimationCurve& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};

template <>
struct SerializeTraits<Gradient>
{
    static const char* GetTypeString() { return Gradient::GetTypeString(); }
    template <class TransferFunction>
    static void Transfer(Gradient& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};
