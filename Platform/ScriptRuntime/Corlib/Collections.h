#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/GenericInterfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

// What the generic collections share: equality, hashing and ordering of elements the way the core library's
// default comparers do them, elements as objects for the non-generic interfaces, and a sort that stays inside
// its range whatever a script comparer answers.

namespace ScriptRuntime
{

[[noreturn]] void RaiseArgumentOutOfRangeException(const char* parameterName, const char* message);

template <class T>
constexpr bool kIsScriptReference =
    std::is_pointer_v<T> && ScriptReferenceType<std::remove_cv_t<std::remove_pointer_t<T>>>;

// Values of a value class, by its registered fields (padding never takes part): floats equal when both are NaN
// and for 0 and -0, references by Equals, nested structs field by field. A value class without registered
// fields compares its bytes.
bool ValueEquals(Class* valueClass, const void* a, const void* b);
int32_t ValueHash(Class* valueClass, const void* value);
int32_t HashBytes(const void* data, size_t size);

template <class F>
bool FloatEquals(F a, F b)
{
    return a == b || (a != a && b != b);
}

template <class F>
int32_t FloatHash(F value)
{
    if (value == 0)
        return 0; // 0 and -0 are equal
    if (value != value)
        return int32_t(0x7FF80000);
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(F));
    return int32_t(uint32_t(bits) ^ uint32_t(bits >> 32));
}

template <class T>
bool ElementEquals(const T& a, const T& b)
{
    if constexpr (kIsScriptReference<T>)
        return System::Object::Equals(reinterpret_cast<System::Object*>(a), reinterpret_cast<System::Object*>(b));
    else if constexpr (std::is_floating_point_v<T>)
        return FloatEquals(a, b);
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)
        return a == b;
    else
        return ValueEquals(ClassOf<T>(), &a, &b);
}

template <class T>
int32_t ElementHash(const T& value)
{
    if constexpr (kIsScriptReference<T>)
        return value ? reinterpret_cast<System::Object*>(value)->GetHashCode() : 0;
    else if constexpr (std::is_floating_point_v<T>)
        return FloatHash(value);
    else if constexpr ((std::is_integral_v<T> || std::is_enum_v<T>) && sizeof(T) <= 4)
        return int32_t(value);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)
        return HashBytes(&value, sizeof(T));
    else
        return ValueHash(ClassOf<T>(), &value);
}

// Ordering of objects as the default comparer does it: null first, strings by the invariant culture, else
// through IComparable; System.InvalidOperationException when neither object can be compared.
int32_t CompareObjects(System::Object* a, System::Object* b);
// Values of a value class through its CompareTo.
int32_t CompareValues(Class* valueClass, const void* a, const void* b);
[[noreturn]] void RaiseNotComparable(Class* klass);

template <class T>
int32_t DefaultCompare(const T& a, const T& b)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        // NaN sorts before every number and equals NaN.
        if (a < b)
            return -1;
        if (a > b)
            return 1;
        if (a == b)
            return 0;
        return a != a ? (b != b ? 0 : -1) : 1;
    }
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || (std::is_pointer_v<T> && !kIsScriptReference<T>))
        return a < b ? -1 : (b < a ? 1 : 0);
    else if constexpr (kIsScriptReference<T>)
    {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        auto* left = reinterpret_cast<System::Object*>(a);
        if (left && !std::is_same_v<U, System::String> &&
            IsSubclassOf(left->GetClass(), ClassOf<System::IComparable_1<T>>()))
            return reinterpret_cast<System::IComparable_1<T>*>(left)->CompareTo(b);
        return CompareObjects(left, reinterpret_cast<System::Object*>(b));
    }
    else if constexpr (requires { a.CompareTo(b); })
        return const_cast<T&>(a).CompareTo(b);
    else
        return CompareValues(ClassOf<T>(), &a, &b);
}

