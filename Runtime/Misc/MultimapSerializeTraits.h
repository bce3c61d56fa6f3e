#pragma once

#include <map>

#include "Runtime/Serialize/TransferFunctions/SerializeTraits.h"

// Path tables may hold several entries per key, so they are multimaps; one is stored like a map, and reading
// keeps entries of equal keys in stored order.
template <class K, class V, class C, class A>
struct SerializeTraits<std::multimap<K, V, C, A>>
{
    static const char* GetTypeString() { return "map"; }
    template <class TransferFunction>
    static void Transfer(std::multimap<K, V, C, A>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
};
