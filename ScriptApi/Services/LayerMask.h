#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// A bit set of the 32 layers, converting to and from int.

namespace OrrinEngine
{

struct LayerMask
{
    int32_t m_Mask = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t mask) : m_Mask(mask) {}
    constexpr operator int32_t() const { return m_Mask; }

    int32_t get_value() const { return m_Mask; }
    void set_value(int32_t value) { m_Mask = value; }

    // Layers 0 to 31; another index logs "Layer index out of bounds" and gives the empty name.
    static System::String* LayerToName(int32_t layer);
    // -1 when no layer has the name.
    static int32_t NameToLayer(System::String* layerName);
    // The bits of the named layers; names that are no layer add nothing. A null array raises
    // NullReferenceException.
    static int32_t GetMask(ScriptRuntime::ArrayOf<System::String*>* layerNames);
};
SCRIPT_STRUCT(LayerMask);

}
