#pragma once

#include <cstdint>

#include "Runtime/Math/Color.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeBuilder;

// A gradient merged into one table of times for the particle colour code.
struct OptimizedGradient
{
    // Packed like the key colours: red in the lowest byte, alpha in the highest.
    uint32_t colors[16];
    // 0 to 65535, ascending, without duplicates.
    uint32_t times[16];
    // Entry k >= 1: 16777216 / (times[k] - times[k-1]) + 1, a zero length taken as 1; entry 0 is not set. The one
    // added makes a weight computed from it reach 256 at the interval's end.
    uint32_t inverseLengths[16];
    int32_t keyCount;
};

// Up to eight colour keys and eight alpha keys with 16-bit times (0 start, 65535 end). The members are in the
// stored order; colour key i uses the red, green and blue of m_Keys[i], alpha key i its alpha.
class Gradient
{
public:
    enum { kMaxKeys = 8 };

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;

    // Two opaque white colour and alpha keys at times 0 and 65535; all other keys and times 0.
    Gradient();
    void Destroy() {}

    // The repair after reading stored data: counts above 8 are limited to 8, and a kind with fewer than two keys
    // becomes two keys of key 0's value at times 0 and 65535.
    void FixupAfterRead();

    // The union of the colour and alpha key times with the full colour at each, for evaluation without division.
    OptimizedGradient Bake() const;

    // Stored as "GradientNEW": "key0".."key7" ("ColorRGBA"), "ctime0".."ctime7", "atime0".."atime7" ("UInt16"),
    // "m_NumColorKeys", "m_NumAlphaKeys" ("UInt8"), every node with meta flag 1, then an alignment step.
    // Reading ends with FixupAfterRead.
    static const char* GetTypeString() { return "GradientNEW"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void TransferRead(BinaryReadTransfer& transfer);
    void TransferWrite(BinaryWriteTransfer& transfer);
    // Adds the children to the builder's current node.
    void TransferTypeTree(TypeTreeBuilder& transfer);
};

static_assert(sizeof(Gradient) == 66);

