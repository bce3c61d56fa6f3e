#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Metadata.h"

// System.Array: the class word, a 32-bit bounds word (0 for the vectors used here), the 32-bit length, then the
// elements at a fixed offset. Reference elements are pointer-sized; arrays of plain values are allocated atomic.

namespace System
{

class Array : public Object
{
    SCRIPT_CLASS(Array)
public:
    // A zeroed array of `length` elements of the class; a negative length raises
    // System.ArgumentOutOfRangeException.
    static Array* New(ScriptRuntime::Class* elementClass, int32_t length);

    int32_t get_Length() const { return m_Length; }
    int32_t get_Rank() const { return GetClass()->rank; }
    ScriptRuntime::Class* GetElementClass() const { return GetClass()->elementClass; }
    int32_t GetElementSize() const { return GetClass()->elementClass->elementSize; }
    void* GetData() { return reinterpret_cast<char*>(this) + ScriptRuntime::kArrayHeaderSize; }
    void* GetElementAddress(int32_t index, int32_t elementSize)
    {
        return static_cast<char*>(GetData()) + size_t(index) * size_t(elementSize);
    }
    // Raises System.IndexOutOfRangeException outside [0, length).
    void CheckIndex(int32_t index) const;

    // Elements as objects (value-type elements boxed); checked.
    Object* GetValue(int32_t index);
    void SetValue(Object* value, int32_t index);
    static void Copy(Array* source, int32_t sourceIndex, Array* destination, int32_t destinationIndex, int32_t length);
    static void Clear(Array* array, int32_t index, int32_t length);
    int32_t IndexOfReference(Object* value);

private:
    uint32_t m_Bounds;
    int32_t m_Length;
};

}

namespace ScriptRuntime
{

Class* GetArrayClass(Class* elementClass, int32_t rank);

// A typed view of a one-dimensional array of T; T is a script reference (Foo*) or a value type.
template <class T>
class ArrayOf : public System::Array
{
public:
    using ScriptSelf = ArrayOf<T>;
    static Class* GetScriptClass() { return GetArrayClass(ClassOf<T>(), 1); }

    static ArrayOf* New(int32_t length) { return static_cast<ArrayOf*>(System::Array::New(ClassOf<T>(), length)); }

    T* Data() { return static_cast<T*>(GetData()); }
    T& operator[](int32_t index)
    {
        CheckIndex(index);
        return Data()[index];
    }
    T* begin() { return Data(); }
    T* end() { return Data() + get_Length(); }
};

}