// Orders of which the default sort may use the standard library's sort (it needs a strict weak order).
template <class T>
constexpr bool kHasStrictDefaultOrder = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// An element as an object (values boxed) and back, checked: a value of another class raises
// System.ArgumentException, null for a value element System.ArgumentNullException.
template <class T>
System::Object* ToObject(const T& value)
{
    if constexpr (kIsScriptReference<T>)
        return reinterpret_cast<System::Object*>(value);
    else
        return Box(ClassOf<T>(), &value);
}

[[noreturn]] void RaiseWrongElementType(System::Object* value, Class* wanted);

template <class T>
T FromObject(System::Object* value)
{
    if constexpr (kIsScriptReference<T>)
    {
        if (value && !IsInstanceOf(value, ClassOf<std::remove_pointer_t<T>>()))
            RaiseWrongElementType(value, ClassOf<std::remove_pointer_t<T>>());
        return reinterpret_cast<T>(value);
    }
    else
    {
        if (!value)
            RaiseArgumentNullException("value");
        void* address = UnboxAddress(value, ClassOf<T>());
        if (!address)
            RaiseWrongElementType(value, ClassOf<T>());
        return *static_cast<T*>(address);
    }
}

// Whether an object may stand for an element of T (null only for references).
template <class T>
bool IsCompatibleObject(System::Object* value)
{
    if constexpr (kIsScriptReference<T>)
        return !value || IsInstanceOf(value, ClassOf<std::remove_pointer_t<T>>());
    else
        return value && UnboxAddress(value, ClassOf<T>());
}

[[noreturn]] void RaiseCollectionModified();
[[noreturn]] void RaiseEnumerationNotPositioned();
// Wraps an exception a comparer threw into System.InvalidOperationException, as sorting does.
[[noreturn]] void RaiseComparerFailed();

namespace Detail
{
template <class T, class C>
void InsertionSort(T* a, int32_t lo, int32_t hi, C& compare)
{
    for (int32_t i = lo + 1; i <= hi; ++i)
    {
        T value = a[i];
        int32_t j = i - 1;
        while (j >= lo && compare(value, a[j]) < 0)
        {
            a[j + 1] = a[j];
            --j;
        }
        a[j + 1] = value;
    }
}

template <class T, class C>
void SiftDown(T* a, int32_t lo, int32_t i, int32_t n, C& compare)
{
    T value = a[lo + i - 1];
    while (i <= n / 2)
    {
        int32_t child = 2 * i;
        if (child < n && compare(a[lo + child - 1], a[lo + child]) < 0)
            ++child;
        if (!(compare(value, a[lo + child - 1]) < 0))
            break;
        a[lo + i - 1] = a[lo + child - 1];
        i = child;
    }
    a[lo + i - 1] = value;
}

template <class T, class C>
void HeapSort(T* a, int32_t lo, int32_t hi, C& compare)
{
    const int32_t n = hi - lo + 1;
    for (int32_t i = n / 2; i >= 1; --i)
        SiftDown(a, lo, i, n, compare);
    for (int32_t i = n; i > 1; --i)
    {
        std::swap(a[lo], a[lo + i - 1]);
        SiftDown(a, lo, 1, i - 1, compare);
    }
}

template <class T, class C>
void SortThree(T* a, int32_t i, int32_t j, C& compare)
{
    if (compare(a[i], a[j]) > 0)
        std::swap(a[i], a[j]);
}

// Every scan is bounded by the range, so a comparer that contradicts itself gives some order, never a read or
// write outside [lo, hi].
template <class T, class C>
void IntroSort(T* a, int32_t lo, int32_t hi, int32_t depth, C& compare)
{
    while (hi - lo >= 16)
    {
        if (depth-- == 0)
        {
            HeapSort(a, lo, hi, compare);
            return;
        }
        const int32_t mid = lo + (hi - lo) / 2;
        SortThree(a, lo, mid, compare);
        SortThree(a, lo, hi, compare);
        SortThree(a, mid, hi, compare);
        T pivot = a[mid];
        std::swap(a[mid], a[hi - 1]);
        int32_t left = lo;
        int32_t right = hi - 1;
        while (left < right)
        {
            while (left < hi - 1 && compare(a[++left], pivot) < 0)
            {
            }
            while (right > lo && compare(pivot, a[--right]) < 0)
            {
            }
            if (left >= right)
                break;
            std::swap(a[left], a[right]);
        }
        if (left != hi - 1)
            std::swap(a[left], a[hi - 1]);
        if (left - lo < hi - left)
        {
            IntroSort(a, lo, left - 1, depth, compare);
            lo = left + 1;
        }
        else
        {
            IntroSort(a, left + 1, hi, depth, compare);
            hi = left - 1;
        }
    }
    InsertionSort(a, lo, hi, compare);
}
}

