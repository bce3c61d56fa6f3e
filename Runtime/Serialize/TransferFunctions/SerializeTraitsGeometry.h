/*
 * Lays out boxes and 4x4 matrices as records of named fields, built on the vector and float
 * traits. Both are marked free of object references, so remap transfers pass over them.
 */
#pragma once

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"

// Boxes as "m_Center" and "m_Extent"; matrices as their 16 elements named eRC, row by row (the transpose of the
// column-major memory order).
template <>
struct SerializeTraits<AABB>
{
    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction>
    static void Transfer(AABB& box, TransferFunction& transfer)
    {
        transfer.Transfer(box.m_Center, "m_Center");
        transfer.Transfer(box.m_Extent, "m_Extent");
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};

template <>
struct SerializeTraits<Matrix4x4f>
{
    static const char* GetTypeString() { return "Matrix4x4f"; }
    template <class TransferFunction>
    static void Transfer(Matrix4x4f& m, TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        // The name index follows the loop order: row 1, column 2 gives kNames[6], "e12".
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(m.Get(row, column), kNames[row * 4 + column]);
    }
    // Has to stay false: a block copy of a matrix array would store the column-major memory order
    // instead of the row order above.
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};
