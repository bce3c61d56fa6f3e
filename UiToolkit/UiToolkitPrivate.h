#pragma once

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/Object.h"

#include <cstdint>

// Small helpers the toolkit's sources share; not for use outside UiToolkit.

namespace UiToolkit
{

// The engine's existence test: a destroyed object counts as missing. Toolkit classes are engine objects whose
// C++ declarations need not be complete where they are tested.
template <class T>
bool Exists(T* object)
{
    return OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(object));
}

// The engine's equality of two objects, under which two missing ones are equal.
template <class A, class B>
bool SameObject(A* a, B* b)
{
    return OrrinEngine::Object::op_Equality(reinterpret_cast<OrrinEngine::Object*>(a),
                                            reinterpret_cast<OrrinEngine::Object*>(b));
}

template <class T>
System::Object* AsObject(T* object)
{
    return reinterpret_cast<System::Object*>(object);
}

inline bool IsEmpty(System::String* text)
{
    return System::String::IsNullOrEmpty(text);
}

// Pixel moves round halves up: floor(v + 0.5). The built-in is what std::floor(float) calls, without <cmath>.
inline float RoundHalfUp(float value)
{
    return __builtin_floorf(value + 0.5f);
}

// Pixel-perfect and centred sizes are even; an odd size grows by one.
inline int32_t Even(int32_t value)
{
    return (value & 1) != 0 ? value + 1 : value;
}

}