namespace Detail
{
// A comparison reached through a function pointer, so that the sort is compiled once for each element type
// rather than once for each comparison it is given.
template <class T>
struct SortComparison
{
    int32_t (*compare)(void* state, const T& a, const T& b);
    void* state;
    int32_t operator()(const T& a, const T& b) const { return compare(state, a, b); }
};

template <class T>
void SortCounted(T* data, int32_t count, SortComparison<T> compare)
{
    int32_t depth = 0;
    for (int32_t n = count; n > 0; n >>= 1)
        depth += 2;
    try
    {
        IntroSort(data, 0, count - 1, depth, compare);
    }
    catch (const ScriptException&)
    {
        RaiseComparerFailed();
    }
}
}

// Sorts count elements with compare(a, b) -> int32_t. An exception from the comparer leaves the elements in
// some order and is raised again as System.InvalidOperationException.
template <class T, class C>
void SortWith(T* data, int32_t count, C compare)
{
    static_assert(std::is_same_v<decltype(compare(*data, *data)), int32_t>, "a comparison returns int32_t");
    if (count < 2)
        return;
    Detail::SortComparison<T> erased{
        [](void* state, const T& a, const T& b) -> int32_t { return (*static_cast<C*>(state))(a, b); }, &compare};
    Detail::SortCounted(data, count, erased);
}

// The default order: the standard sort where the order is strict by construction, else the bounded sort.
template <class T>
void SortDefault(T* data, int32_t count)
{
    if constexpr (std::is_floating_point_v<T>)
        std::sort(data, data + count, [](T a, T b) { return DefaultCompare(a, b) < 0; });
    else if constexpr (kHasStrictDefaultOrder<T>)
        std::sort(data, data + count);
    else
        SortWith(data, count, [](const T& a, const T& b) { return DefaultCompare(a, b); });
}

// The index of the sought value in a sorted range, or the complement of the index where it would go;
// orderAt(i) compares the i-th element with the value.
template <class O>
int32_t BinarySearchPositions(int32_t index, int32_t count, O orderAt)
{
    int32_t lo = index;
    int32_t hi = index + count - 1;
    while (lo <= hi)
    {
        const int32_t mid = lo + ((hi - lo) >> 1);
        const int32_t order = orderAt(mid);
        if (order == 0)
            return mid;
        if (order < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return ~lo;
}

template <class T, class C>
int32_t BinarySearchWith(const T* data, int32_t index, int32_t count, const T& value, C compare)
{
    return BinarySearchPositions(index, count, [&](int32_t i) { return compare(data[i], value); });
}

// Checks an (index, count) range of a collection of `size` elements.
void CheckRange(int32_t index, int32_t count, int32_t size);

}

namespace ScriptRuntime
{
// ICollection.CopyTo for a typed collection: into an array of the element class, or into an array whose
// elements accept the boxed values (System.ArgumentException otherwise, or when the elements do not fit).
void CheckCopyTarget(System::Array* array, int32_t index, int32_t count);
template <class T, class F>
void CopyElementsTo(System::Array* array, int32_t index, int32_t count, F elementAt)
{
    CheckCopyTarget(array, index, count);
    if (array->GetElementClass() == ClassOf<T>())
    {
        T* data = static_cast<T*>(array->GetData());
        for (int32_t i = 0; i < count; ++i)
            data[index + i] = elementAt(i);
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        array->SetValue(ToObject<T>(elementAt(i)), index + i);
}
}
