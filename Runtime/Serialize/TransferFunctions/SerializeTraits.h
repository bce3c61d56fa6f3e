/*
 * Maps primitives, strings and standard containers to the calls a transfer class understands. A
 * field enters through the transfer's Transfer, which selects a specialization here; that one
 * calls TransferBasicData, TransferSTLStyleArray or TransferSTLStyleMap on the same transfer, and
 * containers come back here for their elements. The two constants steer this at compile time:
 * kIsBasicType permits block copies of arrays, and kMightContainPPtr lets a remap transfer skip
 * whole fields.
 */
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Serialize/TransferFunctions/SerializeTraitsBase.h"

// Primitive values: stored little-endian in their natural width.
#define DEFINE_BASIC_SERIALIZE_TRAITS(CType, TypeName)                 \
    template <>                                                        \
    struct SerializeTraits<CType>                                      \
    {                                                                  \
        static const char* GetTypeString() { return TypeName; }        \
        template <class TransferFunction>                              \
        static void Transfer(CType& data, TransferFunction& transfer)  \
        {                                                              \
            transfer.TransferBasicData(data);                          \
        }                                                              \
        static constexpr bool kIsBasicType = true;                     \
        static constexpr bool kMightContainPPtr = false;               \
    };

// C++ treats char, uint8_t and int8_t as three distinct types, so each has its own entry. The
// names are matched as text by BasicTypeOf in TextBinaryFieldBlock.cpp, so a type added or renamed
// here needs the same change there.
DEFINE_BASIC_SERIALIZE_TRAITS(bool, "bool")
DEFINE_BASIC_SERIALIZE_TRAITS(char, "char")
DEFINE_BASIC_SERIALIZE_TRAITS(uint8_t, "UInt8")
DEFINE_BASIC_SERIALIZE_TRAITS(int8_t, "SInt8")
DEFINE_BASIC_SERIALIZE_TRAITS(uint16_t, "UInt16")
DEFINE_BASIC_SERIALIZE_TRAITS(int16_t, "SInt16")
DEFINE_BASIC_SERIALIZE_TRAITS(int32_t, "int")
DEFINE_BASIC_SERIALIZE_TRAITS(uint32_t, "unsigned int")
DEFINE_BASIC_SERIALIZE_TRAITS(float, "float")
DEFINE_BASIC_SERIALIZE_TRAITS(uint64_t, "UInt64")
DEFINE_BASIC_SERIALIZE_TRAITS(int64_t, "SInt64")
DEFINE_BASIC_SERIALIZE_TRAITS(double, "double")

#undef DEFINE_BASIC_SERIALIZE_TRAITS

// Strings: int32 length, the bytes, then an alignment step.
template <>
struct SerializeTraits<std::string>
{
    static const char* GetTypeString() { return "string"; }
    template <class TransferFunction>
    static void Transfer(std::string& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        // The characters can end at any offset, so the step restores alignment for the field that
        // follows.
        transfer.Align();
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};

// Containers: int32 count, then the elements; the class decides whether to align after them.
template <class T, class A>
struct SerializeTraits<std::vector<T, A>>
{
    static const char* GetTypeString() { return "vector"; }
    template <class TransferFunction>
    static void Transfer(std::vector<T, A>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
    // False even for a vector of basic values, because the object holds a pointer to its elements.
    // A vector of vectors is therefore written element by element, each inner one with its own
    // count.
    static constexpr bool kIsBasicType = false;
    // Inherited from the element: a vector of floats is skipped by a remap transfer without a
    // loop, while a vector of records is visited.
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;
};

template <class T, class C, class A>
struct SerializeTraits<std::set<T, C, A>>
{
    static const char* GetTypeString() { return "set"; }
    template <class TransferFunction>
    static void Transfer(std::set<T, C, A>& data, TransferFunction& transfer)
    {
        // Elements travel in the set's own sort order when written.
        transfer.TransferSTLStyleArray(data);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;
};

template <class First, class Second>
struct SerializeTraits<std::pair<First, Second>>
{
    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction>
    static void Transfer(std::pair<First, Second>& data, TransferFunction& transfer)
    {
        // Both halves go through the named Transfer, so formats that keep names see two ordinary
        // fields.
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr =
        SerializeTraits<First>::kMightContainPPtr || SerializeTraits<Second>::kMightContainPPtr;
};

// Map elements are "pair" records of "first" then "second".
template <class K, class V, class C, class A>
struct SerializeTraits<std::map<K, V, C, A>>
{
    static const char* GetTypeString() { return "map"; }
    template <class TransferFunction>
    static void Transfer(std::map<K, V, C, A>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr =
        SerializeTraits<K>::kMightContainPPtr || SerializeTraits<V>::kMightContainPPtr;
};
