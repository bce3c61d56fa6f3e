/*
 * Gives vectors, quaternions and colours one stored form: a record whose float components are
 * transferred by name in a fixed order. The float records first call MarkVectorNode, which does
 * something only for a transfer that builds a type tree. The packed colour differs, as it travels
 * as a single integer and has a separate path for the tree builder. No type here holds object
 * references, so remap transfers skip them all.
 */
#pragma once

#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsBase.h"

// The small maths values as records of named floats; one definition for every class that stores them.

// A type tree marks the node of a vector, quaternion or colour record with kTypeTreeVectorNodeFlag.
template <class TransferFunction>
inline void MarkVectorNode(TransferFunction& transfer)
{
    // Decided at compile time by whether the transfer has MarkCurrentNode, so other transfer
    // classes need no empty stub for it.
    if constexpr (requires { transfer.MarkCurrentNode(0u); })
        transfer.MarkCurrentNode(0x200000u);
}
template <>
struct SerializeTraits<Vector2f>
{
    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction>
    static void Transfer(Vector2f& v, TransferFunction& transfer)
    {
        // Called before the components, while the record's own node is the current one.
        MarkVectorNode(transfer);
        transfer.Transfer(v.x, "x");
        transfer.Transfer(v.y, "y");
    }
    // Not basic, although it holds plain floats: arrays of these records are transferred element
    // by element through the named components.
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};

template <>
struct SerializeTraits<Vector3f>
{
    static const char* GetTypeString() { return "Vector3f"; }
    template <class TransferFunction>
    static void Transfer(Vector3f& v, TransferFunction& transfer)
    {
        MarkVectorNode(transfer);
        transfer.Transfer(v.x, "x");
        transfer.Transfer(v.y, "y");
        transfer.Transfer(v.z, "z");
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};

template <>
struct SerializeTraits<Vector4f>
{
    static const char* GetTypeString() { return "Vector4f"; }
    template <class TransferFunction>
    static void Transfer(Vector4f& v, TransferFunction& transfer)
    {
        MarkVectorNode(transfer);
        transfer.Transfer(v.x, "x");
        transfer.Transfer(v.y, "y");
        transfer.Transfer(v.z, "z");
        transfer.Transfer(v.w, "w");
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};

template <>
struct SerializeTraits<Quaternionf>
{
    // Same four components as Vector4f; the type name is what tells the two apart in a type tree.
    static const char* GetTypeString() { return "Quaternionf"; }
    template <class TransferFunction>
    static void Transfer(Quaternionf& v, TransferFunction& transfer)
    {
        MarkVectorNode(transfer);
        transfer.Transfer(v.x, "x");
        transfer.Transfer(v.y, "y");
        transfer.Transfer(v.z, "z");
        transfer.Transfer(v.w, "w");
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};

template <>
struct SerializeTraits<ColorRGBAf>
{
    // ColorRGBA32 below uses this name too. The stored forms differ by version and fields: four
    // floats here, one "rgba" word there.
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    static void Transfer(ColorRGBAf& v, TransferFunction& transfer)
    {
        MarkVectorNode(transfer);
        transfer.Transfer(v.r, "r", 0x1);
        transfer.Transfer(v.g, "g", 0x1);
        transfer.Transfer(v.b, "b", 0x1);
        transfer.Transfer(v.a, "a", 0x1);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};

// A 32-bit colour: version 2 of "ColorRGBA", one "rgba" word with red in the lowest byte.
template <>
struct SerializeTraits<ColorRGBA32>
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    static void Transfer(ColorRGBA32& c, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        // GetCurrentNode serves as the compile-time test for a tree builder.
        if constexpr (requires { transfer.GetCurrentNode(); })
        {
            // The type tree points the node at the colour itself, not at a temporary.
            transfer.BeginField("rgba", "unsigned int", &c, 0x1);
            // Supplies only the type uint32_t to TransferBasicData; the colour's value is not
            // needed to describe its layout.
            uint32_t word = 0;
            transfer.TransferBasicData(word);
            transfer.EndField();
        }
        else
        {
            // Other transfers work on a local copy of the packed value. A colour with red 255 and
            // the other channels 0 gives 0x000000FF.
            uint32_t word = c.GetUInt32();
            transfer.Transfer(word, "rgba", 0x1);
            // The word is unpacked only after a read, so writing leaves the colour untouched.
            if (transfer.IsReading())
                c = ColorRGBA32::FromUInt32(word);
        }
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};
