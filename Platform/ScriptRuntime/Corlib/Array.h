#pragma once

#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Metadata.h"

// System.Array: the class word, a 32-bit bounds word, the 32-bit length, then the elements at a fixed offset.
// Reference elements are pointer-sized; arrays of plain values are allocated atomic. Vectors (rank 1) have a zero
// bounds word. An array of rank N holds its elements flat, the last index varying fastest, with the length the
// product of its dimensions; the N lengths follow the elements and the bounds word is their offset.
// Every array is an IList of its elements as objects (value elements boxed): enumerable, counted and indexed,
// of fixed size. A one-dimensional array of T is also an IEnumerable<T> (see GenericInterfaces.h).

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace System::Collections::Generic
{
template <class T>
struct IEnumerable;
}

namespace System
{

template <class T>
class Comparison;
template <class T>
class Predicate;

class Array : public Object, public Collections::IList
{
    SCRIPT_CLASS(Array)
public:
    // A zeroed array of `length` elements of the class; a negative length raises
    // System.ArgumentOutOfRangeException.
    static Array* New(ScriptRuntime::Class* elementClass, int32_t length);
    // A zeroed array of `rank` dimensions (rank 1 gives a vector); a negative length raises
    // System.ArgumentOutOfRangeException, a total beyond the 32-bit length System.OutOfMemoryException.
    static Array* NewMultiDimensional(ScriptRuntime::Class* elementClass, const int32_t* lengths, int32_t rank);
    static Array* CreateInstance(Type* elementType, ScriptRuntime::ArrayOf<int32_t>* lengths);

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
    // The length of one dimension; System.IndexOutOfRangeException for a dimension the array does not have.
    int32_t GetLength(int32_t dimension) const;
    int32_t GetLowerBound(int32_t dimension) const;
    int32_t GetUpperBound(int32_t dimension) const;
    // The flat position of an element given one index per dimension: System.ArgumentException when the count is
    // not the rank, System.IndexOutOfRangeException for an index outside its dimension.
    int32_t GetFlatIndex(const int32_t* indices, int32_t count) const;

    // Elements as objects (value-type elements boxed); checked.
    Object* GetValue(int32_t index);
    void SetValue(Object* value, int32_t index);
    Object* GetValueAt(ScriptRuntime::ArrayOf<int32_t>* indices);
    void SetValueAt(Object* value, ScriptRuntime::ArrayOf<int32_t>* indices);
    static void Copy(Array* source, int32_t sourceIndex, Array* destination, int32_t destinationIndex, int32_t length);
    static void Copy(Array* source, Array* destination, int32_t length);
    void CopyTo(Array* destination, int32_t index);
    static void Clear(Array* array, int32_t index, int32_t length);
    int32_t IndexOfReference(Object* value);
    // The forms that take elements as objects, for arrays of any element class. Sort orders by the default
    // comparer (or the given one); an element class that cannot be ordered raises
    // System.InvalidOperationException.
    static int32_t IndexOf(Array* array, Object* value);
    static int32_t LastIndexOf(Array* array, Object* value);
    static void Reverse(Array* array);
    static void Reverse(Array* array, int32_t index, int32_t length);
    static void Sort(Array* array);
    static void Sort(Array* array, Collections::IComparer* comparer);
    static int32_t BinarySearch(Array* array, Object* value);
    Collections::IEnumerator* GetEnumerator();

    // The generic forms, defined in ArrayGeneric.h (include it where they are called).
    template <class T>
    static void Sort(ScriptRuntime::ArrayOf<T>* array);
    template <class T>
    static void Sort(ScriptRuntime::ArrayOf<T>* array, Comparison<T>* comparison);
    template <class T>
    static int32_t IndexOf(ScriptRuntime::ArrayOf<T>* array, T value);
    template <class T>
    static int32_t LastIndexOf(ScriptRuntime::ArrayOf<T>* array, T value);
    template <class T>
    static int32_t BinarySearch(ScriptRuntime::ArrayOf<T>* array, T value);
    template <class T>
    static void Resize(ScriptRuntime::ArrayOf<T>*& array, int32_t newSize);
    template <class T>
    static bool Exists(ScriptRuntime::ArrayOf<T>* array, Predicate<T>* match);
    template <class T>
    static T Find(ScriptRuntime::ArrayOf<T>* array, Predicate<T>* match);
    template <class T>
    static int32_t FindIndex(ScriptRuntime::ArrayOf<T>* array, Predicate<T>* match);

private:
    const int32_t* Dimensions() const
    {
        return reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(this) + m_Bounds);
    }
    Object* GetFlat(int32_t flatIndex);
    void SetFlat(Object* value, int32_t flatIndex);
    void CheckVector() const;
    bool ElementEquals(int32_t index, Object* value);
    friend struct ArrayList;
    friend class ArrayEnumerator;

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
    // The array where an IEnumerable<T> is expected (arrays implement it; GenericInterfaces.h).
    System::Collections::Generic::IEnumerable<T>* AsEnumerable()
    {
        return reinterpret_cast<System::Collections::Generic::IEnumerable<T>*>(this);
    }
};

// A typed view of an array of T with Rank dimensions: `(*grid)(row, column)`.
template <class T, int32_t Rank>
class ArrayOfRank : public System::Array
{
    static_assert(Rank >= 2, "one-dimensional arrays are ArrayOf<T>");

public:
    using ScriptSelf = ArrayOfRank<T, Rank>;
    static Class* GetScriptClass() { return GetArrayClass(ClassOf<T>(), Rank); }

    template <class... L>
    static ArrayOfRank* New(L... lengths)
    {
        static_assert(sizeof...(L) == size_t(Rank), "one length per dimension");
        const int32_t all[] = {int32_t(lengths)...};
        return static_cast<ArrayOfRank*>(NewMultiDimensional(ClassOf<T>(), all, Rank));
    }

    T* Data() { return static_cast<T*>(GetData()); }
    // Checked against each dimension.
    template <class... I>
    T& operator()(I... indices)
    {
        static_assert(sizeof...(I) == size_t(Rank), "one index per dimension");
        const int32_t all[] = {int32_t(indices)...};
        return Data()[GetFlatIndex(all, Rank)];
    }
};

}
